// What the client asks and reports during any battle, and the ad that doubles its prize.

#include <algorithm>
#include <utility>

#include "server/core/Routes.h"
#include "server/rules/Goods.h"
#include "server/rules/Progress.h"
#include "server/rules/Roles.h"

namespace server {
namespace {

constexpr int EXP_PER_MONSTER_LEVEL = 2;
constexpr uint32_t MONSTER_ID_BASE = 4200000000;  // the client adds it to a monster's place in its group

bool contains(const std::vector<int>& ids, int id) { return std::ranges::find(ids, id) != ids.end(); }

void loadSquad(Request& request) {
    const std::vector<int> squad = request.session().battle.value_or(Battle()).squad;
    request.reply(Msg::OnRoleResNtfy, squad.empty() ? 0 : DONE);
    for (const int id : squad) {
        Role* role = findRole(request.player(), id);
        if (!role) continue;
        // A client whose clock lags would leave out someone who has only just healed.
        Role healed = *role;
        healed.hp = rowOf(request.tables(), *role).hp - missingHp(request, *role);
        healed.hpTime = request.now();
        request.reply(roleRecord(Msg::OnRoleDataNtfy, healed));
    }
    request.reply(Msg::OnRoleLoadedNtfy, squad.size());
}

/// The wound counts at once, so that dropping the link does not undo it.
void roleFalls(Request& request) {
    const auto [id] = request.read<int>();
    std::optional<Battle>& battle = request.session().battle;
    Role* role = findRole(request.player(), id);
    if (!battle || !role || !contains(battle->squad, id) || contains(battle->fallen, id)) return request.refuse();

    battle->fallen.push_back(id);
    setMissingHp(request, *role, rowOf(request.tables(), *role).hp);
}

void monsterFalls(Request& request) {
    const auto [uid] = request.read<uint32_t>();
    std::optional<Battle>& battle = request.session().battle;
    const auto* monsters = battle ? request.tables().getMonGenList(battle->monsterGroup) : nullptr;
    const size_t place = uid - MONSTER_ID_BASE;
    if (!monsters || place >= monsters->size() || !battle->slain.insert(place).second) return request.refuse();

    const _monGenInfo& monster = (*monsters)[place];
    if (const Amount drop{monster.dropItem[0], monster.dropCount[0]}; drop.kind > 0 && drop.count > 0) {
        battle->drops[drop.kind] += static_cast<int>(drop.count);
        battle->dropsGiven[drop.kind] += give(request, drop);
    }
    countDeed(request.player(), Deed::ZombiesKilled);
    giveExp(request, EXP_PER_MONSTER_LEVEL * monster.level);
}

/// The whole prize again, as far as it fits now: what the first did not fit into is not lost twice over, but told
/// twice, so that the client sums what did not fit.
void doublePrize(Request& request) {
    for (const auto& [kind, count] : std::exchange(request.session().prizeToDouble, {})) {
        if (const int given = give(request, {kind, count})) request.reply(Msg::OnWinRewardItem, kind, given);
    }
}

}  // namespace

void addBattleRoutes(Routes& routes) {
    routes.on(Msg::RoleReq, loadSquad);
    routes.on(Msg::RoleDeath, roleFalls);
    routes.on(Msg::MonDeath, monsterFalls);
    routes.on(Msg::GetPvpRewardDouble, doublePrize);
}

}  // namespace server
