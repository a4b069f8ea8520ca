#include "Common/LStrings.h"
#include "desktop/OneGame.h"
#include "engine/render/Display.h"
#include "tests/play/support/GameTest.h"

using namespace engine;

namespace {

/// The small window of a second start on a data folder that a running game holds (tests/window/second-start starts
/// the two programs).
class AlreadyRunning : public GameTest {
protected:
    ~AlreadyRunning() override { stage().setDesignSize({1136, 640}); }
};

TEST_F(AlreadyRunning, TheSecondStartSaysSoInTheGamesLookAndItsButtonEndsIt) {
    resizeWindow(desktop::ALREADY_RUNNING_WIDTH, desktop::ALREADY_RUNNING_HEIGHT);
    stage().setDesignSize({desktop::ALREADY_RUNNING_WIDTH, desktop::ALREADY_RUNNING_HEIGHT});
    for (const char* language : {Language::English, Language::Chinese, Language::ChineseHant}) {
        LStrings::setLanguage(language);
        int closed = 0;
        stage().replaceScene(desktop::alreadyRunningScene([&] { ++closed; }));
        saveScreen("already_running");
        EXPECT_EQ(textOf("text_msg"), LStrings::get("S_ALREADY_RUNNING"));
        tap("btn_ok");
        EXPECT_EQ(closed, 1) << language;
    }
}

}  // namespace
