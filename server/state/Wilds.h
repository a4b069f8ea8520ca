#pragma once

#include "server/state/Saved.h"

namespace server {

/// Since when a town has been waiting for its next prowler and its next treasure box; 0 before the first look.
struct Wilds {
    Time prowlerSince = 0;
    Time boxSince = 0;
    SAVED(prowlerSince, boxSince)
};

}  // namespace server
