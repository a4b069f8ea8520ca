/*
 * Measures the whole game at its fullest: the town near and from afar, a large battle, and the
 * heap over repeated trips. The scenes are reached by playing, with taps and visits against the
 * server in this process, after the player's save or the tables have been filled to size. Frames
 * are timed only once a scene has settled, and heap figures are compared only after some trips
 * have filled the caches.
 */
#include "Town/Animal.h"
#include "bench/Benchmarks.h"
#include "bench/FrameCost.h"
#include "bench/HeapSides.h"
#include "bench/PlayedGame.h"
#include "engine/core/Log.h"
#include "engine/scene/Input.h"
#include "server/rules/Progress.h"
#include "tests/play/support/Field.h"
#include "tests/server_support/Neighbours.h"

using namespace engine;

namespace {

constexpr int FRAMES = 500;
// Fighters on each side of the big battle.
constexpr int SIDE = 50;

void haveTownToAttack(server::Player& player) {
    PlayedGame::haveTown(player, PlayedGame::NEAREST_TOWN, PlayedGame::State::HeldByMonsters);
}

/// The zombies at the fence are of kinds drawn anew each time the town loads, so that which pictures the town holds
/// at the end of a trip would be a matter of chance.
void haveNoProwlers(server::Request& request) {
    constexpr server::Time LONG_AFTER_THE_TRIPS = 24 * 3600;
    server::setParam(request, server::Param::Prowlers, 0);
    // A start time a day ahead, well after the trips are over.
    request.player().wilds.prowlerSince = request.now() + LONG_AFTER_THE_TRIPS;
}

void haveArmy(server::Player& player) {
    haveTownToAttack(player);
    constexpr int KINDS[] = {Who::SOLDIER, Who::GUNNER, Who::SOLDIER, Who::GUNNER, Who::DOCTOR};
    // The full town's own survivors go, so that the army is exactly `SIDE` strong.
    player.roles.clear();
    for (int n = 0; n < SIDE; ++n) {
        // The five kinds repeat in turn: 50 fighters make 20 soldiers, 20 gunners and 10 doctors.
        const int id = player.newUid(), def = KINDS[n % std::size(KINDS)];
        player.roles[id] = {.id = id,
                            .def = def,
                            .name = "Ada",
                            .hp = GameTest::tables().getRoleInfo(def, 1)->hp,
                            .hpTime = player.created};
    }
}

// Changes all groups, so it does not matter which one the attacked town uses. A group must have a
// monster to begin with, as its first is copied to fill the new places. The tables stay changed
// for the rest of the process.
void fillMonsterGroups() {
    constexpr int KINDS[] = {Who::SHAMBLER, Who::RUNNER, Who::BLOATER, Who::HARDHAT, Who::BRUTE};
    for (auto& [group, monsters] : GameTest::tables().m_monGens) {
        monsters.resize(SIDE, monsters.front());
        for (int n = 0; n < SIDE; ++n) monsters[n].roleId = KINDS[n % std::size(KINDS)], monsters[n].level = 1;
    }
}

void attackNearestTown(PlayedGame& game) {
    game.tap("btn_worldmap");
    game.settle();
    game.attack(PlayedGame::NEAREST_TOWN);
}

// One round trip that ends where it began, at home with the view at rest, so that it can be
// repeated. The draws between the steps make each place load its pictures, as it would for a
// player.
void makeJourney(PlayedGame& game, int neighbour) {
    const auto look = [&] { game.rest(); };
    game.tap("btn_worldmap");
    game.settle();
    look();
    game.attack(PlayedGame::NEAREST_TOWN);
    stage().draw();
    game.awaitResult();
    stage().draw();
    game.returnToMap();
    game.goHome();
    look();
    game.data().visitTown(neighbour, VISIT_MODE_NORMAL);
    game.settle();
    look();
    game.tap("btn_back");
    game.settle();
    look();
}

}  // namespace

void fullTown() {
    PlayedGame game;
    game.enterFullTown();
    reportFrames("Full town", measureFrames(FRAMES, [&] { game.step(); }));
}

void fullTownFromAfar() {
    PlayedGame game;
    game.enterFullTown();
    input().wheel(stage().visibleRect().center(), -10);
    game.rest();
    reportFrames("Full town from afar", measureFrames(FRAMES, [&] { game.step(); }));
}

void bigBattle() {
    PlayedGame game;
    game.enterFullTown(haveArmy);
    fillMonsterGroups();
    attackNearestTown(game);

    // Nobody falls, so that every frame has all of them: a crowd that closes in together lands many blows at once, so
    // each can take fifty times its share in a frame.
    const GameLayer& field = *game.mainScene().m_gameLayer;
    // Only possible after the attack has begun, when the field has its fighters.
    for (const auto& [id, unit] : field.m_roles) unit->m_hpMax *= 50;
    const auto step = [&] {
        // Health is put back before each step. At 0.9 of fifty times the usual maximum, a fighter
        // falls only to 45 times that maximum within one frame.
        for (const auto& [id, unit] : field.m_roles) unit->m_hp = unit->m_hpMax * 0.9;
        game.step();
    };
    for (int frame = 0; frame < 10 * 60; ++frame) step();  // until they have met
    // An untimed draw, so that pictures first needed in the battle are loaded before the
    // measuring.
    stage().draw();
    reportFrames("Battle, 50 against 50", measureFrames(FRAMES, step));
    // Proves that the frames measured really had all 100 fighters.
    EXPECT_EQ(std::ranges::count_if(field.m_roles, [](const auto& role) { return !role.second->isDead(); }), 2 * SIDE);
}

/// The first journeys load what the later ones need. The server shares this heap, and is counted apart.
void journeys() {
    constexpr int FIRST = 2, LATER = 10, MORE = 20;
    constexpr double CLIENT_LIMIT = 1;
    // Must come before the game is made, or what it allocates would go uncounted and yet be
    // subtracted when freed.
    countHeapSides();
    PlayedGame game;
    // The tests' log keeps every line, which the game's does not.
    setLogSink([](std::string_view) {});
    game.enterFullTown(haveTownToAttack);
    struct Heap {
        HeapSides sides;
        double whole = 0;
    };
    const auto travel = [&](int times) {
        while (times-- > 0) {
            // The town is given back to the monsters before each trip, on the server and in the
            // game's own data, whatever the last battle made of it.
            game.serverDoes([](server::Request& request) {
                haveTownToAttack(request.player());
                haveNoProwlers(request);
            });
            game.data().m_towns.at(PlayedGame::NEAREST_TOWN).state = TOWN_MONSTERS;
            makeJourney(game, test::LARGEST_NEIGHBOUR);
        }
        return Heap{heapSides(), heapMegabytes()};
    };
    // Evaluated from left to right in one game, so the readings come after 2, 12 and 32 trips.
    const Heap first = travel(FIRST), later = travel(LATER), more = travel(MORE);
    // The only row here with a limit: heap that grows by over 1 MB in ten trips suggests that
    // something is kept from each.
    report(fmt::sprintf("Game's heap gained in %d more trips: map, battle, a neighbour (%.0f MB)", LATER,
                        first.sides.clientMegabytes),
           "%.1f MB", later.sides.clientMegabytes - first.sides.clientMegabytes, CLIENT_LIMIT);
    report(
        fmt::sprintf("- the server's in those trips, in this process (whole heap %+.1f MB)", later.whole - first.whole),
        "%.1f MB", later.sides.serverMegabytes - first.sides.serverMegabytes);
    // Measured from the same starting point, so it covers 10 + 20 = 30 trips and shows whether the
    // growth goes on.
    report(fmt::sprintf("- the game's in %d more trips", LATER + MORE), "%.1f MB",
           more.sides.clientMegabytes - first.sides.clientMegabytes);
    report(
        fmt::sprintf("- the server's in %d more trips (whole heap %+.1f MB)", LATER + MORE, more.whole - first.whole),
        "%.1f MB", more.sides.serverMegabytes - first.sides.serverMegabytes);
    report("- peak memory on those trips, with the server in the same process", "%.0f MB", peakMegabytes());
}
