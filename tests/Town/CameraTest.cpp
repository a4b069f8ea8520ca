/*
 * Drives the town view with drags, pinches, wheel notches, window resizes and game events, then
 * checks its position and scale. The fixture opens a town in its constructor, so a test body
 * starts from the opening view. Input takes effect as the tests play time forward, so positions
 * are read after a gesture has had time to settle. A second fixture adds a building to the same
 * setup, to check which game events may move the view.
 */
#include "Dialogs/Buildings/DialogBaseUpgraded.h"
#include "server/rules/Progress.h"
#include "tests/Town/TownTest.h"

using namespace engine;

namespace {

class CameraTest : public TownTest {
protected:
    static constexpr Vec2 MIDDLE{568, 320};

    explicit CameraTest(const Prepare& prepare = {}) { openTown(prepare); }

    // Compares both rectangles in world coordinates with y pointing up. An edge of the map may
    // fall short by 0.01, which absorbs float rounding.
    bool coversScreen() {
        const Rect map = town().worldBounds(), screen = stage().visibleRect();
        constexpr float SLACK = 0.01f;
        return map.left() <= screen.left() + SLACK && map.right() >= screen.right() - SLACK &&
               map.bottom() <= screen.bottom() + SLACK && map.top() >= screen.top() - SLACK;
    }
    // Take mapPoint with toLocal before the gesture. Converting it back with the current transform
    // then gives how far that spot has slid from screenPoint.
    float missBetween(Vec2 mapPoint, Vec2 screenPoint) { return town().toWorld(mapPoint).distanceTo(screenPoint); }
};

TEST_F(CameraTest, OpensOnTheBaseAndPansOnlyBeyondATap) {
    BuildingBase& base = building(BuildingType::Base);
    EXPECT_EQ(town().scale(), 1);
    EXPECT_NEAR(town().getBuildNode()->toWorld(MapData::cellPoint(base.getMapIndex() + Vec2(4, 4))).distanceTo(MIDDLE),
                0, 0.5);

    const Vec2 opening = town().position(), foot = footOf(base);
    drag(foot, foot + Vec2(200, 0), FRAME);
    EXPECT_NEAR(town().position().x - opening.x, 200, 0.1);
    EXPECT_EQ(town().m_selectedBuilding, nullptr);

    const Vec2 panned = town().position();
    // The foot is looked up again because the map has moved by 200. A 9-unit drag still counts as
    // a tap: it selects the base and moves nothing.
    drag(footOf(base), footOf(base) + Vec2(9, 0));
    EXPECT_EQ(town().position(), panned);
    EXPECT_EQ(town().m_selectedBuilding, &base);
}

TEST_F(CameraTest, APinchZoomsAboutTheMiddleAndTheWheelAboutThePointer) {
    Vec2 held = town().toLocal(MIDDLE);
    // The pinch is centred away from MIDDLE, so a zoom about the fingers would fail. From scale 1
    // it ends at 0.8 * 0.8 = 0.64.
    input().pinch({300, 300}, 0.8f);
    play(1);
    EXPECT_NEAR(town().scale(), 0.64, 0.001);
    EXPECT_LT(missBetween(held, MIDDLE), 0.5);

    const Vec2 pointer{400, 250};
    held = town().toLocal(pointer);
    input().wheel(pointer, 1);
    // No time passes between the notches. Both must count, giving about 0.832; one alone would
    // give about 0.730.
    input().wheel(pointer, 1);
    play(0.2f);
    EXPECT_NEAR(town().scale(), 0.64 * 1.14 * 1.14, 0.001) << "notches in quick succession add up";
    EXPECT_LT(missBetween(held, pointer), 0.5);

    input().wheel(pointer, 30);
    play(0.2f);
    EXPECT_EQ(town().scale(), 1);
}

TEST_F(CameraTest, NoEdgeOfTheMapEverShows) {
    for (const Size window : {Size(1024, 768), Size(1260, 540), Size(600, 900), Size(1136, 640)}) {
        for (const Vec2 corner : {Vec2(9000, 9000), Vec2(-9000, -9000)}) {
            // Zooming right out leaves the map the least to spare, and 9000 is far more than it
            // can pan.
            input().wheel(MIDDLE, -30);
            play(0.3f);
            drag(MIDDLE, MIDDLE + corner);
            EXPECT_TRUE(coversScreen());
            resizeWindow(static_cast<int>(window.width), static_cast<int>(window.height));
            EXPECT_TRUE(coversScreen()) << window.width;
        }
    }
    // The smallest scale depends on the window, so 1136 by 640 must stay last in the list. Its
    // second corner zooms out with that size already set.
    EXPECT_NEAR(town().scale(), 1236.0 / 3584, 0.001);
}

TEST_F(CameraTest, ShakesComeToRestWhereTheyBegan) {
    const Vec2 before = town().position();
    hx::raise(nullptr, EVT_ROLE_DEATH, 7);
    ASSERT_TRUE(playUntil([&] { return town().position() != before; }, 0.5f));
    // The second shake starts while the first has the view displaced. Taking that displaced
    // position as its resting place would leave the view off for good.
    town().shock();
    play(1.1f);
    EXPECT_EQ(town().position(), before);
}

TEST_F(CameraTest, FindsABuildingToUpgradeOrSaysThatThereIsNone) {
    EventLog none{EVT_NO_UPGRADABLE};
    hx::raise(nullptr, EVT_SHOW_UPGRADABLE);
    EXPECT_EQ(none.events.size(), 1u);

    // A building that stays selected would keep its title and bar in sight, over whatever the view comes to.
    data().m_stdData.m_level = 10;
    select(building(BuildingType::Storehouse));
    drag(MIDDLE, {100, 100});
    hx::raise(nullptr, EVT_SHOW_UPGRADABLE);
    play(0.6f);
    EXPECT_LT(screenPointOf(building(BuildingType::Base)).distanceTo(MIDDLE), 1);
    EXPECT_FALSE(town().m_selectedBuilding);
}

class CameraBesideTheRadio : public CameraTest {
protected:
    // The building goes in through prepare because the base constructor already opens the town,
    // before this body runs.
    CameraBesideTheRadio()
        : CameraTest([](server::Player& player) { test::haveBuilding(player, BuildingType::Broadcast); }) {}
};

// A level-up notice put away otherwise than by "Let's see" leaves the view where the player has put it, also while a
// building just placed is being built. (A broadcast takes it to the gate, where its visitors come.)
TEST_F(CameraBesideTheRadio, StaysPutThroughWhatTheGameDoesUnasked) {
    // Reads the level at each call, so it works again after a level-up. A failed ASSERT leaves
    // only the lambda, not the test.
    const auto levelUp = [&] {
        serverDoes([](server::Request& request) {
            server::giveExp(request, request.tables().getLevelUpNeedExp(request.player().level));
        });
        ASSERT_TRUE(topDialog<DialogBaseUpgraded>());
        play(0.5f);
        releaseEscape(app);
        settle();
        EXPECT_FALSE(topDialog<DialogBaseUpgraded>());
    };
    const auto buildAHouse = [&] {
        startPlacing(BuildingType::House);
        tap("ui_b_yes.png");
        play(0.5f);
        ASSERT_TRUE(town().m_selectedBuilding && town().m_selectedBuilding->isUnderConstruction());
    };
    const auto selectTheRadio = [&] { select(building(BuildingType::Broadcast)); };
    // What comes first, with the view anywhere, and then what must leave the view where the player has put it.
    const std::tuple<const char*, std::function<void()>, std::function<void()>> cases[] = {
        {"a level-up notice put away with Esc", selectTheRadio, levelUp},
        {"a level-up notice put away with Esc while a building is being built", buildAHouse, levelUp},
    };
    for (const auto& [what, before, doIt] : cases) {
        SCOPED_TRACE(what);
        before();
        // The drag comes after the preparation, which may itself move the view, and the second of
        // play lets it settle before the position is noted.
        drag(MIDDLE + Vec2(200, 100), {300, 200});
        play(1);
        const Vec2 view = town().position();
        doIt();
        play(1);
        EXPECT_EQ(town().position(), view);
        town().doSelectedBuilding(nullptr);
    }

    const Vec2 view = town().position();
    serverDoes([](server::Request& request) {
        server::giveExp(request, request.tables().getLevelUpNeedExp(request.player().level));
    });
    play(0.5f);
    // The counterpart to the cases above: the same notice, closed by its button, must move the
    // view.
    press({topDialog<DialogBaseUpgraded>(), "btn_ok"});
    play(1);
    EXPECT_GT(town().position().distanceTo(view), 1) << "\"Let's see\" shows a building";
}

}  // namespace
