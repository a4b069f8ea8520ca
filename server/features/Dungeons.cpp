// Dungeons and their cooldowns, and the items that heroes use there and on raids.

#include "server/core/Routes.h"
#include "server/rules/Balance.h"
#include "server/rules/Battle.h"
#include "server/rules/Calendar.h"
#include "server/rules/Progress.h"
#include "server/rules/Roles.h"

namespace server {
namespace {

// Multiplied by the stage's id, so winning stage 3 brings 6 heart.
constexpr int HEART_PER_STAGE = 2;
// Added after a win and taken after a defeat. askOdds tells the player the same balance value
// beforehand, so the two must not drift apart.
constexpr int HAPPINESS_AT_STAKE = balance::DUNGEON_HAPPINESS_AT_STAKE;

/// For -n the client shows "S_BUFENATTACK_FAIL_n".
/// Warned: the stage is far stronger than the squad, and the player is told so first; the next attack goes.
enum class Attack : int8_t { Begun = 1, Warned = 2, NotOpen = -1, Unknown = -2, CoolingDown = -3, NobodyFit = -4 };
enum class Use { Done = 1, NoBattle = -1, NoBattleItem = -2, NoHero = -3, NoneLeft = -4 };

int expOf(const _FubenInfo& stage) { return stage.value3; }
// A key for the client's texts, not the title itself: stage 3 gives "S_FUBEN_3_TITLE".
std::string nameOf(const _FubenInfo& stage) { return "S_FUBEN_" + std::to_string(stage.id) + "_TITLE"; }

/// The cooldown runs from the attack, however that ends.
void attackDungeon(Request& request) {
    const auto [id] = request.read<int>();
    const auto refuse = [&, id = id](Attack why) { request.refuse(Msg::OnFubenAttack, id, why); };

    const _FubenInfo* stage = request.tables().getFuben(id);
    if (request.player().level < balance::DUNGEON_LEVEL) return refuse(Attack::NotOpen);
    if (!stage) return refuse(Attack::Unknown);
    // A stage never attacked gets an entry with time 0 here. This comes after the null test, so an
    // id that the tables lack leaves no entry behind.
    Time& lastAttack = request.player().dungeonAttacks[id];
    // With a cooldown of 600, a slack of 5 and the last attack at 1000, the next one goes from
    // 1595 on.
    if (request.now() + CLOCK_SLACK < lastAttack + stage->cooldown) return refuse(Attack::CoolingDown);
    // The order matters: once the player has been warned of this stage, the first test fails,
    // warnOfOdds is not called again and the attack goes on.
    if (!wasWarnedOf(request, Battle::Kind::Dungeon, id) &&
        warnOfOdds(request, Battle::Kind::Dungeon, id, stage->monGenId, "S_WARN_FIGHT", nameOf(*stage))) {
        return request.reply(Msg::OnFubenAttack, id, Attack::Warned);
    }
    if (!beginBattle(request, Battle::Kind::Dungeon, id, stage->monGenId)) return refuse(Attack::NobodyFit);

    // Written only once the battle has begun, so neither a refusal nor a warning starts the
    // cooldown.
    lastAttack = request.now();
    request.reply(Msg::OnFubenAttack, id, Attack::Begun);
}

/// The group's leader carries the stage's three rewards. He drops the first as he falls; the others are for winning.
Goods rewardsForWinning(const GameCfg& tables, const _FubenInfo& stage) {
    const auto* monsters = tables.getMonGenList(stage.monGenId);
    if (!monsters || monsters->empty()) return {};
    // Place 0 is what monsterFalls hands out during the battle; leaving it out here keeps it from
    // being given a second time.
    return goodsOf(std::span(monsters->front().dropItem).subspan(1), std::span(monsters->front().dropCount).subspan(1));
}

void endDungeon(Request& request) {
    const auto [id, claimsWin] = request.read<int, bool>();
    // The client merely claims a win. What the rest goes by is the `won` that endBattle returns.
    const std::optional<BattleEnd> end = endBattle(request, Battle::Kind::Dungeon, id, claimsWin);
    if (!end) return answerNoBattle(request, Msg::OnBattleOver, Battle::Kind::Dungeon, id);
    if (!end->won) return payOut(request, Msg::OnBattleOver, *end, {.happiness = -HAPPINESS_AT_STAKE});

    // Not tested for null, because attackDungeon begins a battle only for a stage that the tables
    // have.
    const _FubenInfo& stage = *request.tables().getFuben(id);
    countDeed(request.player(), Deed::DungeonsWon);
    payOut(request, Msg::OnBattleOver, *end,
           {.goods = rewardsForWinning(request.tables(), stage),
            .exp = expOf(stage),
            .happiness = HAPPINESS_AT_STAKE,
            .heart = HEART_PER_STAGE * id});
}

// Sends when each stage was last attacked, not how long is left to wait. A stage without an entry
// is not mentioned.
void sendCooldowns(Request& request) {
    for (const auto& [id, time] : request.player().dungeonAttacks) request.reply(Msg::OnFubenData, id, time);
}

// Only checks and takes the item; nothing in the battle's own record changes here.
void useItem(Request& request) {
    const auto [id] = request.read<int>();
    const auto refuse = [&, id = id](Use why) { request.refuse(Msg::OnUseItem, id, why); };

    const std::optional<Battle>& battle = request.session().battle;
    const _itemInfo* item = request.tables().getItemInfo(id);
    if (!battle || battle->kind == Battle::Kind::Town) return refuse(Use::NoBattle);
    if (!item || !isBattleItem(id)) return refuse(Use::NoBattleItem);
    // A param1 of 0 asks for no particular hero. Any other value names a role that the player must
    // have, though this does not test whether that role is in the squad.
    if (item->param1 != 0 && !findRoleByDef(request.player(), item->param1)) return refuse(Use::NoHero);
    // Taking is the last test and the act itself: 0 taken means that there was none to use.
    if (take(request, {id, 1}) == 0) return refuse(Use::NoneLeft);

    request.reply(Msg::OnUseItem, id, Use::Done);
}

}  // namespace

void addDungeonRoutes(Routes& routes) {
    routes.on(Msg::FubenAttack, attackDungeon);
    routes.on(Msg::FubenOver, endDungeon);
    routes.on(Msg::GetFubenData, sendCooldowns);
    routes.on(Msg::UseItem, useItem);
}

}  // namespace server
