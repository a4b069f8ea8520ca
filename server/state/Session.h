#pragma once

#include "server/state/Saved.h"

namespace server {

/// What lasts only as long as a player's link, such as the town being visited. It is not saved, but like everything
/// else it is put back when a request is refused.
struct Session {
    bool playing = false;  ///< The client has loaded the account and shows the town.
};

}  // namespace server
