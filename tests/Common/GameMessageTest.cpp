#include "Common/GameMessage.h"

#include "Common/LStrings.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineTest.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Toasts : public EngineTest {
protected:
    Toasts() { scene(); }
    ~Toasts() override { GameMessage::freeInstance(); }

    static std::vector<std::string> texts() {
        std::vector<std::string> texts;
        for (engine::Text* line : GameMessage::getInstance()->lines()) texts.push_back(line->text());
        return texts;
    }
};

TEST_F(Toasts, ClimbAndLeaveInTheOrderTheyCame) {
    scene().addChild(engine::make<engine::ColorLayer>(engine::Color::rgb(0x7FA650)));
    scene().addChild(engine::make<engine::ColorLayer>(engine::Color::rgb(0xF2E3C2), engine::Size{568, 640}));
    toast("first");
    play(1);
    toast("仓库已满。");
    toast("You do not have enough diamonds.");
    play(0.5f);
    savePicture("toasts");
    const auto& lines = GameMessage::getInstance()->lines();
    ASSERT_EQ(lines.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(lines[i]->worldBounds().bottom(), 370 + 45 * (2 - i), 0.01);
        EXPECT_NEAR(lines[i]->worldBounds().center().x, 568, 0.01);
        EXPECT_EQ(lines[i]->opacity(), 255);
    }
    EXPECT_THAT(sounds, testing::AllOf(testing::SizeIs(3), testing::Each("ogg/message.ogg")));

    play(4.2f);
    EXPECT_EQ(lines.size(), 3u);
    play(0.2f);
    EXPECT_THAT(texts(), ElementsAre("仓库已满。", "You do not have enough diamonds."));
    play(1);
    EXPECT_THAT(GameMessage::getInstance()->children(), IsEmpty());
}

TEST_F(Toasts, ATextOnScreenIsShownOnceAndStaysForItsLastTelling) {
    toast("full");
    play(3);
    toast("short");
    toast("full");
    toast("full");
    EXPECT_THAT(texts(), ElementsAre("short", "full"));
    play(2.9f);  // past the end of the first telling
    EXPECT_THAT(texts(), ElementsAre("short", "full"));
    EXPECT_NEAR(GameMessage::getInstance()->lines().back()->worldBounds().bottom(), 370, 0.01);
    play(3);
    EXPECT_THAT(texts(), IsEmpty());

    toast("full");
    GameMessage::getInstance()->withdraw("full");
    toast("full");
    EXPECT_EQ(texts().size(), 2u);
}

TEST_F(Toasts, StayBehindWithTheirSceneAndTheLayerFollows) {
    for (const auto change : {&engine::Stage::pushScene, &engine::Stage::replaceScene}) {
        toast("old");
        (engine::stage().*change)(engine::make<engine::Scene>());
        play(0.1f);
        toast("new");
        EXPECT_THAT(texts(), ElementsAre("new"));
        EXPECT_EQ(GameMessage::getInstance()->parent(), &scene());
        play(6);
        EXPECT_THAT(texts(), IsEmpty());
    }
}

TEST_F(Toasts, ALongTextStaysOnScreen) {
    toast(std::string(300, 'w'));
    play(0.5f);
    EXPECT_GE(GameMessage::getInstance()->lines().front()->worldBounds().left(), 0);
}

TEST_F(Toasts, ShowTheServersAlertsUntilFreed) {
    LStrings::m_stringMap = {{"S_ALERT_7", "Closed"}};
    GameMessage::getInstance();
    hx::raise(nullptr, EVT_SERVER_ALERT, 1, 7);
    hx::raise(nullptr, EVT_SERVER_ALERT, 1, 8);
    EXPECT_THAT(texts(), ElementsAre("Closed", "S_ALERT_8"));

    GameMessage::getInstance()->showMessage_threadSafe("too late");
    GameMessage::freeInstance();
    hx::raise(nullptr, EVT_SERVER_ALERT, 1, 7);
    step();
    EXPECT_THAT(scene().children(), IsEmpty());
}

TEST_F(Toasts, FromAnotherThreadWaitForTheMainOne) {
    std::thread([layer = GameMessage::getInstance()] {
        layer->showMessage_threadSafe("one");
        layer->showMessage_threadSafe("two");
    }).join();
    EXPECT_THAT(texts(), IsEmpty());
    play(0.1f);
    EXPECT_THAT(texts(), ElementsAre("one", "two"));
}

}  // namespace
