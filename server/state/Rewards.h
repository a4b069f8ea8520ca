#pragma once

#include <set>
#include <vector>

#include "server/state/Saved.h"

namespace server {

/// What starts afresh at midnight UTC.
struct Today {
    Time day = 0;  ///< In days since 1970.
    int goldDraws = 0;
    int adsWatched = 0;
    SAVED(day, goldDraws, adsWatched)
};

struct AdOffer {
    int kind = 0;
    int count = 0;
    SAVED(kind, count)
};

/// Where a player stands with tasks, achievements, boxes and ads. The current task is Param::Task.
struct Rewards {
    Today today;
    std::set<int> claimed;  ///< Achievements, the log-in days among them.

    int furthestTask = 0;  ///< The highest id that has been finished.
    Time nextTaskTime = 0;
    int deedsBeforeTask = 0;  ///< A picture task counts only what is done after it was offered.

    Time masterBoxSince = 0;  ///< When the last one was opened, so that the first is ready at once.
    Time nextFoundBoxTime = 0;

    std::vector<AdOffer> adOffers;  ///< They stay until one is taken, so that looking again draws no better ones.
    bool adWatched = false;         ///< One of them may be taken.
    Time nextAdTime = 0;

    SAVED(today, claimed, furthestTask, nextTaskTime, deedsBeforeTask, masterBoxSince, nextFoundBoxTime, adOffers,
          adWatched, nextAdTime)
};

}  // namespace server
