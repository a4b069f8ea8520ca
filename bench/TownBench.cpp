#include "Town/Animal.h"
#include "bench/Benchmarks.h"
#include "bench/FrameCost.h"
#include "bench/PlayedGame.h"
#include "engine/scene/Input.h"
#include "tests/play/support/Field.h"
#include "tests/server_support/Neighbours.h"

using namespace engine;

namespace {

constexpr int FRAMES = 500;
constexpr int SIDE = 50;

void haveTownToAttack(server::Player& player) {
    PlayedGame::haveTown(player, PlayedGame::NEAREST_TOWN, PlayedGame::State::HeldByMonsters);
}

void haveArmy(server::Player& player) {
    haveTownToAttack(player);
    constexpr int KINDS[] = {Who::SOLDIER, Who::GUNNER, Who::SOLDIER, Who::GUNNER, Who::DOCTOR};
    player.roles.clear();
    for (int n = 0; n < SIDE; ++n) {
        const int id = player.newUid(), def = KINDS[n % std::size(KINDS)];
        player.roles[id] = {.id = id,
                            .def = def,
                            .name = "Ada",
                            .hp = GameTest::tables().getRoleInfo(def, 1)->hp,
                            .hpTime = player.created};
    }
}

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
    for (const auto& [id, unit] : field.m_roles) unit->m_hpMax *= 50;
    const auto step = [&] {
        for (const auto& [id, unit] : field.m_roles) unit->m_hp = unit->m_hpMax * 0.9;
        game.step();
    };
    for (int frame = 0; frame < 10 * 60; ++frame) step();  // until they have met
    stage().draw();
    reportFrames("Battle, 50 against 50", measureFrames(FRAMES, step));
    EXPECT_EQ(std::ranges::count_if(field.m_roles, [](const auto& role) { return !role.second->isDead(); }), 2 * SIDE);
}

/// The first journeys load what the later ones need. The server shares this heap.
void journeys() {
    constexpr int FIRST = 2, LATER = 10;
    PlayedGame game;
    game.enterFullTown(haveTownToAttack);
    const auto travel = [&](int times) {
        while (times-- > 0) {
            game.serverDoes([](server::Request& request) { haveTownToAttack(request.player()); });
            game.data().m_towns.at(PlayedGame::NEAREST_TOWN).state = TOWN_MONSTERS;
            makeJourney(game, test::LARGEST_NEIGHBOUR);
        }
        return heapMegabytes();
    };
    const double before = travel(FIRST);
    report(fmt::sprintf("Heap gained in %d more trips to map, battle and a neighbour (%.0f MB)", LATER, before),
           "%.1f MB", travel(LATER) - before);
    report("- peak memory on those trips, with the server in the same process", "%.0f MB", peakMegabytes());
}
