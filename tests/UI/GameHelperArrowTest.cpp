/*
 * Checks that the overlay blocks taps around one widget, follows that widget when it moves, and
 * leaves the scene once it is tapped.
 */
#include "UI/GameHelperArrow.h"

#include "tests/support/Ui.h"

using namespace engine;

namespace {

using HelperArrow = UiTest;

TEST_F(HelperArrow, LeavesOnlyItsTargetLitAndTouchableUntilThatIsTapped) {
    stage().setFrameSize({1024, 768});
    int groundTaps = 0, targetTaps = 0;
    auto* ground = make<Panel>();
    ground->setSize(stage().designSize());
    ground->setFill(WHITE);
    ground->onTap([&] { ++groundTaps; });
    scene().addChild(ground);

    // Half scale shows the 200 x 100 target as 100 x 50; a hole of unscaled size would let the
    // taps at x 505 and y 255 through.
    auto* halved = make<Node>();
    halved->setScale(0.5f);
    ground->addChild(halved);
    auto* target = make<Panel>();
    target->setSize({200, 100});
    target->onTap([&] { ++targetTaps; });
    halved->addChild(target);

    GameHelperArrow* overlay = GameHelperArrow::getInstance();
    overlay->show(target);
    // Showing the same target again must not add a second set of children.
    overlay->show(target);
    halved->setPosition({400, 200});  // the hole follows, to 400..500 x 200..250
    step();
    EXPECT_EQ(overlay->children().size(), 5u);
    // The arrow's origin lands midway along the hole, 2 past its edge at y 250.
    const Vec2 tip = overlay->childByName("gamehelper_arrow")->toWorld({});
    EXPECT_NEAR(tip.x, 450, 0.01);
    EXPECT_NEAR(tip.y, 252, 0.01);

    // Each point lies 5 beyond a different edge.
    for (const Vec2 outside : {Vec2{395, 225}, Vec2{505, 225}, Vec2{410, 255}, Vec2{450, 195}}) tapAt(outside);
    EXPECT_EQ(groundTaps + targetTaps, 0);
    EXPECT_TRUE(overlay->isRunning());

    tapAt({495, 245});
    EXPECT_EQ(targetTaps, 1);
    EXPECT_EQ(overlay->parent(), nullptr);
}

}  // namespace
