#include "Common/GameCfg.h"
#include "Common/LStrings.h"
#include "Data/GameData.h"
#include "Dialogs/Framework/Dialog.h"
#include "UI/TalkManager.h"
#include "engine/core/Format.h"
#include "engine/io/Settings.h"
#include "tests/support/Ui.h"

using namespace engine;
using testing::ElementsAre;

namespace {

class Talks : public UiTest {
protected:
    Talks() {
        LStrings::setLanguage(Language::English);
        scene();
        talks.init();
    }
    ~Talks() override { GameData::freeInstance(); }

    static void trigger(int id) { hx::raise(nullptr, EVT_HELP_TALK, id); }
    bool isTalking() { return scene().childByName("helper_talk") != nullptr; }

    /// Pages through the open talk and returns its lines.
    std::vector<std::string> listen() {
        std::vector<std::string> lines;
        for (; isTalking() && lines.size() < 10; play(0.3f)) {
            lines.push_back(textOf("text_msg"));
            EXPECT_THAT(screenFaults(), testing::IsEmpty());
            tap("btn_continue");
        }
        return lines;
    }

    TalkManager& talks = *TalkManager::getInstance();
};

TEST_F(Talks, AreBlocksOfOneIdAndALaterBlockReplacesAnEarlier) {
    talks.loadList("5,0,A\r\n5,0,B\n\n6,0,C\n; a comment\nshort,line\n6,9,,C2,ignored\n5,1,D");
    EXPECT_THAT(talks.getTalk(5)->lines, ElementsAre("D"));
    EXPECT_EQ(talks.getTalk(5)->value, 1);
    EXPECT_THAT(talks.getTalk(6)->lines, ElementsAre("C", "C2"));
    EXPECT_EQ(talks.getTalk(6)->value, 0);
    EXPECT_EQ(talks.getTalk(TALK_WELCOME), nullptr);
}

TEST_F(Talks, ShowOnceOnADeviceAndTheLastCanBeHeardAgain) {
    talks.showLastTalk();
    EXPECT_FALSE(isTalking());

    trigger(TALK_MERCHANT);
    const auto heard = listen();
    EXPECT_THAT(heard, ElementsAre(LStrings::get("S_TALK_5_1"), LStrings::get("S_TALK_5_2")));
    EXPECT_THAT(sounds, ElementsAre("ogg/talk.ogg", "ogg/talk.ogg"));

    talks.init();  // as after a restart
    trigger(TALK_MERCHANT);
    trigger(TALK_LAST + 1);
    EXPECT_FALSE(isTalking());
    EXPECT_FALSE(settings().getBool(TalkManager::heardKey(TALK_LAST + 1)));
    talks.showLastTalk();
    EXPECT_EQ(listen(), heard);
}

// The help button is within reach while she talks; it does not make her say the same talk twice over.
TEST_F(Talks, AskedForAgainWhileBeingToldAreToldOnce) {
    talks.loadList("5,0,A\n5,0,B");
    trigger(5);
    play(0.5f);
    talks.showLastTalk();
    EXPECT_THAT(listen(), ElementsAre("A", "B"));
    talks.showLastTalk();
    EXPECT_THAT(listen(), ElementsAre("A", "B"));
}

TEST_F(Talks, ThatComeTogetherAreToldOneAfterTheOtherInOneBox) {
    talks.loadList("5,0,A\n5,0,B\n6,0,C");
    trigger(5);
    play(0.5f);
    tap("btn_continue");
    trigger(6);
    EXPECT_EQ(std::ranges::count(scene().children(), "helper_talk", &Node::name), 1);
    EXPECT_THAT(listen(), ElementsAre("B", "C"));
    EXPECT_FALSE(isTalking());

    trigger(5);  // heard already
    EXPECT_FALSE(isTalking());
}

// Enter turns her page as a click on her box does, but not as her box comes; the key goes no further.
TEST_F(Talks, TurnTheirPageOnEnter) {
    struct : Application {
        bool onStart() override { return true; }
        void onBackground() override {}
        void onForeground() override {}
    } app;
    int below = 0;
    auto* other = make<Node>();
    pressOnEnter(*other, [&] { return ++below, true; }, EscapeOrder::Map);
    scene().addChild(other);
    talks.loadList("1,0,First line\n1,0,Last line");
    trigger(1);
    pressKey(app, Key::Enter);  // as she comes
    EXPECT_EQ(textOf("text_msg"), "First line");
    play(0.7f);
    pressKey(app, Key::Enter);
    EXPECT_EQ(textOf("text_msg"), "Last line");
    pressKey(app, Key::Enter);
    EXPECT_EQ(below, 0);
    ASSERT_TRUE(playUntil([&] { return !isTalking(); }, 1));
    pressKey(app, Key::Enter);
    EXPECT_EQ(below, 1) << "with her gone, the key reaches what is below";
}

// A tap on her box turns her page and goes no further; one beside it reaches what lies below, and leaves her talk as
// it was; once she has said her last line, even a tap where her box was reaches it.
TEST_F(Talks, TakeOnlyTheTouchesOnTheirBox) {
    int taps = 0;
    auto* below = make<Panel>();
    below->setSize(stage().designSize());
    below->onTap([&] { ++taps; });
    scene().addChild(below);

    talks.loadList("1,0,First line\n1,0,Last line");
    trigger(1);
    play(0.7f);
    const Vec2 box = centerOf("btn_continue");
    tapAt({20, 600});
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(textOf("text_msg"), "First line");
    tapAt(box);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(textOf("text_msg"), "Last line");
    tapAt(box);  // starts the closing
    tapAt(box);
    EXPECT_EQ(taps, 2);
    EXPECT_TRUE(isTalking());
    ASSERT_TRUE(playUntil([&] { return !isTalking(); }, 1));
}

// A tap as her box comes, such as one on a button as a building finishes, was meant for what is under it.
TEST_F(Talks, LetATapAsTheyComeReachWhatIsBelow) {
    int taps = 0;
    auto* below = make<Panel>();
    below->setSize(stage().designSize());
    below->onTap([&] { ++taps; });
    scene().addChild(below);

    talks.loadList("1,0,First line\n1,0,Last line");
    trigger(1);
    play(0.1f);
    tapAt(centerOf("btn_continue"));
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(textOf("text_msg"), "First line");
    play(0.7f);
    tapAt(centerOf("btn_continue"));
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(textOf("text_msg"), "Last line");
}

TEST_F(Talks, OutlastATransition) {
    auto* transition = make<Transition>(make<Scene>());
    stage().replaceScene(transition);
    step();
    trigger(TALK_WELCOME);
    EXPECT_FALSE(transition->childByName("helper_talk")) << "she waits for the town";
    transition->finish();
    play(0.3f);
    EXPECT_TRUE(stage().runningScene()->childByName("helper_talk"));
}

// Each line in each language, whatever the town would make of it: the words of the fourth column are set aside.
TEST_F(Talks, EveryTriggerHasOneThatFitsInEachLanguage) {
    std::string everyLine;
    for (int id = TALK_WELCOME; id <= TALK_LAST; ++id) {
        ASSERT_TRUE(talks.getTalk(id)) << "talk " << id;
        for (const std::string& line : talks.getTalk(id)->lines) everyLine += format("%d,0,%s\n", id, line);
    }
    talks.loadList(everyLine);
    for (const char* language : {Language::English, Language::Chinese, Language::ChineseHant}) {
        LStrings::setLanguage(language);
        for (int id = TALK_WELCOME; id <= TALK_LAST; ++id) {
            settings().setBool(TalkManager::heardKey(id), false);
            trigger(id);
            play(0.3f);
            EXPECT_EQ(listen().size(), talks.getTalk(id)->lines.size()) << "talk " << id;
        }
    }
}

}  // namespace
