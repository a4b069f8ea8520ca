/*
 * Prices a raid, reckons its loot and books the outcome on the host's side. sufferRaid takes the
 * loot from the stores, files a record and, if the host can hear it, passes that record to
 * tellOfRaid. The price is merely returned, and so is the loot, without being credited to the
 * raider. provoke works on the other side: it notes on the raider that a built-in host will
 * answer.
 */
#include "server/rules/Raids.h"

#include <algorithm>

#include "server/rules/Progress.h"

namespace server {
namespace {

constexpr int PRICE_PER_LEVEL = 20;
constexpr int BULLYING_GAP = 10, BULLYING_DIAMONDS = 5;
constexpr int LOOT_PERCENT = 10, MOST_LOOT_PER_LEVEL = 100;
constexpr Time SHIELD_TIME = 30 * 60;
constexpr size_t RAIDS_KEPT = 20;
// The order must match Loot, whose amounts are paired with these kinds by position.
constexpr std::array LOOT_KINDS = {int{ResKind::Gold}, int{ResKind::Wood}, int{ResKind::Stone}, int{ResKind::Steel}};

}  // namespace

Amount raidPrice(const Player& raider, const Player& host) {
    // A level 21 raider pays 5 diamonds against level 10; at level 20 the gap is just 10, so the
    // price is 200 gold.
    if (raider.level - host.level > BULLYING_GAP) return {ResKind::Diamonds, BULLYING_DIAMONDS};
    return {ResKind::Gold, PRICE_PER_LEVEL * host.level};
}

Loot lootOf(const Player& host, Time now) {
    Loot loot{};
    if (now < host.raids.shieldedUntil) return loot;
    std::ranges::transform(LOOT_KINDS, loot.begin(), [&](int kind) {
        // Dividing by 100 / LOOT_PERCENT is exact only for a percentage that divides 100. A level
        // 3 host with 5000 gold would lose 500, but the cap makes it 300.
        return std::min(held(host, kind) / (100 / LOOT_PERCENT), MOST_LOOT_PER_LEVEL * host.level);
    });
    return loot;
}

Goods goodsOf(const Loot& loot) { return goodsOf(LOOT_KINDS, loot); }

Loot sufferRaid(Owner host, PlayerId raider, bool raiderWon, const RaidNews& news, const Player* carrier) {
    const Time now = host.world.now();
    Raids& raids = host.player.raids;
    // Reckoned before the shield is renewed below, which would otherwise bring the loot of this
    // very raid to nothing.
    Loot lost = raiderWon ? lootOf(host.player, now) : Loot{};
    for (size_t i = 0; carrier && i < lost.size(); ++i)
        lost[i] = std::min(lost[i], roomFor(host.tables(), *carrier, LOOT_KINDS[i]));
    if (raiderWon) {
        raids.shieldedUntil = now + SHIELD_TIME;
        raids.robbedAt = now;
    }
    for (const Amount& amount : goodsOf(lost)) take(host, amount);

    // The newest record is in front and trimming happens at the back, so ids keep rising after old
    // raids are dropped.
    const int id = raids.suffered.empty() ? 1 : raids.suffered.front().id + 1;
    const RaidRecord& raid =
        *raids.suffered.insert(raids.suffered.begin(), {id, now, raider, raiderWon, lost, host.hears()});
    if (raid.told) tellOfRaid(host, raid, news);
    if (raids.suffered.size() > RAIDS_KEPT) raids.suffered.pop_back();
    // The Raids button is marked until the list is opened; it never counts more raids than the list keeps.
    setParam(host, Param::UnseenRaids, std::min(paramOf(host.player, Param::UnseenRaids) + 1, int{RAIDS_KEPT}));
    return lost;
}

void tellOfRaid(Owner host, const RaidRecord& raid, const RaidNews& news) {
    const Player* raider = host.world.find(raid.raider);
    const std::string name = raider ? raider->name : std::string();
    if (!raid.raiderWon) return tellInTicker(host, news.held, {name});
    const auto& [gold, wood, stone, steel] = raid.lost;
    tellInTicker(host, news.lost,
                 {name, std::to_string(gold), std::to_string(wood), std::to_string(stone), std::to_string(steel)});
}

bool provoke(Request& request, const Player& host, bool inEarnest) {
    if (!host.builtIn) return false;
    Reprisal& reprisal = request.player().raids.reprisals[host.id];
    // A new provocation restarts the delay, but a raid in earnest that is already due is not
    // softened by a later harvest.
    reprisal = {request.now() + REPRISAL_DELAY, reprisal.inEarnest || inEarnest};
    return true;
}

}  // namespace server
