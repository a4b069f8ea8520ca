/*
 * Drives the game by touch from the town to the world map, into a battle and back again. The usual
 * path is openWorldMap, attack, awaitResult, returnToMap and goHome, and each expects the scene
 * that the one before it left on the screen. Taps are followed by a wait, so that the next step
 * finds its scene or button in place.
 */
#include "tests/play/support/WorldTest.h"

#include "Dialogs/Framework/MessageDialog.h"
#include "engine/scene/Stage.h"
#include "server/rules/Balance.h"

using namespace engine;

void WorldTest::openWorldMap(const Prepare& prepare) {
    enterTown([&](server::Player& player) {
        player.level = server::balance::WORLD_MAP_LEVEL;
        test::haveBuilding(player, BuildingType::Radar);
        // Comes last, so that a test can override the level and the radar. The check is needed
        // because calling an empty std::function throws.
        if (prepare) prepare(player);
    });
    tap("btn_worldmap");
    settle();
}

void WorldTest::haveTown(server::Player& player, int id, State state, int guard) {
    player.towns[id] = {.id = id,
                        .state = state,
                        .monsterLevel = static_cast<int16_t>(tables().getTownInfo(id)->monGenId),
                        .guard = guard,
                        .roundStart = START_TIME};
}

WorldMapLayer& WorldTest::map() {
    if (auto* world = runningScene<WorldMapScene>()) return *world->m_mapLayer;
    throw std::runtime_error("the world map is not running");
}

void WorldTest::tapTown(int id) {
    constexpr float NEAR = 330;
    Town* town = map().m_towns.at(id);
    const Vec2 middle = stage().visibleRect().center();
    const Vec2 bare = stage().visibleOrigin() + Vec2{20, 200};
    map().onTownClick(nullptr);  // a panel might be in the way
    const Rect view = stage().visibleRect();
    const Rect wellInside{view.origin + Vec2{160, 160}, {view.size.width - 320, view.size.height - 320}};
    // Points from the town to the middle: a town 400 to the right of it gives (-400, 0), and a
    // drag by that much carries the town to the middle.
    const Vec2 way = middle - centerOf(town);
    if (way.length() > NEAR || !wellInside.contains(centerOf(town))) drag(bare, bare + way);
    // The centre is asked for again, because the drag has moved the town.
    tapAt(centerOf(town));
    play(0.8f);
    ASSERT_EQ(map().m_selectedTownId, id);
}

void WorldTest::attack(int townId) {
    tapTown(townId);
    tap("tips1/btn_do");
    settle();
    tap("btn_fight");  // the question before the fight
    settle();
    // In a battle the mode is the id of the town under attack, and at home it is MAIN_MODE_HOME.
    ASSERT_EQ(mainScene().m_mode, townId);
}

void WorldTest::awaitResult() {
    if (!playUntil([] { return topDialog<WinDialog>(); }, 120)) throw std::runtime_error("the battle does not end");
    settle();
}

void WorldTest::returnToMap() {
    tap("btn_return");
    settle();
    ASSERT_TRUE(runningScene<WorldMapScene>());
}

void WorldTest::goHome() {
    tap("btn_back");
    settle();
    EXPECT_EQ(mainScene().m_mode, MAIN_MODE_HOME);
    EXPECT_EQ(stage().sceneCount(), 1);
    expectModelMatchesServer();
}
