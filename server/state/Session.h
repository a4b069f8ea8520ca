#pragma once

#include <optional>
#include <set>
#include <utility>

#include "server/state/Battle.h"
#include "server/state/Player.h"

namespace server {

/// The town that is visited or raided.
struct Visit {
    PlayerId host = 0;
    /// As they were on arrival, so that the pages fit together whatever the host does. Dropped once they are loaded.
    std::vector<Building> buildings;
    std::vector<Role> roles;
};

/// What lasts only as long as a player's link, such as the town being visited. It is not saved, but like everything
/// else it is put back when a request is refused.
struct Session {
    bool playing = false;  ///< The client has loaded the account and shows the town.
    /// Kept lines of chat from before this id reach the client once, after its first friend list; later ones come
    /// as they are written.
    int64_t chatReplayedBefore = 0;
    bool chatReplayed = false;

    std::map<int, Role> guests;  ///< By id. The client shows guests only as they arrive, so they go with the link.
    Time guestsLeave = 0;

    int heroToRetry = 0;  ///< The definition of the hero whose level-up was paid for and failed its roll.

    Visit visit;
    std::map<int, int> achievesReported;  ///< The progress that the client last heard of, by achievement.

    Time moodSeen = 0;  ///< When the town's happiness was last looked at in this link.

    std::optional<Battle> battle;
    /// The enemies of whom the player has been told that they are far stronger than the squad.
    std::set<std::pair<Battle::Kind, int>> warnedOf;
    /// What the last battle won, by kind, fitted or not, until an ad has earned it again.
    std::map<int, int> prizeToDouble;
};

}  // namespace server
