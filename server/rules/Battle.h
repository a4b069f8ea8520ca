#pragma once

#include <optional>

#include "server/rules/Goods.h"

// What town attacks, raids and dungeons share. A feature calls beginBattle when it accepts an attack, and endBattle
// and payOut when the client reports the end. features/Battles.cpp handles all that comes between, and
// features/TownAttacks.cpp is an example.

namespace server {

/// The town's soldiers, gunners and doctors, heroes included: those who defend it in a raid.
std::vector<const Role*> fightersOf(const GameCfg& tables, const Player& player);

/// Sends out every fighter who is not wounded, in place of any battle that was never ended. False when there is none.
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

}  // namespace server
