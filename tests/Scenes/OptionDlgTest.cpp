/*
 * Works the settings dialog over a running town and checks both what it shows and what it leaves
 * behind in the settings, the stored account and the game server. The fixture enters the town,
 * stores an account and opens the dialog, so each test begins with it open. Device binding is
 * driven from both ends: the tests replace the host's methods and then call the report functions
 * themselves. The last test only saves a screen of each page.
 */
#include "Scenes/OptionDlg.h"

#include "Common/GameMessage.h"
#include "Common/MusicManager.h"
#include "Dialogs/Framework/InputDialog.h"
#include "Dialogs/Framework/MessageDialog.h"
#include "Platform/DeviceBinding.h"
#include "Platform/GamePlatform.h"
#include "Scenes/RestartScene.h"
#include "Scenes/StartGameScene.h"
#include "engine/io/Settings.h"
#include "engine/render/Display.h"
#include "tests/Scenes/EntryTest.h"

using namespace engine;
using namespace testing;

namespace {

// The tables are loaded before the town is entered. The account is stored with a known auth
// string, against which the tests later see whether it was kept, replaced or cleared.
struct Options : EntryTest {
    Options() {
        tables().load();
        enterTown();
        GamePlatform::setLocalAccount(account.account, "a-key|1");
        open();
    }
    void open() {
        tap("btn_option");
        settle();
    }
    // For buttons that ask first. The answer is looked for inside the top dialog, since the
    // settings below have a "button_close" of their own; the settle before it gives the question
    // time to open.
    void answer(const char* button, const char* answerButton) {
        tap(button);
        settle();
        tap({topDialog(), answerButton});
        settle();
    }
};

TEST_F(Options, TheSoundSwitchIsStored) {
    tap("btn_music");
    EXPECT_TRUE(MusicManager::getInstance()->isMute());
    // The default passed is true, so false can only come from a stored value. The setting says
    // whether there is music, the reverse of isMute.
    EXPECT_FALSE(settings().getBool("music", true));
    tap("button_close");
    open();
    EXPECT_EQ(textOf("btn_music"), text("S_MUSIC_OFF"));
    EXPECT_TRUE(widget<Button>("btn_music")->isGrey());
    tap("btn_music");
    EXPECT_FALSE(MusicManager::getInstance()->isMute());
}

// The last number of a row is the result: 0 renamed, 1 taken, 2 too short, 3 not allowed, 4 the
// name the player has already. The rows depend on their order, as the second "明湖" gives 4 only
// because the first one succeeded.
TEST_F(Options, ANameIsMeasuredAsItIsComparedAndJudgedByTheServer) {
    addOtherPlayer([](server::Player& other) { other.name = "Taken Name"; });
    addOtherPlayer([](server::Player& other) { other.name = "Taken"; });
    // The box takes no more than a name may have, counted as the rule counts; a name that is too short stays in it.
    const std::tuple<std::string, std::string, int> cases[] = {
        {"five5", "five5", 2},
        {std::string(19, 'a'), std::string(18, 'a'), 0},
        {"七个汉字七个字", "七个汉字七个", 0},
        {"Taken Name", "Taken Name", 1},
        {"ｔａｋｅｎ", "ｔａｋｅｎ", 1},  // five wide letters, as wide as fifteen: the name they fold to is taken
        {"S_SNEAKY", "S_SNEAKY", 3},
        {"明湖", "明湖", 0},
        {"明湖", "明湖", 4}};
    for (const auto& [name, taken, result] : cases) {
        // Only a name that is too short is settled on the client, so for result 2 no frame may go
        // out, and for every other result at least one must.
        const auto sent = link().framesSent();
        enter("btn_changename", name);
        EXPECT_THAT(takeToasts(), ElementsAre(text("S_CHANGENAME_RET_" + std::to_string(result)))) << name;
        EXPECT_EQ(link().framesSent() == sent, result == 2) << name;
        if (result == 0) {
            EXPECT_EQ(player().name, taken);
        }
        // After result 2 the box is still open with the name in it, and has to be closed or it
        // would be in the way of the next row.
        if (result != 2) continue;
        ASSERT_TRUE(topDialog<InputDialog>()) << name;
        EXPECT_EQ(topDialog<InputDialog>()->field()->text(), taken);
        tap({topDialog(), "button_close"});
        settle();
    }
    EXPECT_EQ(player().name, "明湖");
    // A name that the server refused comes back in the box, to be mended.
    enter("btn_changename", "Taken Name");
    tap("btn_changename");
    EXPECT_EQ(topDialog<InputDialog>()->field()->text(), "Taken Name");
}

// Three answers, one restart: English is confirmed but already in use, Chinese is another language
// but the question is closed, and only the traditional script is both new and confirmed.
TEST_F(Options, OnlyAnotherLanguageRestarts) {
    tap("btn_setlang");
    answer("btn_setlang_en", "btn_ok");
    answer("btn_setlang_zh", "button_close");
    EXPECT_TRUE(runningScene<MainScene>());
    answer("btn_setlang_hant", "btn_ok");
    await<StartGameScene>();
    EXPECT_EQ(textOf("btn_startgame"), "開始遊戲");
    MessageDialog::confirm(&scene(), "");  // it has been shown in English
    EXPECT_EQ(textOf("btn_ok"), text("S_BTN_OK"));
}

// Closing the question must leave the key as it was. Confirming clears the key but keeps the name,
// which the next log-in can then offer.
TEST_F(Options, LoggingOutSaysSoAndKeepsOnlyTheName) {
    tap("btn_exitgame");
    settle();
    EXPECT_EQ(textOf({topDialog(), "text_msg"}), text("S_INFO_LOGOUT"));
    // Logging out and leaving the game ask in different words, so that neither can be taken for
    // the other.
    EXPECT_NE(text("S_INFO_LOGOUT"), text("S_INFO_EXITGAME"));
    tap({topDialog(), "button_close"});
    settle();
    EXPECT_TRUE(runningScene<MainScene>());
    EXPECT_EQ(storedAccount().second, "a-key|1");
    answer("btn_exitgame", "btn_ok");
    await<StartGameScene>();
    EXPECT_THAT(storedAccount(), Pair(account.account, ""));
}

// A grey button means off. F11 changes the window without touching the button, so the open dialog
// has to follow the display and not its own taps. At the end it is closed with the full screen on,
// to show that a new dialog reads the state too.
TEST_F(Options, TheFullScreenSwitchShowsWhatTheKeysDoToo) {
    EXPECT_EQ(textOf("btn_fullscreen"), text("S_FULLSCREEN_OFF"));
    tap("btn_fullscreen");
    EXPECT_TRUE(display().isFullScreen());
    EXPECT_TRUE(settings().getBool("window_full_screen"));
    EXPECT_EQ(textOf("btn_fullscreen"), text("S_FULLSCREEN_ON"));
    EXPECT_FALSE(widget<Button>("btn_fullscreen")->isGrey());
    pressKey(app, WindowKey::F11);
    EXPECT_FALSE(display().isFullScreen());
    EXPECT_EQ(textOf("btn_fullscreen"), text("S_FULLSCREEN_OFF"));
    EXPECT_TRUE(widget<Button>("btn_fullscreen")->isGrey());
    tap("btn_fullscreen");
    tap("button_close");
    settle();
    open();
    EXPECT_EQ(textOf("btn_fullscreen"), text("S_FULLSCREEN_ON"));
}

// Closing the question changes nothing; only its OK makes the stage quit.
TEST_F(Options, LeavingAsksWhatTheBackKeyAsksAndEndsTheGame) {
    tap("btn_leave");
    settle();
    EXPECT_EQ(textOf({topDialog(), "text_msg"}), text("S_INFO_EXITGAME"));
    tap({topDialog(), "button_close"});
    settle();
    EXPECT_FALSE(stage().isQuitting());
    EXPECT_TRUE(runningScene<MainScene>());
    answer("btn_leave", "btn_ok");
    EXPECT_TRUE(stage().isQuitting());
}

TEST_F(Options, AComputerAnswersBothBindingButtons) {
    tap("btn_bindingdevice");
    press("btn_bind_old");
    // The answer comes at once, and takes the waiting line's place: it is never shown under or over it.
    EXPECT_THAT(takeToasts(), ElementsAre(text("S_BINDINGDEVICE_FAIL_1005")));
    press("btn_bind_new");
    EXPECT_THAT(takeToasts(), ElementsAre(text("S_RESTOREACCOUNT_FAIL_1005")));
    // The lines on the screen are searched too, as a waiting line could be there without being
    // among the toasts taken.
    for (const auto& line : GameMessage::getInstance()->lines()) {
        EXPECT_NE(line->text(), text("S_BINGING_BEGIN"));
        EXPECT_NE(line->text(), text("S_RESTOREACCOUNT_BEGIN"));
    }
    EXPECT_THAT(storedAccount(), Pair(account.account, "a-key|1"));
    EXPECT_TRUE(runningScene<MainScene>());
}

// The host methods return at once and report nothing, which leaves the request open. Until its
// report comes, another press brings only the busy message. A restore report that nobody asked for
// is dropped, and so is the second report to the binding, so -7 is shown and -8 is not.
TEST_F(Options, ABindingIsBusyUntilItsReport) {
    for (const HostMethod& method : {DeviceBinding::BIND, DeviceBinding::RESTORE})
        HostBridge::define(method, [](const std::string&) { return std::string(); });  // it reports later
    tap("btn_bindingdevice");
    press("btn_bind_old");
    press("btn_bind_new");
    Java_com_Brightmere_game_DeviceBinding_onRestoreResult(nullptr, nullptr, 1, "not asked", "for|1");
    Java_com_Brightmere_game_DeviceBinding_onBindResult(nullptr, nullptr, -7);
    Java_com_Brightmere_game_DeviceBinding_onBindResult(nullptr, nullptr, -8);  // one report to a request
    settle();
    // The restore can start now, which shows that the first report ended the busy state.
    press("btn_bind_new");
    EXPECT_THAT(takeToasts(),
                ElementsAre(text("S_BINGING_BEGIN"), text("S_BINGING"), LStrings::format("S_BINDINGDEVICE_FAIL", -7),
                            text("S_RESTOREACCOUNT_BEGIN")));
    EXPECT_THAT(storedAccount(), Pair(account.account, "a-key|1"));

    // This report answers a request, so its name and key replace the stored account, and the OK
    // button restarts the game with them.
    Java_com_Brightmere_game_DeviceBinding_onRestoreResult(nullptr, nullptr, 1, "restored", "its-key|2");
    settle();
    EXPECT_THAT(takeToasts(), ElementsAre(text("S_RESTOREACCOUNT_OK")));
    EXPECT_THAT(storedAccount(), Pair("restored", "its-key|2"));
    tap("btn_ok");
    await<RestartScene>();
}

// The binding's report comes after its dialog has closed, so the waiting line stays the only
// toast. The dialog opened next is not held busy by that old request.
TEST_F(Options, NoBindingReportReachesAClosedDialogAndAHostWithoutTheServiceAnswersAtOnce) {
    HostBridge::define(DeviceBinding::BIND, [](const std::string&) { return std::string(); });
    tap("btn_bindingdevice");
    press("btn_bind_old");
    tap("button_close");
    Java_com_Brightmere_game_DeviceBinding_onBindResult(nullptr, nullptr, 1);
    settle();
    EXPECT_THAT(takeToasts(), ElementsAre(text("S_BINGING_BEGIN")));

    // An empty function takes the method away from the host, so the press is answered at once with
    // NO_SERVICE and no waiting line.
    HostBridge::define(DeviceBinding::RESTORE, {});
    open();
    tap("btn_bindingdevice");
    press("btn_bind_new");
    EXPECT_THAT(takeToasts(), ElementsAre(LStrings::format("S_RESTOREACCOUNT_FAIL", DeviceBinding::NO_SERVICE)));
}

IN_EVERY_LANGUAGE(SettingsScreens, Options);

// The pages each have a "btn_back", so the panel's name has to be given with it.
TEST_P(SettingsScreens, AllPages) {
    saveScreen("settings_desktop");
    tap("btn_setlang");
    saveScreen("settings_language");
    tap("Panel_1/btn_back");
    tap("btn_bindingdevice");
    saveScreen("settings_device");
    press("btn_bind_old");
    saveScreen("settings_binding_answer");
    tap("Panel_2/btn_back");
    tap("btn_exitgame");
    saveScreen("settings_logout");
    tap({topDialog(), "button_close"});
    tap("btn_leave");
    saveScreen("settings_leave");
}

}  // namespace
