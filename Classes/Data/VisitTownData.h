#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Net/Pager.h"

/// What `GameData::visitTown` asks for.
enum VisitMode : int {
    VISIT_MODE_LOOK_ONLY = -1,          // a visit that offers no raid
    VISIT_MODE_NORMAL = 0,              // a visit with the raid offered
    VISIT_MODE_RAID = 1,                // a raid at the town's price
    VISIT_MODE_RAID_WITH_DIAMONDS = 2,  // a raid whose missing gold is paid in diamonds
};

/// Another player's town, while it is visited or raided.
class VisitTownData {
public:
    static constexpr int16_t PAGE_SIZE = 6;
    /// The numbers of the summary message, from `m_mapId` to `m_gatesShutFor`.
    using Summary = std::array<int32_t, 13>;

    struct _buildingData {
        int32_t uid = 0;
        int32_t typeId = 0;
        int32_t level = 0;
        int32_t x = 0;
        int32_t y = 0;
    };

    struct _roleData {
        int32_t id = 0;
        int32_t def = 0;
        int32_t level = 0;
    };

    /// Ends the visit. The name and the prices stay, for a HUD that is still showing them.
    void clear();
    void setSummary(const Summary& values);
    /// The gates stay shut for `seconds` from `now`, a server second.
    void shutGates(int64_t now, int seconds) { m_gatesShutUntil = seconds > 0 ? now + seconds : 0; }
    /// Seconds until the gates open; 0 when they are open.
    int gatesShutFor(int64_t now) const { return static_cast<int>(std::max<int64_t>(m_gatesShutUntil - now, 0)); }

    /// The owner's player id; 0 when no visit is in progress.
    uint32_t m_townId = 0;
    bool m_isPVP = false;
    std::string m_name = "-";
    int32_t m_mapId = 0;
    int32_t m_level = 0;
    int32_t m_exp = 0;
    int32_t m_heart = 0;
    int32_t m_happiness = 0;
    int32_t m_gold = 0;
    int32_t m_extraValue1 = 0;
    int32_t m_wood = 0;
    int32_t m_stone = 0;
    int32_t m_steel = 0;
    /// A raid costs `m_attackGameGold` diamonds when that is 1 or more, else `m_attackGold` gold.
    int32_t m_attackGold = 0;
    int32_t m_attackGameGold = 0;
    /// Seconds that the gates stay shut after a raid, as the summary came; no raid gets in till then.
    int32_t m_gatesShutFor = 0;
    int64_t m_gatesShutUntil = 0;  ///< The server second at which they open; 0 when they are open.
    bool m_canHarvest = false;
    std::vector<_buildingData> m_buildings;
    std::vector<_roleData> m_roles;
    Pager m_buildingPages{PAGE_SIZE};
    Pager m_rolePages{PAGE_SIZE};
};
