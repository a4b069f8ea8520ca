/*
 * Fills a player's record with a crowded town. The centre is laid first from fixed sites, then the
 * outskirts are planted on a grid around it, and both go through put(), which refuses a taken site
 * or a building past the limit. The order matters: the limit then falls on the outskirts, while
 * the centre's code relies on its own sites being accepted. People come last and are added until
 * the wanted head count is reached.
 */
#include "tests/server_support/FullTown.h"

#include "server/rules/Roles.h"
#include "server/rules/Town.h"

namespace test {
namespace {

using namespace server;
using namespace BuildingType;

constexpr size_t BUILDINGS = 150;
constexpr int TOP_LOOK = 8;  // the level; with the base's there too, only what is below it shows the upgrade hint
constexpr int PITCH = 6;     // a building of four cells and a lane
constexpr int LAST_CELL = 74;
constexpr int CROPS = 8;

// Each id needs a level 1 row in the tables, as put() falls back on it. Names without a number
// count on from the one before: Lantern is 503 and Oak 2002.
enum : int { Flowers = 501, Bench, Lantern, Well, Cherry = 1001, Fountain, Statue, Pine = 2001, Oak };

struct Site {
    int type, x, y, level = 1;
};
// What the opening view shows.
// clang-format off
constexpr Site CENTRE[] = {
    {Base, 44, 36, 8}, {House, 44, 48, 8}, {House, 38, 48, 7}, {House, 44, 56, 9}, {House, 62, 32, 8},
    {WoodProducer, 34, 40, 8}, {StoneProducer, 24, 30, 8}, {SteelProducer, 30, 24, 8}, {Workshop, 36, 22, 8},
    {Storehouse, 48, 28, 8}, {Research, 56, 30, 8}, {DogHouse, 54, 22, 8}, {Radar, 64, 56, 8}, {Broadcast, 54, 58, 8},
    {Fountain, 38, 30}, {Bench, 34, 30}, {Flowers, 40, 28}, {Lantern, 36, 34}, {Statue, 52, 38}, {Lantern, 60, 40},
    {Flowers, 50, 42}, {Well, 50, 48}, {Cherry, 50, 54}, {Cherry, 30, 32}, {Cherry, 44, 18}, {Flowers, 52, 32},
    {Oak, 28, 42}, {Pine, 34, 48}, {Oak, 48, 20}, {Pine, 62, 26}, {Oak, 68, 44}, {Lantern, 66, 36}};
// clang-format on
constexpr int OUTSKIRTS[] = {House,         Oak, WoodProducer, Pine, House,        Cherry,
                             StoneProducer, Oak, Storehouse,   Pine, SteelProducer};
constexpr int WALKERS[] = {20, 1, 3, 21, 7, 1, 10000, 3, 21, 20, 1, 10002, 7, 21, 3};
constexpr const char* NAMES[] = {"Ada", "Bo",  "Cy", "Dot", "Eli", "Fay", "Gil", "Hal", "Ivy", "Jo",  "Kit", "Lou",
                                 "Meg", "Ned", "Oz", "Pip", "Ray", "Sue", "Ted", "Una", "Val", "Wes", "Zoe"};

// A slanted box, bounded by the sum and the difference of the cells: (44, 36) gives 80 and -8 and
// lies inside, (6, 6) gives a sum of 12 and lies outside.
bool isInCentre(int x, int y) { return x + y > 44 && x + y < 126 && y - x > -46 && y - x < 20; }
bool isOnRoad(int y) { return y > 32 && y < 42; }

/// Null when the town is full or the site is taken.
Building* put(Player& player, const GameCfg& tables, Site site) {
    const auto [type, x, y, level] = site;
    const _BuildInfo* row = tables.getBuildInfo(type, level);
    // A kind with no row at the asked level takes its first one, and row->level is what gets
    // stored, so the record names a level that the tables have.
    if (!row) row = tables.getBuildInfo(type, 1);
    if (player.buildings.size() >= BUILDINGS || !isFreeSite(tables, player, *row, x, y)) return nullptr;
    const int uid = player.newUid();
    return &(player.buildings[uid] = {
                 .uid = uid, .type = type, .level = row->level, .x = x, .y = y, .stateTime = player.created});
}

void layCentre(Player& player, const GameCfg& tables) {
    for (const Site& site : CENTRE) put(player, tables, site);
    for (int n = 0; n <= CROPS; ++n) {
        // Three columns of three: n = 5 stands at (58, 50) with crop 6, and n = 8 starts over with
        // crop 1. These sites must be free, because the plot is used at once.
        Building* plot = put(player, tables, {CropPlot, 54 + n / 3 * 4, 42 + n % 3 * 4});
        plot->seed = n % CROPS + 1;
        // At player.created a quarter of the growing time is left.
        plot->stateTime -= tables.getSeedInfo(plot->seed)->growTime * 3 / 4;
    }
    // Both are at work, and so have no hint to show.
    firstOfType(player, Broadcast)->seed = static_cast<int>(player.created);
    firstOfType(player, Research)->seed = CROPS;
    firstOfType(player, Research)->plantTime = player.created;
}

void layOutskirts(Player& player, const GameCfg& tables) {
    int n = 0;
    for (const int shift : {0, 4}) {  // the second round plants the corners between the buildings
        for (int x = shift; x <= LAST_CELL; x += PITCH) {
            for (int y = shift; y <= LAST_CELL; y += PITCH) {
                // n moves on even where nothing is put, so a cell's type depends on its place
                // alone. A column has 13 cells and the list 11 types, so each column begins two
                // types further on.
                const int type = shift == 0 ? OUTSKIRTS[n++ % std::size(OUTSKIRTS)] : Oak;
                if (!isInCentre(x, y) && !isOnRoad(y)) put(player, tables, {type, x, y, TOP_LOOK});
            }
        }
    }
}

}  // namespace

void makeFullTown(Player& player, const GameCfg& tables, int walkers) {
    player.level = tables.getBuildInfo(Base, TOP_LOOK)->needLevel;
    player.gold = 8420, player.wood = 3150, player.stone = 2280, player.steel = 940, player.heart = 126;
    player.name = "Willowby";
    player.buildings.clear();
    layCentre(player, tables);
    layOutskirts(player, tables);
    // Roles that the player already has count towards `walkers`. With 15 kinds and 23 names, a
    // pairing comes back only after 345 people.
    for (int n = 0; std::ssize(player.roles) < walkers; ++n) {
        const int id = player.newUid(), def = WALKERS[n % std::size(WALKERS)];
        player.roles[id] = {.id = id,
                            .def = def,
                            .name = NAMES[n % std::size(NAMES)],
                            .hp = tables.getRoleInfo(def, 1)->hp,
                            .hpTime = player.created};
    }
}

}  // namespace test
