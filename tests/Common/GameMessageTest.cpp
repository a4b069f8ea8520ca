/*
 * Drives the GameMessage layer with simulated time and checks which toasts stand on screen, where,
 * and for how long. A toast lives a little under six seconds, so the tests step to just before and
 * just after that limit. The layer is one shared object that follows the running scene and keeps
 * its lines ordered from oldest to newest, with the newest at the bottom. Besides plain toasts it
 * carries waiting lines with their answers, alerts of the server and messages handed over from
 * other threads.
 */
#include "Common/GameMessage.h"

#include "Common/LStrings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/Ui.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Toasts : public UiTest {
protected:
    Toasts() { scene(); }
    // The layer is shared by the whole program. Unless it is freed here, the lines of one test
    // would still stand in the next.
    ~Toasts() override { GameMessage::freeInstance(); }

    // The texts on screen, oldest first.
    static std::vector<std::string> texts() {
        std::vector<std::string> texts;
        for (engine::Text* line : GameMessage::getInstance()->lines()) texts.push_back(line->text());
        return texts;
    }
};

TEST_F(Toasts, ClimbAndLeaveInTheOrderTheyCame) {
    scene().addChild(engine::make<engine::ColorLayer>(engine::Color::rgb(0x7FA650)));
    // The second colour covers half the width, so the saved picture shows the toasts on a dark and
    // on a light ground.
    scene().addChild(engine::make<engine::ColorLayer>(engine::Color::rgb(0xF2E3C2), engine::Size{568, 640}));
    toast("first");
    play(1);
    toast("仓库已满。");
    toast("You do not have enough diamonds.");
    play(0.5f);
    savePicture("toasts");
    // A reference to the live list, so the size checks further down see lines leave without asking
    // again.
    const auto& lines = GameMessage::getInstance()->lines();
    ASSERT_EQ(lines.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // The newest line stands at 370 and each older one 45 higher: 460, 415 and 370 from first
        // to last.
        EXPECT_NEAR(lines[i]->worldBounds().bottom(), 370 + 45 * (2 - i), 0.01);
        EXPECT_NEAR(lines[i]->worldBounds().center().x, 568, 0.01);
        EXPECT_EQ(lines[i]->opacity(), 255);
    }
    EXPECT_THAT(sounds, testing::AllOf(testing::SizeIs(3), testing::Each("ogg/message.ogg")));

    // The first line is now 5.7 s old and still there. The next 0.2 s take it to 5.9 s and past
    // its end, while the others, a second younger, remain.
    play(4.2f);
    EXPECT_EQ(lines.size(), 3u);
    play(0.2f);
    EXPECT_THAT(texts(), ElementsAre("仓库已满。", "You do not have enough diamonds."));
    play(1);
    // The plates must go along with their lines, so no child may be left at all.
    EXPECT_THAT(GameMessage::getInstance()->children(), IsEmpty());
}

TEST_F(Toasts, EachHidesWhatIsUnderItOnAPlateOfItsOwn) {
    scene().addChild(engine::make<engine::ColorLayer>(engine::Color::rgb(0xF2E3C2)));
    // Dialog words placed right where the two toasts will stand, so that a toast without cover
    // would run into them.
    for (const auto& [text, y] : {std::pair{"House (level 1)", 382.f}, {"Produces food for the town.", 428.f}}) {
        auto* under = engine::make<engine::Text>(text, 24.f, engine::Color::rgb(0x60350C));
        under->setPosition({568, y});
        scene().addChild(under);
    }
    float played = 0;
    toast("Radio Station is built!");
    toast("Crop Plot is built!");
    // Popping in, standing, and fading: the plate carries its words, and is never seen without them.
    for (const float at : {0.1f, 0.35f, 1.f, 5.4f, 5.5f, 5.6f, 5.7f}) {
        // The times are counted from the start, but play takes a step: from 0.1 to 0.35 it plays
        // 0.25 s.
        play(at - std::exchange(played, at));
        EXPECT_THAT(layoutFaults(), IsEmpty()) << "at " << at << " s";
        std::vector<engine::Rect> plates;
        for (engine::Node* child : GameMessage::getInstance()->children()) {
            const auto* plate = dynamic_cast<engine::Image*>(child);
            if (plate && plate->name() == "toast_plate" && plate->frame()) plates.push_back(plate->worldBounds());
        }
        ASSERT_EQ(plates.size(), 2u) << "at " << at << " s";
        EXPECT_FALSE(plates[0].overlaps(plates[1])) << "at " << at << " s";
        for (engine::Text* line : GameMessage::getInstance()->lines()) {
            // The drawn text in world coordinates, taken by two opposite corners. Both must lie in
            // the same plate, and in exactly one, or the words would hang over its edge or sit on
            // a neighbour's.
            const engine::Rect text = line->toWorldTransform().bounds(line->textRect());
            const engine::Vec2 corner = text.origin + engine::Vec2(text.size.width, text.size.height);
            EXPECT_EQ(std::ranges::count_if(
                          plates, [&](const auto& p) { return p.contains(text.origin) && p.contains(corner); }),
                      1)
                << line->text() << " at " << at << " s";
        }
        if (at == 1.f) savePicture("toasts_over_a_dialog");
    }
}

TEST_F(Toasts, ATextOnScreenIsShownOnceAndStaysForItsLastTelling) {
    toast("full");
    play(3);
    toast("short");
    toast("full");
    toast("full");
    // Telling "full" again moves it behind "short" rather than adding a line, and the third
    // telling changes nothing more.
    EXPECT_THAT(texts(), ElementsAre("short", "full"));
    play(2.9f);  // past the end of the first telling
    EXPECT_THAT(texts(), ElementsAre("short", "full"));
    // At 5.9 s after the first telling the line is only 2.9 s into its last one, and it holds the
    // lowest place as the newest.
    EXPECT_NEAR(GameMessage::getInstance()->lines().back()->worldBounds().bottom(), 370, 0.01);
    play(3);
    EXPECT_THAT(texts(), IsEmpty());

}

// "Binding this device..." and its answer are one line, at the waiting line's place; a second press's "Still waiting"
// is that line too. An answer that nobody waits for is a line of its own, and an empty one ends the wait alone.
TEST_F(Toasts, AnAnswerTakesThePlaceOfItsRequestsWaitingLine) {
    auto* layer = GameMessage::getInstance();
    layer->showWaiting("binding", "Binding this device...");
    play(1);
    toast("Your name has been changed.");
    layer->showWaiting("binding", "Still waiting for an answer...");
    play(1);
    // The second waiting text replaces the first under the same name and moves the line to the
    // newest place, behind the toast that came in between.
    EXPECT_THAT(texts(), ElementsAre("Your name has been changed.", "Still waiting for an answer..."));
    const engine::Text* waiting = layer->lines().back();
    const float foot = waiting->worldBounds().bottom();

    layer->answer("binding", "This device is now bound.");
    EXPECT_THAT(texts(), ElementsAre("Your name has been changed.", "This device is now bound."));
    // The same text object carries the answer. A new one would pop in again and could shift the
    // stack.
    EXPECT_EQ(layer->lines().back(), waiting);
    play(0.2f);
    EXPECT_NEAR(waiting->worldBounds().bottom(), foot, 0.01);
    EXPECT_THAT(layoutFaults(), IsEmpty());
    const auto* plate = dynamic_cast<engine::Image*>(waiting->parent());
    ASSERT_TRUE(plate);
    EXPECT_TRUE(plate->worldBounds().contains(waiting->worldBounds().origin));
    // The answer has another width than the words before it, so the plate must have been fitted
    // anew; the right end is checked as well as the left.
    EXPECT_TRUE(plate->worldBounds().contains(waiting->worldBounds().origin + engine::Vec2(waiting->size().width, 0)));
    // Five seconds after the answer and seven after the waiting line was last shown: the lifetime
    // starts again with the answer, while the toast from second 1 has gone.
    play(4.8f);  // the answer stays for its own time
    EXPECT_THAT(texts(), ElementsAre("This device is now bound."));
    play(1);
    EXPECT_THAT(texts(), IsEmpty());

    // The first answer has ended the wait, so this one finds no line to take over.
    layer->answer("binding", "Could not bind this device (code 7).");
    EXPECT_THAT(texts(), ElementsAre("Could not bind this device (code 7)."));
    layer->showWaiting("battle", "Taking stock...");
    layer->answer("battle", "");
    EXPECT_THAT(texts(), ElementsAre("Could not bind this device (code 7)."));
}

TEST_F(Toasts, StayBehindWithTheirSceneAndTheLayerFollows) {
    // Both ways of changing the scene are run through the same steps by a pointer to the member
    // function.
    for (const auto change : {&engine::Stage::pushScene, &engine::Stage::replaceScene}) {
        toast("old");
        (engine::stage().*change)(engine::make<engine::Scene>());
        play(0.1f);
        toast("new");
        // The old line stays with the scene it was told in, so only the new one counts here.
        EXPECT_THAT(texts(), ElementsAre("new"));
        EXPECT_EQ(GameMessage::getInstance()->parent(), &scene());
        play(6);
        EXPECT_THAT(texts(), IsEmpty());
    }

    auto* next = engine::make<engine::Scene>();
    auto* transition = engine::make<engine::Transition>(next);
    engine::stage().replaceScene(transition);
    // The transition has to be under way before the toast is told, as the case is about a toast
    // that comes between two scenes.
    step();
    toast("told as the scenes change");
    transition->finish();
    play(1);
    EXPECT_THAT(texts(), ElementsAre("told as the scenes change"));
    // The layer must end up in the scene that stays. Left in the transition, it would vanish
    // together with it.
    EXPECT_EQ(GameMessage::getInstance()->parent(), next);
}

// A line that gives way leaves no gap, and the oldest give way before they climb out of the window, where their plates
// would stand with the words cut off.
TEST_F(Toasts, TheStackHasNoGapsAndStaysInTheWindow) {
    for (const char* text : {"one", "two", "three"}) toast(text);
    toast("two");
    play(0.3f);
    // The repeated "two" leaves the middle, and "three" moves up into its place.
    EXPECT_THAT(texts(), ElementsAre("one", "three", "two"));
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(GameMessage::getInstance()->lines()[i]->worldBounds().bottom(), 370 + 45 * (2 - i), 0.01);

    for (int i = 0; i < 12; ++i) toast("line " + std::to_string(i));
    play(0.3f);
    // Fifteen lines were told in all, and five are left.
    EXPECT_EQ(texts().size(), 5u);
    EXPECT_EQ(texts().back(), "line 11");
    for (const engine::Text* line : GameMessage::getInstance()->lines())
        EXPECT_LE(line->parent()->worldBounds().top(), engine::stage().visibleRect().top()) << line->text();
    EXPECT_THAT(layoutFaults(), IsEmpty());
}

// Where words fill the window, the line stands on them, but off an edge that a teller names: a frame it would look
// dropped across.
TEST_F(Toasts, OnWordsThatLeaveNoRoomStillKeepOffTheEdges) {
    const engine::Rect window = engine::stage().visibleRect();
    const engine::Vec2 middle = window.center() + engine::Vec2{0, 50};
    // A square of 40 by 40 around the point where it is in the way of the toast.
    const engine::Rect edge{middle - engine::Vec2{20, 20}, {40, 40}};
    // A provider is asked for its areas when they are needed, so it holds its rectangle by value.
    GameMessage::keepClearOf("words", [window] { return std::vector{window}; });
    GameMessage::keepClearOf("frame", [edge] { return std::vector{edge}; }, true);
    toast("Something is in the way. Drag it to a free spot.");
    play(0.5f);
    const engine::Rect plate = GameMessage::getInstance()->lines().front()->parent()->worldBounds();
    EXPECT_FALSE(plate.overlaps(edge));
    // Two opposite corners inside mean that the whole plate is inside.
    EXPECT_TRUE(window.contains(plate.origin) && window.contains({plate.right(), plate.top()}));
    // Providers are kept by name in static state. Passing null takes them out again, or they would
    // push the toasts of later tests about.
    GameMessage::keepClearOf("words", nullptr);
    GameMessage::keepClearOf("frame", nullptr);
}

TEST_F(Toasts, ALongTextStaysOnScreen) {
    toast(std::string(300, 'w'));
    play(0.5f);
    // A line is centred, so one that is too wide would stick out on the left as well.
    EXPECT_GE(GameMessage::getInstance()->lines().front()->worldBounds().left(), 0);
}

TEST_F(Toasts, ShowTheServersAlertsUntilFreed) {
    LStrings::m_stringMap = {{"S_ALERT_7", "Closed"}};
    // The layer listens for alerts only once it exists, so it must be made before the first one is
    // raised.
    GameMessage::getInstance();
    hx::raise(nullptr, EVT_SERVER_ALERT, 1, 7);
    hx::raise(nullptr, EVT_SERVER_ALERT, 1, 8);
    // The alert number picks the text S_ALERT_n; a number without a text shows its key.
    EXPECT_THAT(texts(), ElementsAre("Closed", "S_ALERT_8"));

    // This message is still queued when the layer is freed. Neither it nor a later alert may reach
    // the dead layer or bring a new one into the scene.
    GameMessage::getInstance()->showMessage_threadSafe("too late");
    GameMessage::freeInstance();
    hx::raise(nullptr, EVT_SERVER_ALERT, 1, 7);
    step();
    EXPECT_THAT(scene().children(), IsEmpty());
}

TEST_F(Toasts, FromAnotherThreadWaitForTheMainOne) {
    // The capture is evaluated here on the main thread, so the layer is not created by the other
    // one.
    std::thread([layer = GameMessage::getInstance()] {
        layer->showMessage_threadSafe("one");
        layer->showMessage_threadSafe("two");
    }).join();
    // Nothing shows until the main loop runs, even though the other thread is done; then both
    // appear in the order they were sent.
    EXPECT_THAT(texts(), IsEmpty());
    play(0.1f);
    EXPECT_THAT(texts(), ElementsAre("one", "two"));
}

}  // namespace
