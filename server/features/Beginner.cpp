// What a new player starts with.

#include <random>

#include "server/core/Routes.h"
#include "server/rules/Goods.h"
#include "server/rules/Roles.h"
#include "server/rules/Town.h"

namespace server {
namespace {

constexpr int HOME_MAP = 1;
constexpr int RADISH_SEEDS = 1001;
constexpr int POTATO_SEEDS = 1002;
constexpr int WHEAT_SEEDS = 1003;

constexpr Amount STOCK[] = {{ResKind::Gold, 600},     {ResKind::Wood, 400},     {ResKind::Stone, 200},
                            {ResKind::Diamonds, 100}, {ResKind::Happiness, 80}, {RADISH_SEEDS, 12},
                            {POTATO_SEEDS, 6},        {WHEAT_SEEDS, 2}};

constexpr int PINE = 2001, OAK = 2002, DEAD_TREE = 2003, BOULDER = 2004;
constexpr int FLOWERS = 501, LANTERN = 503, WELL = 504;

struct Site {
    int type, x, y;
};
// clang-format off
constexpr Site BUILDINGS[] = {
    // No house and no sawmill: the guide has the player build them, and greets the first of each.
    {BuildingType::Base, 44, 36}, {OAK, 44, 46},
    {BuildingType::Storehouse, 48, 28}, {BuildingType::StoneProducer, 36, 40},
    // The square at the fork of the road.
    {WELL, 38, 30}, {LANTERN, 36, 34}, {LANTERN, 50, 44}, {FLOWERS, 50, 42}, {FLOWERS, 52, 30}, {FLOWERS, 40, 28},
    // Groves that frame the first view.
    {PINE, 30, 28}, {OAK, 34, 26}, {PINE, 32, 22}, {BOULDER, 32, 30},
    {OAK, 44, 52}, {PINE, 48, 54}, {OAK, 54, 52}, {PINE, 58, 50}, {BOULDER, 58, 54},
    {OAK, 58, 28}, {PINE, 56, 24}, {BOULDER, 62, 30}, {PINE, 30, 44}};
// clang-format on
constexpr Time HEAD_START = 60;  // so that there is something to collect at once

constexpr int WILD_TYPES[] = {PINE, OAK, PINE, BOULDER, OAK, PINE, DEAD_TREE};
constexpr int WILD_COUNT = 37;

/// The town square and the way from it to the gate stay clear, and so does the fence where zombies prowl.
bool staysClear(int x, int y) { return (x >= 32 && y >= 26 && y <= 52 && (x <= 56 || (y >= 32 && y <= 48))) || y < 6; }

/// Every town has the same woods: they draw on a generator of their own, not on the game's chance.
void growWoods(Owner owner) {
    const _mapInfo* map = owner.tables().getMapInfo(HOME_MAP);
    std::minstd_rand scatter;
    for (int placed = 0, tries = 0; map && placed < WILD_COUNT && tries < 20 * WILD_COUNT; ++tries) {
        const int x = scatter() % (map->gridWidth / 2) * 2;
        const int y = scatter() % (map->gridHeight / 2) * 2;
        const _BuildInfo* row = owner.tables().getBuildInfo(WILD_TYPES[placed % std::size(WILD_TYPES)], 1);
        if (!row || staysClear(x, y) || !isFreeSite(owner.tables(), owner.player, *row, x, y)) continue;
        placeBuilding(owner, row->id, x, y);
        ++placed;
    }
}

void foundTown(World& world, Player& player) {
    const Owner owner(world, player);
    player.mapId = HOME_MAP;

    for (const auto& [type, x, y] : BUILDINGS) placeBuilding(owner, type, x, y).stateTime -= HEAD_START;
    growWoods(owner);
    for (const Amount& amount : STOCK) give(owner, amount);

    addRole(owner, RoleDef::Farmer, 1, "S_SETTLER_1");
    addRole(owner, RoleDef::Soldier, 1, "S_SETTLER_2");
    addRole(owner, RoleDef::Soldier, 1, "S_SETTLER_3");
}

}  // namespace

void addBeginnerRoutes(Routes& routes) { routes.onNewPlayer(foundTown); }

}  // namespace server
