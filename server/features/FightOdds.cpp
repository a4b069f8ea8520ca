// The question before every fight that can cost a survivor: how the squad stands, what the fight costs, what a rout
// costs, and who sets out. Asking counts as having been told.

#include "server/core/Routes.h"
#include "server/rules/Balance.h"
#include "server/rules/Battle.h"
#include "server/rules/Raids.h"
#include "server/rules/Roles.h"
#include "server/rules/WorldTowns.h"

namespace server {
namespace {

/// As the client names them.
enum class Kind : int8_t { Town = 0, Raid = 1, Dungeon = 2 };
enum class Answer : int8_t { Told = 1, NoSuchEnemy = -1 };

// What askOdds needs to know of a foe of whatever kind. The monster group stays 0 for a raid,
// where the foe is another player.
struct Enemy {
    Battle::Kind kind = Battle::Kind::Town;
    int monsterGroup = 0;
    Amount price{ResKind::Gold, 0};
    int happinessAtStake = 0;
};

// What the id means depends on the kind: a town of the player's world, a dungeon stage or another
// player. An empty result means that there is nobody to fight under that id.
std::optional<Enemy> enemyOf(Request& request, Kind kind, int id) {
    const GameCfg& tables = request.tables();
    switch (kind) {
        case Kind::Town: {
            const _townInfo* row = tables.getTownInfo(id);
            const auto town = request.player().towns.find(id);
            // The town must be in the tables and among the player's own towns, since its monster
            // group is worked out from both.
            if (!row || town == request.player().towns.end()) return std::nullopt;
            return Enemy{Battle::Kind::Town, monsterGroupOf(*row, town->second), {}, balance::TOWN_HAPPINESS_AT_STAKE};
        }
        case Kind::Dungeon: {
            const _FubenInfo* stage = tables.getFuben(id);
            if (!stage) return std::nullopt;
            return Enemy{Battle::Kind::Dungeon, stage->monGenId, {}, balance::DUNGEON_HAPPINESS_AT_STAKE};
        }
        case Kind::Raid: {
            const Player* host = request.find(id);
            // The player's own id is turned down too, so nobody is offered a raid on himself.
            if (!host || host->id == request.player().id) return std::nullopt;
            return Enemy{Battle::Kind::Raid, 0, raidPrice(request.player(), *host), balance::RAID_HAPPINESS_AT_STAKE};
        }
    }
    // The kind is read from the client as a plain byte and may hold a value that no case names;
    // that ends here.
    return std::nullopt;
}

void askOdds(Request& request) {
    const auto [kind, id] = request.read<Kind, int>();
    const std::optional<Enemy> enemy = enemyOf(request, kind, id);
    if (!enemy) return request.reply(Msg::OnFightOdds, kind, id, Answer::NoSuchEnemy);

    const Odds odds = oddsOf(request, enemy->kind, id, enemy->monsterGroup);
    std::vector<const Role*> going = squadOf(request);
    std::vector<const Role*> wounded = fightersOf(request.tables(), request.player());
    // Leaves the fighters who do not set out: of 1, 2, 3 and 4 with a squad of 1 and 3, that is 2
    // and 4. Roles are compared by address, so both lists must point to the same objects and not
    // to copies.
    std::erase_if(wounded, [&](const Role* role) { return std::ranges::find(going, role) != going.end(); });
    // Heroes always come home; only an ordinary survivor can be left behind.
    const bool survivorAtStake = std::ranges::any_of(
        going, [&](const Role* role) { return rowOf(request.tables(), *role).isHero == HeroKind::Survivor; });
    // Stored under the battle's kind, not the client's, because attackDungeon asks by that one
    // before it warns. An unknown enemy has returned above and leaves no mark.
    request.session().warnedOf.insert({enemy->kind, id});

    Message answer(Msg::OnFightOdds, kind, id, Answer::Told, odds.squad, odds.enemy, odds.estimate(),
                   static_cast<int8_t>(enemy->price.kind), static_cast<int32_t>(enemy->price.count), enemy->happinessAtStake,
                   survivorAtStake);
    // Two lists of the same form, those who go first and then the others. Each starts with its
    // size, even if that is 0, so that the reader knows where one ends and the next begins.
    for (const auto* group : {&going, &wounded}) {
        answer.add(static_cast<int16_t>(group->size()));
        for (const Role* role : *group) answer.add(role->id);
    }
    request.reply(answer);
}

}  // namespace

void addFightOddsRoutes(Routes& routes) { routes.on(Msg::FightOdds, askOdds); }

}  // namespace server
