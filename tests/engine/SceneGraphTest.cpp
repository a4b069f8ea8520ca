/*
 * Drives a live stage step by step and checks what nodes, timers, actions, touches, keys and scene
 * switches do, mostly by the order in which callbacks write to one shared trace. The scenes and
 * touchable nodes that the fixture makes write their names there, and a test compares the whole
 * trace with what it expects. takeTrace() empties it between phases, so that the next check sees
 * only what came later. A scene switch takes effect in a step, so a test must step before it
 * looks.
 */
#include "engine/action/Actions.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/Input.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using Trace = std::vector<std::string>;

class TracedScene : public Scene {
public:
    // The trace is borrowed and must outlive the scene, which still writes to it in onExit().
    bool init(std::string name, Trace* trace) {
        setName(std::move(name));
        m_trace = trace;
        return true;
    }
    // The note comes before the base call, so whatever the base call sets off is traced after it.
    void onEnter() override { note("enter"), Scene::onEnter(); }
    void onEnterFinished() override { note("ready"), Scene::onEnterFinished(); }
    void onExit() override { note("exit"), Scene::onExit(); }

private:
    void note(const std::string& what) { m_trace->push_back(name() + " " + what); }
    Trace* m_trace = nullptr;
};

class SceneGraphTest : public EngineTest {
protected:
    // This body runs before the trace member is destroyed. Scenes and listeners left on the stage
    // point to that trace and may write to it as they go.
    ~SceneGraphTest() override { stage().clear(); }

    // Without a parent the node goes into the current scene.
    Node* addNode(Node* parent = nullptr, int z = 0) {
        auto* node = make<Node>();
        (parent ? parent : &scene())->addChild(node, z);
        return node;
    }
    Node* addTouchable(const std::string& name, bool swallows, Node* parent = nullptr, int z = 0) {
        Node* node = addNode(parent, z);
        // The comma writes the trace and then returns true, which takes the touch, so the node
        // later hears of its end or cancellation. The name is captured by value because the
        // listeners outlive this call.
        node->listeners().touch = {.began = [=, this](const Touch&) { return trace.push_back(name), true; },
                                   .ended = [=, this](const Touch&) { trace.push_back(name + " up"); },
                                   .cancelled = [=, this](const Touch&) { trace.push_back(name + " cancelled"); },
                                   .swallows = swallows};
        return node;
    }
    Scene* traced(const std::string& name) { return make<TracedScene>(name, &trace); }
    Trace takeTrace() { return std::exchange(trace, {}); }

    Trace trace;
};

TEST_F(SceneGraphTest, TransformsComposeAndHitTestsRespectClipping) {
    Node* parent = addNode();
    parent->setSize({100, 50});
    parent->setAnchor(CENTER);
    parent->setPosition({300, 200});
    parent->setScale(2);
    parent->setRotation(90);
    Node* child = addNode(parent);
    child->setSize({40, 10});
    child->setPosition({80, 25});

    // The child's origin lies 80 - 50 = 30 to the right of the parent's centre. Doubled that is
    // 60, and turned clockwise it points down, from (300, 200) to (300, 140).
    EXPECT_LT(child->toWorld({0, 0}).distanceTo({300, 140}), 1e-3);  // clockwise: the parent's right points down
    EXPECT_LT(child->toLocal({320, 60}).distanceTo({40, 10}), 1e-3);
    EXPECT_TRUE(child->containsPoint({310, 70}));
    parent->setClipping(true);
    // The point is (115, 30) in the parent, beyond its width of 100, though it is (35, 5) in the
    // child and so inside that. The next point, (310, 130), is (85, 30) in the parent and (5, 5)
    // in the child, inside both.
    EXPECT_FALSE(child->containsPoint({310, 70}));
    EXPECT_TRUE(child->containsPoint({310, 130}));
    // A scale of 0 has no inverse, so not even the spot to which the parent shrinks may count as a
    // hit.
    parent->setScale(0);
    EXPECT_FALSE(child->containsPoint({300, 200}));
}

TEST_F(SceneGraphTest, ACallbackMayRemoveItsOwnParent) {
    const std::function<void(Node*, std::function<void()>)> ways[] = {
        [](Node* node, auto body) { node->schedule("key", 0, [body](float) { body(); }); },
        [](Node* node, auto body) {
            // Two calls in a repeated sequence: after the first has removed the node, neither the
            // second nor another round may run.
            node->run(act::repeat(act::sequence({act::call(body), act::call(body)})));
        },
        [](Node* node, auto body) { node->listeners().touch.began = [body](const Touch&) { return body(), true; }; },
    };
    // The scene is brought up and stepped before the first count, so that whatever this creates is
    // not mistaken for a leak.
    scene();
    step();
    for (const auto& way : ways) {
        const auto before = Ref::liveCount();
        int calls = 0;
        Node* node = addNode(addNode());
        // The node is used after its parent is removed, so it has to stay alive until its own
        // callback returns.
        way(node, [&calls, node] {
            node->parent()->removeFromParent();
            node->setTag(++calls);
        });
        // The tap sets off the touch listener, the step the timer and the action. One call in all
        // and the old object count show that the node neither ran again nor stayed alive.
        tapAt({1, 1});
        step();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(Ref::liveCount(), before);
    }
}

TEST_F(SceneGraphTest, TimersCanRescheduleAndCancelEachOther) {
    Node* node = addNode();
    int seconds = 0, chain = 0;
    node->schedule("second", 1, [&](float) { ++seconds; });
    // The function captures itself by reference, so it must live as long as the timer can fire. It
    // runs at about 0.5, 1 and 1.5 seconds, and the third run schedules no more.
    std::function<void(float)> again = [&](float) {
        if (++chain < 3) node->scheduleOnce("once", 0.5f, again);
    };
    node->scheduleOnce("once", 0.5f, again);
    // It cancels a timer that is due later in the same step, and then itself while it is running.
    node->schedule("first", 0, [&](float) { node->unschedule("victim"), node->unschedule("first"); });
    node->schedule("victim", 0, [](float) { FAIL(); });
    play(10);
    EXPECT_EQ(seconds, 10);
    EXPECT_EQ(chain, 3);

    const RefPtr<Node> kept = node;
    // Detaching keeps the timers but stops their time: the 5 seconds outside the scene do not
    // count, so 10 + 1 = 11. removeFromParent() below drops them for good. The RefPtr keeps the
    // node alive while no parent holds it.
    node->detach();
    play(5);
    scene().addChild(node);
    play(1);
    EXPECT_EQ(seconds, 11);
    node->removeFromParent();
    EXPECT_FALSE(node->isScheduled("second"));
}

TEST_F(SceneGraphTest, SettlingSeesWhatTheStepsCallbacksAndActionsDid) {
    Node* node = addNode();
    node->run(act::moveBy(1, {60, 0}));
    node->schedule("late", 0, [node](float) { node->setName("renamed"); });
    Trace seen;
    int owner = 0, other = 0;
    // The addresses serve as keys for stopping later. The callback runs after the step's actions
    // and timers: half of the 60 is done and the name is already changed, hence "renamed at 30".
    stage().settleEachStep(&owner, [&] {
        seen.push_back(fmt::format("{} at {}", node->name(), node->position().x));
        stage().stopSettling(&other);  // it stops another that would come after it in this step
    });
    stage().settleEachStep(&other, [] { FAIL(); });
    step(0.5f);
    stage().stopSettling(&owner);
    step(0.5f);
    EXPECT_THAT(seen, ElementsAre("renamed at 30"));
}

TEST_F(SceneGraphTest, SequencesCarryTimeOverAndReversesUndo) {
    Node* node = addNode();
    Action* there = act::sequence({act::moveBy(1, {100, 0})->eased(ease::bounceInOut), act::scaleBy(1, {2, 4})});
    const RefPtr<Action> trip = node->run(act::sequence({there, act::moveBy(1, {0, 10}), there->reversed()}));
    // One step covers several actions. The first sequence takes 2 seconds, and the 0.5 left over
    // carries into the next move, which is then half done at y = 5.
    step(2.5f);
    EXPECT_EQ(node->position(), Vec2(100, 5));
    EXPECT_EQ(node->scaleXY(), Vec2(2, 4));
    // The remaining 0.5 seconds finish the move to y = 10, and the 2 seconds of the reversed
    // sequence undo scale and x but not y. The RefPtr lets the action be asked after it has ended.
    play(2.5f);
    EXPECT_TRUE(trip->isDone());
    EXPECT_LT(node->position().distanceTo({0, 10}), 1e-3);
    EXPECT_LT(node->scaleXY().distanceTo({1, 1}), 1e-3);

    node->run(act::fadeOut(1)->tagged(7));
    play(0.5f);
    // Stopping leaves the opacity where the fade had brought it, at half of 255, and does not jump
    // to the end.
    node->stopActionByTag(7);
    play(1);
    EXPECT_NEAR(node->opacity(), 127, 1);
}

TEST(Easing, EveryCurveRunsFromZeroToOneWithoutAJump) {
    for (const Easing& curve : {Easing(ease::sineInOut), Easing(ease::backOut), Easing(ease::bounceOut),
                                Easing(ease::bounceInOut), ease::powerOut(3), ease::elasticOut()}) {
        EXPECT_NEAR(curve(0), 0, 1e-3);
        EXPECT_NEAR(curve(1), 1, 1e-2);
        // Neighbouring samples lie 0.001 apart, so the bound of 0.02 allows a slope of up to 20
        // and still catches a break in the curve.
        for (int i = 0; i < 1000; ++i) ASSERT_NEAR(curve(i / 1000.f), curve((i + 1) / 1000.f), 0.02);
    }
}

TEST_F(SceneGraphTest, TouchesGoFrontToBackUntilSwallowed) {
    Node* map = addNode(nullptr, 9);
    map->listeners().touches.began = [this](auto) { trace.push_back("all at once"); };
    Node* parent = addTouchable("parent", false);
    addTouchable("behind", false, parent, -1);
    addTouchable("child", false, parent);
    addTouchable("hidden", true, nullptr, 5)->setVisible(false);
    input().press({1, 1});
    // Children with z of 0 or more come before their parent, those below 0 after it. The hidden
    // node would swallow the touch but is passed over. The listener for all touches at once comes
    // last in spite of its z of 9.
    EXPECT_THAT(takeTrace(), ElementsAre("child", "parent", "behind", "all at once"));

    parent->removeFromParent();
    input().release({1, 1});
    // The removed nodes lose the touch they had taken, so they hear that it is cancelled, and the
    // release brings no "up".
    EXPECT_THAT(takeTrace(), ElementsAre("child cancelled", "parent cancelled", "behind cancelled"));

    addTouchable("front", true, nullptr, 2);
    addTouchable("covered", true, nullptr, 1);
    tapAt({1, 1});
    // A swallowed touch reaches neither the node behind nor the listener for all touches at once.
    EXPECT_THAT(trace, ElementsAre("front", "front up"));
}

TEST_F(SceneGraphTest, AWheelTurnThatNobodyTakesIsAPinch) {
    float spread = 1;
    addNode()->listeners().touches.moved = [&](std::span<const Touch> t) {
        // Each move multiplies in the ratio of the new finger distance to the old, so spread stays
        // exactly 1 as long as no pinch arrives.
        spread *= t[0].location.distanceTo(t[1].location) / t[0].previous.distanceTo(t[1].previous);
    };
    // It takes the turn at x = 50 and refuses the one at x = 500, which then arrives as two
    // touches moving apart.
    addNode()->listeners().wheel = [](Vec2 at, float) { return at.x < 100; };
    input().wheel({50, 50}, 1);
    EXPECT_EQ(spread, 1);
    input().wheel({500, 50}, 1);
    EXPECT_GT(spread, 1.05f);
}

TEST_F(SceneGraphTest, EscGoesByRankThenFrontToBackAndIsTheBackKeyWhenNobodyTakesIt) {
    const auto listen = [this](const std::string& name, int rank, int z, bool takes) {
        Node* node = addNode(nullptr, z);
        node->listeners().escapeKey = [=, this] { return trace.push_back(name), takes; };
        node->listeners().keyRank = rank;
        return node;
    };
    scene().listeners().backKey = [this] { trace.push_back("back"); };
    listen("guide", 1, 9, false);
    Node* map = listen("map", 2, 0, true);
    listen("behind", 0, 1, false);
    Node* front = listen("front", 0, 5, true);
    input().escapeKey();
    EXPECT_THAT(takeTrace(), ElementsAre("front"));

    front->removeFromParent();
    input().escapeKey();
    // The lower rank goes first whatever the z: "behind" with rank 0 and z 1 comes before "guide"
    // with rank 1 and z 9. A listener that returns false passes the key on, and "map" ends the
    // round.
    EXPECT_THAT(takeTrace(), ElementsAre("behind", "guide", "map"));

    map->removeFromParent();
    input().escapeKey();
    EXPECT_THAT(takeTrace(), ElementsAre("behind", "guide", "back"));
}

TEST_F(SceneGraphTest, ScenesSwitchBetweenFrames) {
    stage().pushScene(traced("home"));
    step();
    scene().scheduleOnce("go", 0, [this](float) {
        // Both switches are asked for in the middle of a step, and only the final state counts:
        // "skipped" is replaced before it ever enters, and "asked" is traced before "home exit".
        stage().pushScene(traced("skipped"));
        stage().replaceScene(traced("map"));
        trace.push_back("asked");
    });
    step();
    stage().popScene();
    // The second pop finds "home" as the last scene and leaves it in place.
    stage().popScene();
    step();
    EXPECT_THAT(trace, ElementsAre("home enter", "home ready", "asked", "home exit", "map enter", "map ready",
                                   "map exit", "home enter", "home ready"));
}

TEST_F(SceneGraphTest, ATransitionRunsBothScenesAndTakesNoInput) {
    stage().pushScene(traced("old"));
    addTouchable("button", true);
    takeTrace();
    auto* transition = make<Transition>(traced("new"));
    stage().replaceScene(transition);
    step();
    tapAt({1, 1});
    // The new scene enters when the transition starts, while the old one has not left yet. The
    // button traces nothing, since the tap does not get through.
    EXPECT_THAT(takeTrace(), ElementsAre("new enter"));
    transition->finish();
    step();
    EXPECT_THAT(takeTrace(), ElementsAre("old exit", "new ready"));

    stage().replaceScene(make<Transition>(traced("unseen")));
    step();
    stage().replaceScene(traced("error"));
    step();
    // Replaced before it finishes, a transition takes both its scenes out. "unseen" has entered,
    // so it exits, but it never becomes ready.
    EXPECT_THAT(trace, ElementsAre("unseen enter", "new exit", "unseen exit", "error enter", "error ready"));
    EXPECT_EQ(stage().sceneCount(), 1);
}

}  // namespace
