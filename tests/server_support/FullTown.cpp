#include "tests/server_support/FullTown.h"

#include "server/rules/Roles.h"
#include "server/rules/Town.h"

namespace test {
namespace {

using namespace server;
using namespace BuildingType;

constexpr size_t BUILDINGS = 150;
constexpr int PITCH = 6;  // a building of four cells and a lane
constexpr int FIRST_CELL = 14, LAST_CELL = 72;
constexpr int CROPS = 8;

constexpr int KINDS[] = {House, Workshop, House,    WoodProducer,  Radar, House,     StoneProducer,
                         Research, House,  DogHouse, SteelProducer, Broadcast, Storehouse};
constexpr int ORNAMENTS[] = {501, 1001, 503, 2002, 502, 1002, 2001, 504, 1003, 1101};
constexpr const char* NAMES[] = {"Ada", "Bo", "Cy", "Dot", "Eli", "Fay", "Ivy"};
constexpr int WALKERS[] = {20, 1, 20, 3, 20, 7, 21, 20, 10000, 10002};

Building* put(Player& player, const GameCfg& tables, int type, int level, int x, int y) {
    if (player.buildings.size() >= BUILDINGS || !isFreeSite(tables, player, *tables.getBuildInfo(type, level), x, y)) return nullptr;
    const int uid = player.newUid();
    return &(player.buildings[uid] = {.uid = uid, .type = type, .level = level, .x = x, .y = y, .stateTime = player.created});
}

void layField(Player& player, const GameCfg& tables) {
    for (int n = 0; n < 2 * CROPS; ++n) {
        Building* plot = put(player, tables, CropPlot, 1, 50 + n / 4 * 4, 42 + n % 4 * 4);
        plot->seed = n % CROPS + 1;
        plot->stateTime -= tables.getSeedInfo(plot->seed)->growTime * (n % 3 + 1) / 4;
    }
}

}  // namespace

void makeFullTown(Player& player, const GameCfg& tables, int walkers) {
    player.level = 12;
    player.buildings.clear();
    put(player, tables, Base, 4, 44, 38);
    layField(player, tables);
    int n = 0;
    for (int x = LAST_CELL / PITCH * PITCH - 4; x >= FIRST_CELL; x -= PITCH) {
        for (int y = FIRST_CELL; y < LAST_CELL; y += PITCH, ++n) {
            put(player, tables, KINDS[n % std::size(KINDS)], 10 - n * 3 % 8, x, y);
            if (n % 3 != 0) put(player, tables, ORNAMENTS[n * 7 / 3 % std::size(ORNAMENTS)], 1, x + 4, y - 2);
        }
    }
    for (n = 0; std::ssize(player.roles) < walkers; ++n) {
        const int id = player.newUid(), def = WALKERS[n % std::size(WALKERS)];
        player.roles[id] = {.id = id, .def = def, .name = NAMES[n % std::size(NAMES)], .hp = tables.getRoleInfo(def, 1)->hp, .hpTime = player.created};
    }
}

}  // namespace test
