// What a new player starts with.

#include <random>

#include "server/core/Routes.h"
#include "server/rules/Goods.h"
#include "server/rules/Roles.h"
#include "server/rules/Town.h"

namespace server {
namespace {

constexpr int kHomeMap = 1;
constexpr int kRadishSeeds = 1001;
constexpr int kPotatoSeeds = 1002;
constexpr int kWheatSeeds = 1003;

constexpr Amount kStock[] = {{ResKind::Gold, 600},     {ResKind::Wood, 400},     {ResKind::Stone, 200},
                             {ResKind::Diamonds, 100}, {ResKind::Happiness, 80}, {kRadishSeeds, 12},
                             {kPotatoSeeds, 6},        {kWheatSeeds, 2}};

constexpr int kPine = 2001, kOak = 2002, kDeadTree = 2003, kBoulder = 2004;
constexpr int FLOWERS = 501, LANTERN = 503, WELL = 504;

struct Site {
    int type, x, y;
};
// clang-format off
constexpr Site kBuildings[] = {
    // No house and no sawmill: the guide has the player build them, and greets the first of each.
    {BuildingType::Base, 44, 36}, {kOak, 44, 46},
    {BuildingType::Storehouse, 48, 28}, {BuildingType::StoneProducer, 36, 40},
    // The square at the fork of the road.
    {WELL, 38, 30}, {LANTERN, 36, 34}, {LANTERN, 50, 44}, {FLOWERS, 50, 42}, {FLOWERS, 52, 30}, {FLOWERS, 40, 28},
    // Groves that frame the first view.
    {kPine, 30, 28}, {kOak, 34, 26}, {kPine, 32, 22}, {kBoulder, 32, 30},
    {kOak, 44, 52}, {kPine, 48, 54}, {kOak, 54, 52}, {kPine, 58, 50}, {kBoulder, 58, 54},
    {kOak, 58, 28}, {kPine, 56, 24}, {kBoulder, 62, 30}, {kPine, 30, 44}};
// clang-format on
constexpr Time kHeadStart = 60;  // so that there is something to collect at once

constexpr int kWildTypes[] = {kPine, kOak, kPine, kBoulder, kOak, kPine, kDeadTree};
constexpr int kWildCount = 37;

/// The town square and the way from it to the gate stay clear, and so does the fence where zombies prowl.
bool staysClear(int x, int y) { return (x >= 32 && y >= 26 && y <= 52 && (x <= 56 || (y >= 32 && y <= 48))) || y < 6; }

/// Every town has the same woods: they draw on a generator of their own, not on the game's chance.
void growWoods(Owner owner) {
    const _mapInfo* map = owner.tables().getMapInfo(kHomeMap);
    std::minstd_rand scatter;
    for (int placed = 0, tries = 0; map && placed < kWildCount && tries < 20 * kWildCount; ++tries) {
        const int x = scatter() % (map->gridWidth / 2) * 2;
        const int y = scatter() % (map->gridHeight / 2) * 2;
        const _BuildInfo* row = owner.tables().getBuildInfo(kWildTypes[placed % std::size(kWildTypes)], 1);
        if (!row || staysClear(x, y) || !isFreeSite(owner.tables(), owner.player, *row, x, y)) continue;
        placeBuilding(owner, row->id, x, y);
        ++placed;
    }
}

void foundTown(World& world, Player& player) {
    const Owner owner(world, player);
    player.mapId = kHomeMap;

    for (const auto& [type, x, y] : kBuildings) placeBuilding(owner, type, x, y).stateTime -= kHeadStart;
    growWoods(owner);
    for (const Amount& amount : kStock) deliver(owner, amount);

    addRole(owner, RoleDef::Farmer, 1, "S_SETTLER_1");
    addRole(owner, RoleDef::Soldier, 1, "S_SETTLER_2");
    addRole(owner, RoleDef::Soldier, 1, "S_SETTLER_3");
}

}  // namespace

void addBeginnerRoutes(Routes& routes) { routes.onNewPlayer(foundTown); }

}  // namespace server
