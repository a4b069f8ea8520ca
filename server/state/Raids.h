#pragma once

#include <array>
#include <map>
#include <vector>

#include "server/state/Saved.h"

namespace server {

/// Gold, wood, stone and steel.
using Loot = std::array<int, 4>;

/// A raid on the player's town.
struct RaidRecord {
    int id = 0;
    Time time = 0;
    PlayerId raider = 0;
    bool raiderWon = false;
    Loot lost{};
    bool told = true;  ///< The host has heard of it: one that came while the host was away is told at the next entry.
    SAVED(id, time, raider, raiderWon, lost, told)
};

/// A built-in neighbour's answer to a harvest or a raid, which is yet to come.
struct Reprisal {
    Time due = 0;
    bool inEarnest = false;  ///< Otherwise it sends only scouts, who take nothing.
    SAVED(due, inEarnest)
};

/// A player's dealings with other towns.
struct Raids {
    std::vector<RaidRecord> suffered;  ///< The newest first.
    Time shieldedUntil = 0;
    Time robbedAt = 0;  ///< When a won raid or a harvest last took from the stores.
    std::map<PlayerId, Time> harvested;  ///< When the player last harvested in that town.
    std::map<PlayerId, Reprisal> reprisals;
    SAVED(suffered, shieldedUntil, robbedAt, harvested, reprisals)
};

}  // namespace server
