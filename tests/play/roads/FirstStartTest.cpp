// From the program's start to the town, and back on the road after everything that can go wrong on the way.

#include "Common/ServerUrls.h"
#include "Dialogs/Framework/MessageDialog.h"
#include "Platform/GamePlatform.h"
#include "Scenes/LoadingScene.h"
#include "Scenes/LoginDialog.h"
#include "Scenes/LoginScene.h"
#include "Scenes/StartGameScene.h"
#include "Scenes/UpdateScene.h"
#include "engine/io/Files.h"
#include "tests/Scenes/EntryTest.h"

using namespace engine;
using namespace testing;

using FirstStart = EntryTest;

// Each test goes from the program's start, or from the account dialog, towards the town, with the
// web replies, the server list, the link or the accepted versions changed to get in the way. Most
// then check the error or message shown, what is left in the stored account, and that the road to
// the town is open again. The order within a test matters: a stored account must be there before
// the start, and a false reply before the request it is meant for.
TEST_F(FirstStart, ANewcomerRegistersAndIsRememberedOnAnotherPort) {
    const std::string password = "open & sesame?";
    reachAccountDialog();
    EXPECT_EQ(textOf("text_welcome"), text("S_ACCOUNT_WELCOME_NEW"));
    tap("btn_reg");
    enter("btn_uname", "NewComer");
    enter("btn_pwd", password);
    enter("btn_repwd", password);
    tap("btn_regok");
    await<MainScene>();
    // The match is exact, so one scene too many, or a scene run twice, fails here.
    EXPECT_THAT(logged("runScene"),
                ElementsAre("runScene:1 0", "runScene:2 1", "runScene:3 1", "runScene:4 1", "runScene:5 1"));
    EXPECT_EQ(data().m_account, "newcomer");
    // Called as the account is, not by a number.
    EXPECT_EQ(textOf("text_name"), "newcomer");
    expectModelMatchesServer();

    // The key is what stands before the '|' in the stored value, or the whole value if there is
    // none. Of the password only "sesame" is looked for, because that part would stay readable
    // even if the spaces, '&' and '?' were escaped.
    const std::string key = storedAccount().second.substr(0, storedAccount().second.find('|'));
    for (const std::string& secret : {std::string("sesame"), key}) {
        EXPECT_THAT(logged(secret), IsEmpty());
        EXPECT_THAT(readFile(writable.path() + "settings.txt"), Optional(Not(HasSubstr(secret))));
    }

    const auto playerId = data().m_stdData.m_chrId;
    server.restart();
    // The restarted server has another port, so both addresses must follow it before the client
    // starts over.
    UPDATE_SERVER_URL = AUTH_SERVER_URL = server->url();
    web.answer("", "", 404);
    ASSERT_TRUE(waitFor([] { return !runningScene<MainScene>(); }));
    tap("btn_ok");
    await<StartGameScene>();
    expectTownOpens();
    EXPECT_EQ(data().m_stdData.m_chrId, playerId);
}

TEST_F(FirstStart, WithoutAnUpdateServerItTriesEveryThreeSeconds) {
    storeNewAccount();
    web.answer("", "", 503);
    app.onStart();
    ASSERT_TRUE(playUntil([&] { return !logged("AssetsUpdateEnd -2").empty(); }));
    // Stops just short of three seconds. The single toast shows that no second try has failed yet,
    // and the next failure must come within 0.3 more, so by about 3.2 seconds.
    play(2.9f);
    EXPECT_THAT(takeToasts(), ElementsAre(text("S_NET_CONNECTION_FAIL")));
    EXPECT_TRUE(playUntil([&] { return logged("AssetsUpdateEnd -2").size() == 2; }, 0.3f));
    EXPECT_TRUE(runningScene<UpdateScene>());

    web.passOnAll();
    await<StartGameScene>();
    expectTownOpens();
}

TEST_F(FirstStart, ACutOrDamagedDownloadIsNeverUsed) {
    storeNewAccount();
    server->publish("ui/news.txt", "good news");
    web.answer("news.txt", "good");
    app.onStart();
    size_t rounds = 0;
    // Each round checks the reply set before it and then sets the next. First comes "good", cut to
    // 4 of 9 bytes, then "good nows", which has the right length but a wrong letter, and at last
    // the published text.
    for (const char* next : {"good nows", "good news"}) {
        ++rounds;
        ASSERT_TRUE(playUntil([&] { return logged("AssetsUpdateEnd -3").size() == rounds; }));
        // Five requests are made before a round gives up, so 5 are counted after the first and 10
        // after the second.
        EXPECT_EQ(web.requests("news.txt").size(), 5 * rounds);
        EXPECT_THAT(takeToasts(), ElementsAre(text("S_NET_CONNECTION_FAIL")));
        EXPECT_FALSE(files().exists("news.txt"));
        web.answer("news.txt", next);
    }
    await<StartGameScene>();
    EXPECT_EQ(files().read("news.txt"), "good news");
    expectTownOpens();
}

TEST_F(FirstStart, ABadServerListIsAnErrorThatARestartMends) {
    storeNewAccount();
    reachStartScreen();
    const std::string good = serverList({"Mere"});
    const std::pair<std::string, int> answers[] = {
        {good, 404}, {good + "x", 200}, {R"({"servers":[]})", 200}, {"[]", 200}};
    for (const auto& [body, status] : answers) {
        web.answer("serverlist.txt", body, status);
        // Running the start scene again makes the client ask for the list anew and meet the reply
        // just set.
        SceneManager::getInstance()->runScene(SCENE_START, true);
        expectErrorAndRestart(-1005);
    }
    expectTownOpens();
}

TEST_F(FirstStart, AServerThatIsMissingOrHasNoWayInIsAnError) {
    storeNewAccount();
    reachStartScreen();
    // The list is changed in memory only. Each restart has to load it again, or front() further
    // down would be called on the list just cleared.
    tables().m_serverList.front()->lines.clear();
    tap("btn_startgame");
    expectErrorAndRestart(-1006);

    tables().clearServerList();
    tap("btn_startgame");
    expectErrorAndRestart(-1006);
    EXPECT_THAT(takeToasts(), ElementsAre(text("S_LOGINFAIL_100")));

    tables().m_serverList.front()->lines.front().port = 1;  // where nothing listens
    tap("btn_startgame");
    expectErrorAndRestart(-1003);
    expectTownOpens();
}

TEST_F(FirstStart, AWrongPasswordLeavesTheDialogOpenForAnotherTry) {
    // The account exists on the server but is not stored on the client, so the dialog has to ask
    // for it.
    account = server.addAccount();
    reachAccountDialog();
    enter("btn_uname", account.account);
    enter("btn_pwd", "not my password");
    tap("btn_login");
    settle();
    EXPECT_THAT(takeToasts(), ElementsAre(text("S_LOGINFAIL_1")));
    EXPECT_THAT(storedAccount(), Pair("", ""));

    // The name is not entered again: the dialog must have kept it.
    enter("btn_pwd", test::TestServer::PASSWORD);
    tap("btn_login");
    await<MainScene>();
    expectModelMatchesServer();
}

TEST_F(FirstStart, AKeyThatTheGameServerRefusesIsForgotten) {
    storeNewAccount();
    // The web check names the real account but hands out a key that the game server does not know,
    // so the refusal comes from the game server. It must be set before the start button asks for
    // it.
    web.answer("game_check.php", R"({"code":1,"uname":")" + account.account + R"(","authkey":"stale-key","uid":"1"})");
    reachStartScreen();
    tap("btn_startgame");
    ASSERT_TRUE(playUntil([&] { return shows(text("S_LOGINFAIL_PWD")); }));
    tap("btn_ok");
    await<StartGameScene>();
    EXPECT_THAT(storedAccount(), Pair("", ""));
    // With nothing stored, the same button now has to open the login dialog.
    tap("btn_startgame");
    EXPECT_TRUE(playUntil([] { return topDialog<LoginDialog>(); }));
}

TEST_F(FirstStart, ALinkLostWhileLoadingRestarts) {
    storeNewAccount();
    reachStartScreen();
    tap("btn_startgame");
    // The link may be cut only once this scene runs, or the test would cover a loss during the
    // login instead.
    ASSERT_TRUE(playUntil([] { return runningScene<LoadingScene>(); }));
    dropLink();
    expectErrorAndRestart(-1003);
    expectTownOpens();
}

struct FirstStartTooOld : EntryTest {
    // One step up is enough to leave the client behind: if both stood at 5, the server would now
    // ask for at least 6.
    FirstStartTooOld() : EntryTest([](server::Options& options) { ++options.oldestClientVersion; }) {}
};

TEST_F(FirstStartTooOld, GoesNoFurtherThanTheLogInEvenAfterARestart) {
    storeNewAccount();
    reachStartScreen();
    // The second round shows that a restart is no way around the version check.
    for (int round = 0; round < 2; ++round) {
        tap("btn_startgame");
        ASSERT_TRUE(playUntil([&] { return shows(text("S_VER_MUST_UPDATE")); }));
        tap("btn_ok");
        // Leaves time for a wrong move to the next scene to show itself before the check.
        play(3);
        EXPECT_TRUE(runningScene<LoginScene>());
        dropLink();
        expectErrorAndRestart(-1003);
    }
    // Unlike a refused key, a refused version must not cost the player the stored account.
    EXPECT_EQ(storedAccount().first, account.account);
}

struct FirstStartOutdated : EntryTest {
    // Only the latest version is raised, not the oldest accepted one, so the player gets a notice
    // and may still enter.
    FirstStartOutdated() : EntryTest([](server::Options& options) { ++options.latestClientVersion; }) {}
};

TEST_F(FirstStartOutdated, MayPlayOn) {
    storeNewAccount();
    reachStartScreen();
    tap("btn_startgame");
    ASSERT_TRUE(playUntil([&] { return shows(text("S_VER_NEED_UPDATE")); }));
    tap("btn_ok");
    await<MainScene>();
}
