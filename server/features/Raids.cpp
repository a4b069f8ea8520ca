// The end of a raid (Visits.cpp begins it), the neighbours' reprisals, the raid list and the passers-by.

#include "server/rules/Raids.h"

#include <algorithm>
#include <ranges>
#include <utility>

#include "server/core/Routes.h"
#include "server/rules/Balance.h"
#include "server/rules/Battle.h"
#include "server/rules/Progress.h"
#include "server/rules/Roles.h"

namespace server {
namespace {

constexpr int EXP_PER_HOST_LEVEL = 3;
constexpr int HAPPINESS_AT_STAKE = balance::RAID_HAPPINESS_AT_STAKE;
constexpr int RAIDS_PER_PAGE = 5;
constexpr size_t PASSERS_BY = 5;

enum class Outcome : int8_t { Retreated = -1, Lost = 0, Won = 1 };

void endRaid(Request& request) {
    const auto [id, outcome] = request.read<int, Outcome>();
    const std::optional<BattleEnd> end = endBattle(request, Battle::Kind::Raid, id, outcome == Outcome::Won);
    if (!end) return answerNoBattle(request, Msg::OnPVPResult, Battle::Kind::Raid, id);

    Player& host = *request.find(id);
    // The raider is offered the whole loot, and told of what did not fit; the host loses only what was carried off.
    const Loot loot = end->won ? lootOf(host, request.now()) : Loot{};
    sufferRaid({request, host}, request.player().id, end->won, {}, &request.player());
    if (provoke(request, host, true)) {
        tellInTicker(request, "S_REPRISAL_VOWED", {host.name, std::to_string(REPRISAL_DELAY / 60)});
    }
    if (!end->won) return payOut(request, Msg::OnPVPResult, *end, {.happiness = -HAPPINESS_AT_STAKE});
    payOut(request, Msg::OnPVPResult, *end,
           {.goods = goodsOf(loot),
            .exp = EXP_PER_HOST_LEVEL * host.level,
            .happiness = HAPPINESS_AT_STAKE,
            .heart = host.level});
}

/// For a battle that nobody plays: how long the fighters last, times how hard they hit.
int64_t strengthOf(const GameCfg& tables, const Player& player) {
    int64_t hp = 0, attack = 0;
    for (const Role* role : fightersOf(tables, player)) {
        hp += rowOf(tables, *role).hp;
        attack += rowOf(tables, *role).attack;
    }
    return hp * attack;
}

/// The player hears of each reprisal as it comes: who came, and what it cost.
RaidNews newsOfReprisal(const Reprisal& reprisal, bool shielded) {
    if (!reprisal.inEarnest) return {"S_REPRISAL_SCOUTS"};
    if (shielded) return {"S_REPRISAL_BARRED"};
    return {"S_REPRISAL_REPELLED", "S_REPRISAL_RAIDED"};
}

void sufferReprisals(Request& request) {
    Player& player = request.player();
    for (const auto& [id, reprisal] : std::exchange(player.raids.reprisals, {})) {
        if (request.now() < reprisal.due) {
            player.raids.reprisals[id] = reprisal;
            continue;
        }
        const Player& raider = *request.find(id);
        const bool shielded = request.now() < player.raids.shieldedUntil;
        const bool stronger = strengthOf(request.tables(), raider) > strengthOf(request.tables(), player);
        const bool won = reprisal.inEarnest && stronger && !shielded;
        sufferRaid(request, id, won, newsOfReprisal(reprisal, shielded));
    }
}

/// The raids that came while the player was away, oldest first.
void tellOfRaidsWhileAway(Request& request) {
    for (RaidRecord& raid : request.player().raids.suffered | std::views::reverse) {
        if (!std::exchange(raid.told, true)) tellOfRaid(request, raid);
    }
}

/// The other towns, those nearest to the player's level first.
std::vector<const Player*> rivalsOf(Request& request) {
    const Player& player = request.player();
    std::vector<const Player*> rivals = request.players();
    std::erase(rivals, &player);
    std::ranges::stable_sort(rivals, {}, [&](const Player* rival) { return std::abs(rival->level - player.level); });
    return rivals;
}

/// The list is the way to a first raid, so a town that nobody has raided has a neighbour's scouts come by the first
/// time that its owner is away from it, on the world map: the owner hears of them on coming home, and finds them on
/// the list. Made up as the list opened, they would read as a raid that passed unseen.
void sendScouts(Request& request) {
    if (!request.player().raids.suffered.empty()) return;
    const std::vector<const Player*> rivals = rivalsOf(request);
    const auto neighbour = std::ranges::find_if(rivals, &Player::builtIn);
    if (neighbour != rivals.end()) sufferRaid(request, (*neighbour)->id, false);
}

Message withLoot(Message message, const Loot& loot) {
    for (const int amount : loot) message.add(amount);
    return message;
}

void sendRaids(Request& request) {
    const auto [start] = request.read<int>();
    const std::vector<RaidRecord>& raids = request.player().raids.suffered;
    if (start == 0) setParam(request, Param::UnseenRaids, 0);  // the player looks at the newest raids now
    for (int index = start; index >= 0 && index < std::ssize(raids) && index - start < RAIDS_PER_PAGE; ++index) {
        const RaidRecord& raid = raids[index];
        const std::string& name = request.find(raid.raider)->name;
        request.reply(withLoot(Message(Msg::OnLoadPVPData, raid.id, raid.time, raid.raider, name, int{raid.raiderWon}),
                               raid.lost));
    }
}

/// A record that names nobody empties the client's list. The amounts are what a raid would bring.
void sendPassersBy(Request& request) {
    std::vector<const Player*> rivals = rivalsOf(request);
    std::erase_if(rivals, [&](const Player* rival) { return request.now() < rival->raids.shieldedUntil; });
    rivals.resize(std::min(rivals.size(), PASSERS_BY));

    request.reply(withLoot(Message(Msg::OnGetPasserby, 0, "", 0), {}));
    for (const Player* rival : rivals) {
        request.reply(
            withLoot(Message(Msg::OnGetPasserby, rival->id, rival->name, rival->level), lootOf(*rival, request.now())));
    }
}

}  // namespace

void addRaidRoutes(Routes& routes) {
    routes.on(Msg::PVPResult, endRaid);
    routes.on(Msg::LoadPVPData, sendRaids);
    routes.on(Msg::LoadWorldMap, sendScouts);
    routes.on(Msg::GetPasserby, sendPassersBy);
    routes.onTimePassing(sufferReprisals);
    routes.on(Msg::EnterGameSuccess, tellOfRaidsWhileAway);
}

}  // namespace server
