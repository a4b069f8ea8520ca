#include <thread>

#include "engine/core/Scheduler.h"
#include "engine/render/Display.h"
#include "engine/scene/Node.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

struct Probe : Node {
    void draw(Canvas&, const Transform&, Color) override { ++draws; }
    int draws = 0;
};

class MainLoopTest : public EngineTest {
protected:
    MainLoopTest() {
        scene().addChild(probe);
        scheduler().schedule(this, "count", 0, [this](float dt) { ++steps, stepped += dt; });
    }
    ~MainLoopTest() override {
        scheduler().unscheduleAll(this);
        stage().clear();
    }

    /// The frames that the loop drew of the next `count`, which it ran as the window's clock would.
    std::vector<bool> run(int count) {
        std::vector<bool> drawn;
        for (int i = 0; i < count; ++i, ++m_frame) drawn.push_back(runFrame(pump, FRAME, m_frame * double{FRAME}));
        return drawn;
    }
    static long countOf(const std::vector<bool>& drawn) { return std::ranges::count(drawn, true); }

    struct : Application {
        bool onStart() override { return true; }
        void onBackground() override { stage().setPaused(true); }
        void onForeground() override { stage().setPaused(false); }
    } application;
    EventPump pump{application};
    Probe* probe = make<Probe>();
    int steps = 0;
    double stepped = 0;  // seconds

private:
    long m_frame = 0;
};

// Nothing of the time between two drawings is seen, and it is stepped at once before the second.
TEST_F(MainLoopTest, BehindAnotherWindowItStepsAndDrawsFourFramesASecond) {
    EXPECT_EQ(countOf(run(60)), 60);
    EXPECT_EQ(steps, 60);
    sendWindowEvent(WindowEvent::FocusLost);
    const std::vector<bool> unwatched = run(120);
    EXPECT_EQ(countOf(unwatched), 8);
    EXPECT_EQ(steps, 60 + 8);
    EXPECT_NEAR(stepped, 180 * double{FRAME}, 1e-4) << "all of the time is stepped";
    EXPECT_EQ(probe->draws, 60 + 8);
    // Evenly: a quarter of a second apart.
    for (int i = 0; i < 120; ++i) EXPECT_EQ(unwatched[i], i % 15 == 14) << i;

    // An uncovered part is drawn at once, with the time since the last drawing.
    run(5);
    sendWindowEvent(WindowEvent::Exposed);
    EXPECT_EQ(run(2), (std::vector{true, false}));
    EXPECT_NEAR(stepped, 186 * double{FRAME}, 1e-4);

    // Minimised, nothing is stepped or drawn.
    sendWindowEvent(WindowEvent::Minimised);
    const int before = steps;
    EXPECT_EQ(countOf(run(60)), 0);
    EXPECT_EQ(steps, before);
}

// A window manager may map a minimised window again, as when another start asks for it, and say only that it is shown.
TEST_F(MainLoopTest, AMinimisedWindowComesBackWhenItIsShownAgainOrAskedToTheFront) {
    sendWindowEvent(WindowEvent::Minimised);
    run(10);
    const int before = steps;
    std::thread([] { display().askToComeToFront(); }).join();
    run(10);
    EXPECT_THAT(logged("brought to the front"), testing::SizeIs(1));
    EXPECT_EQ(steps, before);
    sendWindowEvent(WindowEvent::Shown);
    EXPECT_EQ(countOf(run(10)), 10);
    EXPECT_EQ(steps, before + 10);
}

// Whatever shows that someone looks again brings every frame back in the frame in which it comes.
TEST_F(MainLoopTest, TheFullRateComesBackInTheFrameOfTheFocusThePointerOrAKey) {
    const std::pair<const char*, std::function<void()>> signs[] = {
        {"focus", [] { sendWindowEvent(WindowEvent::FocusGained); }},
        {"pointer over the window", [] { sendWindowEvent(WindowEvent::PointerEntered); }},
        {"pointer moved", [] { sendWindowEvent(WindowEvent::PointerMoved); }},
        {"key", [] { sendWindowEvent(WindowEvent::Key); }},
    };
    for (const auto& [sign, give] : signs) {
        SCOPED_TRACE(sign);
        sendWindowEvent(WindowEvent::FocusLost);
        sendWindowEvent(WindowEvent::PointerLeft);
        run(20);
        ASSERT_EQ(countOf(run(5)), 0);
        give();
        EXPECT_EQ(countOf(run(30)), 30);
    }
    // The pointer that leaves a window without the focus takes the full rate with it.
    sendWindowEvent(WindowEvent::FocusLost);
    sendWindowEvent(WindowEvent::PointerEntered);
    EXPECT_EQ(countOf(run(30)), 30);
    sendWindowEvent(WindowEvent::PointerLeft);
    EXPECT_LE(countOf(run(30)), 2);
}

}  // namespace
