#pragma once

#include <string_view>

#include "server/rules/Goods.h"

namespace server {

/// The price of raiding `host`: gold, or diamonds for picking on a much smaller town.
Amount raidPrice(const Player& raider, const Player& host);
/// What a raid would carry off now: a share of the stores, and nothing from a shielded town.
Loot lootOf(const Player& host, Time now);
Goods goodsOf(const Loot& loot);

/// The words in which a host hears of a raid on the town. Each takes the raider's name; `lost` also takes the gold,
/// wood, stone and steel that the raider carried off.
struct RaidNews {
    std::string_view held = "S_RAID_HELD";
    std::string_view lost = "S_RAID_LOST";
};

/// Puts a raid on the host's list, and tells the host at once in the town's ticker, or at the next entry when the host
/// is away. One that was won also takes the loot, which it returns, and shields the town. With a `carrier`, the loot is
/// what fits into the carrier's stores, and the rest stays with the host.
Loot sufferRaid(Owner host, PlayerId raider, bool raiderWon, const RaidNews& news = {}, const Player* carrier = nullptr);
void tellOfRaid(Owner host, const RaidRecord& raid, const RaidNews& news = {});

/// How long a built-in neighbour takes to answer: long enough for the player to be told, to see it as an answer, and
/// to make ready, but within the same sitting.
inline constexpr Time REPRISAL_DELAY = 10 * 60;

/// A built-in neighbour will answer a harvest with scouts, and a raid in earnest. False for any other host.
bool provoke(Request& request, const Player& host, bool inEarnest);

}  // namespace server
