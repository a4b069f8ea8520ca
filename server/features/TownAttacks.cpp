// Attacking a town of the world map that monsters hold.

#include "server/core/Routes.h"
#include "server/rules/Balance.h"
#include "server/rules/Battle.h"
#include "server/rules/Progress.h"
#include "server/rules/WorldTowns.h"

namespace server {
namespace {

// Multiplied in endAttack by the number of the monster group that was fought, so a higher group
// pays more.
constexpr int EXP_PER_GROUP = 15;
constexpr int HEART_PER_GROUP = 2;
// Won or lost whole: endAttack adds it for a victory and takes it for a defeat.
constexpr int HAPPINESS_AT_STAKE = balance::TOWN_HAPPINESS_AT_STAKE;

/// For -n the client shows "S_ATTACK_TOWN_n".
/// Warned: the monsters are far stronger than the squad, and the player is told so first; the next attack goes.
enum class Attack : int8_t { Begun = 1, Warned = 2, NotOpen = -1, Unexplored = -2, NoMonsters = -3, NobodyFit = -4 };

/// An attack is free, so the flag that offers diamonds means nothing.
void attackTown(Request& request) {
    const auto [id, topUp] = request.read<int, bool>();
    const auto refuse = [&, id = id](Attack why) { request.refuse(Msg::OnAttackTown, id, why); };

    const _townInfo* row = request.tables().getTownInfo(id);
    const WorldTown town = request.player().towns[id];
    if (request.player().level < balance::WORLD_MAP_LEVEL) return refuse(Attack::NotOpen);
    if (!row || town.state == WorldTown::State::Unexplored) return refuse(Attack::Unexplored);
    if (town.state != WorldTown::State::HeldByMonsters) return refuse(Attack::NoMonsters);
    // Worked out only after the checks above, which have made sure that row is not null.
    const int group = monsterGroupOf(*row, town);
    // The test for an earlier warning comes first, so a second attack skips warnOfOdds and goes on
    // to the battle. Where warnOfOdds returns false, the first attack goes on as well.
    if (!wasWarnedOf(request, Battle::Kind::Town, id) &&
        warnOfOdds(request, Battle::Kind::Town, id, group, "S_WARN_FIGHT", row->name)) {
        return request.reply(Msg::OnAttackTown, id, Attack::Warned);
    }
    if (!beginBattle(request, Battle::Kind::Town, id, group)) return refuse(Attack::NobodyFit);

    request.reply(Msg::OnAttackTown, id, Attack::Begun);
}

// The win is the client's claim. endBattle turns it into the result that counts, or into nothing
// when there is no such battle to end. A defeat leaves the town as it was and costs only happiness
// here.
void endAttack(Request& request) {
    const auto [id, claimsWin] = request.read<int, bool>();
    const std::optional<BattleEnd> end = endBattle(request, Battle::Kind::Town, id, claimsWin);
    if (!end) return answerNoBattle(request, Msg::OnBattleOver, Battle::Kind::Town, id);
    if (!end->won) return payOut(request, Msg::OnBattleOver, *end, {.happiness = -HAPPINESS_AT_STAKE});

    WorldTown& town = request.player().towns.at(id);
    town.state = WorldTown::State::HeldByPlayer;
    countDeed(request.player(), Deed::TownsWon);
    request.reply(townRecord(town));

    // Dereferenced without a test because attackTown begins no battle for an id that has no row.
    const _townInfo& row = *request.tables().getTownInfo(id);
    // The group comes from the battle itself: group 4 gives 15 * 4 = 60 experience and 2 * 4 = 8
    // hearts, beside the goods of the town's row.
    payOut(request, Msg::OnBattleOver, *end,
           {.goods = {{ResKind::Gold, row.rewardGold},
                      {ResKind::Wood, row.rewardWood},
                      {ResKind::Stone, row.rewardStone},
                      {ResKind::Steel, row.rewardSteel}},
            .exp = EXP_PER_GROUP * end->battle.monsterGroup,
            .happiness = HAPPINESS_AT_STAKE,
            .heart = HEART_PER_GROUP * end->battle.monsterGroup});
}

}  // namespace

void addTownAttackRoutes(Routes& routes) {
    routes.on(Msg::AttackTown, attackTown);
    routes.on(Msg::BattleOver, endAttack);
}

}  // namespace server
