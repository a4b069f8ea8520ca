#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "server/rules/Goods.h"

// What town attacks, raids and dungeons share. A feature calls beginBattle when it accepts an attack, and endBattle
// and payOut when the client reports the end. features/Battles.cpp handles all that comes between, and
// features/TownAttacks.cpp is an example.

namespace server {

/// The town's soldiers, gunners and doctors, heroes included: those who defend it in a raid.
std::vector<const Role*> fightersOf(const GameCfg& tables, const Player& player);

/// What one fighter brings to a fight: his table row and what he wears.
struct FighterStats {
    int hp = 0;
    int attack = 0;
    int defense = 0;
    int intervalMs = 1000;
};
FighterStats statsOf(const RoleInfo& row);

/// How the squad that would set out now stands against the enemy of a battle. A side's power is the square root of
/// all its hit points times all the damage a second that gets past the other side's armour: twice the same fighters
/// are twice as strong, and the ratio of the powers decides a fight between crowds, as many simulated fights bear out.
struct Odds {
    /// What the player is told, by how many times as strong as the other the stronger side is. Where a survivor can
    /// be lost for good, a tenth either way is no lead at all: "could go either way". Thousands of simulated fights
    /// put the outer bands here: with the squad 1.25 times as strong it won every one, and against 1.8 times it lost
    /// every one.
    enum class Estimate : int8_t { Favoured = 0, LikelyWon = 1, Even = 2, LikelyLost = 3, Hopeless = 4 };
    /// In hundredths of the ratio, as the player reads it to two decimals: below EVEN_BELOW either way is even; a
    /// squad FAVOURED_FROM times as strong is favoured, an enemy HOPELESS_FROM times as strong hopeless.
    static constexpr int EVEN_BELOW = 110, FAVOURED_FROM = 125, HOPELESS_FROM = 180;

    int squad = 0;  ///< Powers; 0 when nobody can set out.
    int enemy = 0;

    Estimate estimate() const;
    bool hopeless() const { return squad > 0 && estimate() == Estimate::Hopeless; }
    /// The stronger side's power in hundredths of the weaker's, rounded: 105 when it is 1.05 times as strong.
    int hundredths() const;
    /// How many times as strong as the squad the enemy is, to two decimals, as "3.50".
    std::string times() const;
};
Odds oddsBetween(std::span<const FighterStats> squad, std::span<const FighterStats> enemy);

/// Those who would set out now: every fighter who is not wounded.
std::vector<const Role*> squadOf(Request& request);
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
