#pragma once

#include <optional>
#include <string_view>

#include "server/rules/Goods.h"

// What town attacks, raids and dungeons share. A feature calls beginBattle when it accepts an attack, and endBattle
// and payOut when the client reports the end. features/Battles.cpp handles all that comes between, and
// features/TownAttacks.cpp is an example.

namespace server {

/// The town's soldiers, gunners and doctors, heroes included: those who defend it in a raid.
std::vector<const Role*> fightersOf(const GameCfg& tables, const Player& player);

/// How the squad that would set out now stands against the enemy of a battle. A side's strength is all its hit
/// points times all the damage that it deals a second: both grow with its numbers, so that twice the same fighters are
/// four times as strong, as a fight between crowds bears out.
struct Odds {
    /// The enemy is at least this many times as strong: the squad is all but sure to fall, and is told so. Squads
    /// that the tables expect to win stand at about 1 or better, and those that they expect to lose at 6 or worse.
    static constexpr int64_t HOPELESS = 2;

    int64_t squad = 0;
    int64_t enemy = 0;

    bool hopeless() const { return squad > 0 && enemy >= HOPELESS * squad; }
    /// How many times as strong the enemy is, rounded.
    int64_t times() const { return squad > 0 ? (enemy + squad / 2) / squad : 0; }
};
/// `id` and `monsterGroup` as for beginBattle.
Odds oddsOf(Request& request, Battle::Kind kind, int id, int monsterGroup = 0);

/// Tells the player, through a warning that stays in view, that the enemy is far stronger than the squad and what a
/// lost battle costs, and notes that they know. `key` takes the enemy's name (which may be a text key) and how many
/// times as strong it is. Nothing when the odds are not hopeless; true when it warned.
bool warnOfOdds(Request& request, Battle::Kind kind, int id, int monsterGroup, std::string_view key,
                const std::string& enemyName);
bool wasWarnedOf(Request& request, Battle::Kind kind, int id);

/// Sends out every fighter who is not wounded, in place of any battle that was never ended. False when there is none.
/// A squad that loses every fighter leaves one survivor behind for good, unless its enemy was far stronger and the
/// player had not been warned of it.
[[nodiscard]] bool beginBattle(Request& request, Battle::Kind kind, int id, int monsterGroup = 0);

struct BattleEnd {
    bool won = false;
    Battle battle;
};

/// Brings the squad home. None, and nothing changes, when that battle is not under way: so it ends and pays only once.
/// A claimed win counts only when someone still stands and no monster does.
[[nodiscard]] std::optional<BattleEnd> endBattle(Request& request, Battle::Kind kind, int id, bool claimsWin);

struct Spoils {
    Goods goods;  ///< Resources and items.
    int exp = 0;
    int happiness = 0;  ///< This and `heart` may be negative.
    int heart = 0;
};

/// Gives the spoils and answers with `resultCode` (OnBattleOver or OnPVPResult), which opens the result dialog.
/// After a win against monsters, an ad earns the goods and the drops once more.
void payOut(Request& request, Msg resultCode, const BattleEnd& end, const Spoils& spoils);
/// The answer to the end of a battle that is not under way (it has ended already, or the session that began it is
/// gone): lost, and nothing paid or taken, so that the client can leave the field rather than wait for ever.
void answerNoBattle(Request& request, Msg resultCode, Battle::Kind kind, int id);

}  // namespace server
