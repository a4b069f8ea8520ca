// Exploring the world map's towns, guarding those that were won, and their tax.
// Each round, a guarded town sets its tax aside and uses up one point of its guard. How long a round is, and how many
// a guard lasts, stand in guard.csv, which the client reads to tell them before a guard is sent.

#include <algorithm>
#include <utility>

#include "Common/RoleGroups.h"
#include "server/core/Routes.h"
#include "server/rules/Balance.h"
#include "server/rules/Goods.h"
#include "server/rules/Roles.h"
#include "server/rules/Town.h"
#include "server/rules/WorldTowns.h"

namespace server {
namespace {

constexpr int HOME_TOWN = 0;
constexpr int TAX_PER_MONSTER_LEVEL = 15;

/// The client shows "S_EXPLORED_TOWN_0" for -1, and "S_EXPLORED_TOWN_n" for the other -n.
enum class Exploring : int8_t { Done = 1, NotOpen = -1, WeakRadar = -2, CannotPay = -3, NoRoad = -4 };
/// For -n the client shows "S_PROTECTTOWN_FAIL_n".
enum class Guarding : int8_t { Done = 1, NotHeld = -1, NoSurvivor = -2, Wounded = -3 };

bool isKnown(const Player& player, int townId) {
    const auto town = player.towns.find(townId);
    return townId == HOME_TOWN || (town != player.towns.end() && town->second.state != WorldTown::State::Unexplored);
}

void explore(Request& request) {
    const auto [id, topUp] = request.read<int, bool>();
    const auto refuse = [&, id = id](Exploring why) { request.refuse(Msg::OnExplorerTown, id, why); };

    Player& player = request.player();
    const _townInfo* row = request.tables().getTownInfo(id);
    if (!row || isKnown(player, id) || player.level < balance::WORLD_MAP_LEVEL) return refuse(Exploring::NotOpen);
    if (levelOfType(player, BuildingType::Radar) < row->needLevel) return refuse(Exploring::WeakRadar);
    if (std::ranges::none_of(row->links, [&](int link) { return isKnown(player, link); })) {
        return refuse(Exploring::NoRoad);
    }
    if (pay(request, {{ResKind::Gold, row->price}}, topUp) != Payment::Paid) return refuse(Exploring::CannotPay);

    const WorldTown& town = player.towns[id] = {
        .id = id, .state = WorldTown::State::HeldByMonsters, .monsterLevel = static_cast<int16_t>(row->monGenId)};
    request.reply(townRecord(town));
    request.reply(Msg::OnExplorerTown, id, Exploring::Done);
}

/// The survivor moves there for good.
void guard(Request& request) {
    const auto [roleId, townId] = request.read<int, int>();
    const auto refuse = [&](Guarding why) { request.refuse(Msg::OnProtectTown, why); };

    WorldTown& town = request.player().towns[townId];
    const Role* role = findRole(request.player(), roleId);
    if (town.state != WorldTown::State::HeldByPlayer) return refuse(Guarding::NotHeld);
    if (!role || !isSurvivor(rowOf(request.tables(), *role))) return refuse(Guarding::NoSurvivor);
    if (missingHp(request, *role) > 0) return refuse(Guarding::Wounded);

    if (town.guard < 1) town.roundStart = request.now();
    town.guard += request.tables().m_guard.roundsOf(role->level);
    request.player().roles.erase(roleId);

    request.reply(Msg::OnRoleDel, roleId);
    request.reply(townRecord(town));
    request.reply(Msg::OnProtectTown, Guarding::Done);
}

void levyTax(Request& request) {
    const Time round = request.tables().m_guard.roundSeconds;
    if (round < 1) return;
    for (auto& [id, town] : request.player().towns) {
        const int rounds = static_cast<int>(std::min<Time>(town.guard, (request.now() - town.roundStart) / round));
        if (rounds < 1) continue;
        town.roundStart += rounds * round;
        town.guard -= rounds;
        town.tax += rounds * town.monsterLevel * TAX_PER_MONSTER_LEVEL;
        request.reply(townRecord(town));
    }
}

void loadWorldMap(Request& request) {
    int ready = 0;
    for (const auto& [id, town] : request.player().towns) ready += town.tax;
    request.reply(Msg::OnLoadWorldMap, 0, TAX_PER_MONSTER_LEVEL, ready);
}

void collectTax(Request& request) {
    int ready = 0;
    for (auto& [id, town] : request.player().towns) ready += std::exchange(town.tax, 0);
    if (ready > 0) give(request, {ResKind::Gold, ready}, {Source::FromTax});
}

}  // namespace

void addWorldMapRoutes(Routes& routes) {
    routes.on(Msg::ExploredTown, explore);
    routes.on(Msg::ProtectTown, guard);
    routes.on(Msg::LoadWorldMap, loadWorldMap);
    routes.on(Msg::GetWorldMapTax, collectTax);
    routes.onTimePassing(levyTax);
}

}  // namespace server
