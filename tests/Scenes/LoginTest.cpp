/*
 * Plays the way from the server list through the log-in to the town, with the web side's answers
 * set by the tests and a real test server behind them. Some tests start the log-in scene directly,
 * and the others walk to it from the start screen; both then tap, type and read widgets by name. A
 * canned answer has to be set before the step that sends its request, and settle lets requests and
 * scene changes finish before anything is checked. Toasts gather until they are taken, so a test
 * takes the earlier ones before it checks the next. The last group runs in every language and
 * saves screens.
 */
#include "Dialogs/Framework/InputDialog.h"
#include "Platform/GamePlatform.h"
#include "Scenes/LoadingScene.h"
#include "Scenes/LoginDialog.h"
#include "Scenes/LoginScene.h"
#include "Scenes/StartGameScene.h"
#include "Scenes/WebReply.h"
#include "engine/io/Settings.h"
#include "tests/Scenes/EntryTest.h"

using namespace engine;
using namespace testing;

namespace {

// A bad entry is left out without spoiling the list: the 7, the server without an interfacehost
// and the one whose title is a number. Numbers are read from the front of a string, so "12abc"
// gives 12, "abc" gives 0 and " 8001" gives 8001. A line needs both a host and a port given as a
// string, so only y is left of A's four. B stays although its lines are no array; it just has
// none.
TEST(ServerList, KeepsWhatIsUsable) {
    const auto servers = parseServerList(R"({"servers": [
        7, {"title": "no host", "index": "1", "lines": []}, {"title": 5, "index": "1", "interfacehost": "h", "lines": []},
        {"title": "A", "index": "12abc", "interfacehost": "a", "lines": [3, {"host": "x"}, {"host": "x", "port": 1},
                                                                         {"host": "y", "port": " 8001"}]},
        {"title": "B", "index": "abc", "interfacehost": "b", "lines": "none"}]})");
    EXPECT_THAT(servers, Optional(ElementsAre(FieldsAre(12, "A", "a", ElementsAre(FieldsAre("y", 8001))),
                                              FieldsAre(0, "B", "b", IsEmpty()))));
    // Here the whole list is refused, which differs from a list with no servers in it. The million
    // open brackets are nested deeply enough to exhaust the stack of a parser that calls itself
    // for each level.
    for (const std::string& bad : {std::string(R"({"servers": {}})"), std::string(1'000'000, '['), std::string()}) {
        EXPECT_FALSE(parseServerList(bad));
    }
}

struct Login : EntryTest {
    // The scene manager only asks for the change; switchScenes carries it out, so that scene() and
    // layer() already mean the log-in when this returns. No answer has been waited for yet.
    void runLogin() {
        SceneManager::getInstance()->runScene(SCENE_LOGIN, true);
        stage().switchScenes();
    }
    // Relies on the layer being the scene's first child. The result is null if another scene is
    // running, so call it only after runLogin or reachAccountDialog.
    LoginLayer* layer() { return dynamic_cast<LoginLayer*>(scene().children().front().get()); }
    // Returns whatever toasts are waiting, not just those of this button, so older ones must have
    // been taken before.
    std::vector<std::string> toastsAfter(const char* button) {
        tap(button);
        settle();
        return takeToasts();
    }
};

// The list has the indexes 1 to 3, so the stored 9 fits none and the first server takes its place,
// in the settings too. Rows count from 0: "#2" is the third, Harbour, with index 3. The restart at
// the end shows that the choice is read back from the settings and not merely kept by the scene.
TEST_F(Login, TheChoiceOfServerIsStoredAndAStaleOneReplaced) {
    settings().setInt("gameServer_index", 9);
    web.answer("serverlist.txt", serverList({"Mere", "Ridge", "Harbour"}));
    reachStartScreen();
    EXPECT_EQ(textOf("btn_selectserver"), "Mere");
    EXPECT_EQ(settings().getInt("gameServer_index"), 1);

    tap("btn_selectserver");
    settle();
    tap("ListView_1/#2/btn_server");
    EXPECT_EQ(settings().getInt("gameServer_index"), 3);
    settle();
    EXPECT_EQ(textOf("btn_selectserver"), "Harbour");
    EXPECT_FALSE(played("button"));

    hx::raise(this, EVT_SCENE_RESTART);
    play(1);
    await<StartGameScene>();
    EXPECT_EQ(textOf("btn_selectserver"), "Harbour");
}

// The log-in replaces the start scene before settle lets the list arrive, and drainPool lets go of
// what the pool still holds. The answer must reach the tables without needing the scene that asked
// for it.
TEST_F(Login, AListThatComesAfterTheStartScreenHasGoneStillCounts) {
    SceneManager::getInstance()->runScene(SCENE_START, false);
    stage().switchScenes();
    runLogin();
    Ref::drainPool();
    settle();
    EXPECT_TRUE(tables().getServerInfo(data().m_gameServerIndex));
}

// The auth string is a key, a bar and a number. Each row breaks one thing: a name of five letters,
// no bar, no key, no number after the bar, a key of one letter, a key of 256. All must be caught
// on the client, so the log-in dialog opens and no check is sent.
TEST_F(Login, AnUnusableStoredAccountAsksWithoutARequest) {
    reachStartScreen();
    const std::pair<std::string, std::string> accounts[] = {
        {"short", "good-key|5"},  {"someone", "no-bar-here"}, {"someone", "|1234567"},
        {"someone", "a-key|-x5"}, {"someone", "k|123"},       {"someone", fmt::sprintf("%s|5", std::string(256, 'k'))}};
    for (const auto& [name, auth] : accounts) {
        GamePlatform::setLocalAccount(name, auth);
        runLogin();
        settle();
        EXPECT_TRUE(topDialog<LoginDialog>()) << auth;
        EXPECT_EQ(textOf("loginmsgtext"), text("S_LOGIN_CHECK"));
    }
    EXPECT_THAT(web.requests("game_check.php"), IsEmpty());
}

// Name and key are escaped for the query: the blank becomes %20, & becomes %26, / becomes %2F and
// = becomes %3D. Left as they are, the & and = would break up the parameters. The number is read
// from the front, so "-12th" goes out as dt=-12. The web side answers with code 1, yet the log-in
// ends in a refusal, and then both halves of the stored account are cleared.
TEST_F(Login, AFailedCheckForgetsTheAccount) {
    reachStartScreen();
    GamePlatform::setLocalAccount("some one&", "k/ey=|-12th");
    web.answer("game_check.php", R"({"code":1,"uname":"some one&","authkey":"k/ey="})");
    runLogin();
    ASSERT_TRUE(playUntil([] { return topDialog<LoginDialog>(); }));
    EXPECT_THAT(web.requests("game_check.php"),
                ElementsAre("/game/game_check.php?uname=some%20one%26&authkey=k%2Fey%3D&dt=-12&sid=1"));
    EXPECT_THAT(takeToasts(), ElementsAre(text("S_LOGINFAIL_101")));
    EXPECT_THAT(storedAccount(), Pair("", ""));
}

// Both scene changes come before settle, so the failed answer finds the log-in scene gone. It must
// then leave the stored account as it was.
TEST_F(Login, ACheckThatEndsAfterTheSceneIsDropped) {
    storeNewAccount();
    reachStartScreen();
    web.answer("game_check.php", "", 500);
    runLogin();
    stage().replaceScene(make<Scene>());
    stage().switchScenes();
    settle();
    EXPECT_EQ(storedAccount().first, account.account);
}

// The line is the account's number modulo the count of lines: with three lines, 7 gives 1 and "
// 5x", read as 5, gives 2. A negative number must still give an index inside the list, here 0.
TEST_F(Login, TheAccountsNumberChoosesTheLine) {
    storeNewAccount();
    reachStartScreen();
    auto& lines = tables().m_serverList.front()->lines;
    // Every line leads to the same real port, so whichever is chosen can be connected to.
    lines.resize(3, {"127.0.0.1", server->gamePort()});
    for (const auto& [uid, line] : {std::pair("7", 1), {"-1", 0}, {" 5x", 2}}) {
        // Each round needs a new connection object, or the state of the last round's log-in would
        // carry over into this one.
        GameNetMessage::freeInstance();
        web.answer("game_check.php",
                   fmt::sprintf(R"({"code":1,"uname":"nobody","authkey":"nothing","uid":"%s"})", uid));
        runLogin();
        settle();
        EXPECT_EQ(data().m_gameServerLineIndex, line) << uid;
    }
}

// The two versions are given as distances from the client's own. With (1, 1) even the oldest
// version allowed is newer than the client, so it must update; with (1, 0) the client is just old
// enough and is only told of a newer one. The results 2 and 100 are not shown in either case, and
// the log-in scene stays.
TEST_F(Login, VersionsAreJudgedBeforeTheResult) {
    reachAccountDialog();
    const auto answer = [&](int result, int newest, int oldest) {
        hx::raise(this, EVT_LOGIN_AUTH_RESULT, result, CLIENT_VERSION + newest, CLIENT_VERSION + oldest);
        settle();
    };
    for (const auto& [result, oldest, key] : {std::tuple(2, 1, "S_VER_MUST_UPDATE"), {100, 0, "S_VER_NEED_UPDATE"}}) {
        answer(result, 1, oldest);
        EXPECT_TRUE(shows(text(key))) << key;
        tap("button_close");
        settle();
        EXPECT_TRUE(runningScene<LoginScene>());
    }
    // With both versions equal to the client's, the result itself is judged at last. 0 is shown as
    // an error, and its OK button leads back to the start screen.
    answer(0, 0, 0);
    EXPECT_TRUE(shows(LStrings::format("S_LOGINFAIL_ERROR", 0)));
    tap("btn_ok");
    await<StartGameScene>();
}

// A reply with code 1 but an empty key cannot be used to log in and ends in error -1001. The
// restart after it leaves the program at a point from which the log-in can be run again. The
// account made then is a guest's, stored without the bar that parts a key from its number.
TEST_F(Login, AnAccountWithoutAPassword) {
    reachAccountDialog();
    EXPECT_FALSE(layer()->loadAccount());
    layer()->onCheckUserInfoWebResponse({200, R"({"code":1,"userid":"someone","authkey":"","id":"4"})"});
    expectErrorAndRestart(-1001);

    runLogin();
    layer()->createAccount();
    await<MainScene>();
    EXPECT_THAT(storedAccount(), Pair(StartsWith("guest"), Not(HasSubstr("|"))));
}

// The checks come in a fixed order, which the toasts follow: the name first, then the password's
// length, then whether the repeated one matches. Only when all pass is the server asked.
TEST_F(Login, TheDialogChecksItsFieldsAndHidesPasswords) {
    reachAccountDialog();
    tap("btn_uname");
    EXPECT_EQ(textOf("btn_send"), text("S_OK"));  // as the other input dialogs say it
    topDialog<InputDialog>()->close();
    settle();
    // Only the plain letters A to Z are made small; É stays as it is. "five5" has no capitals, so
    // it brings no toast.
    enter("btn_uname", "ABCDÉ");
    EXPECT_EQ(textOf("btn_uname"), "abcdÉ");
    // Accounts are without case, and the player is told so.
    EXPECT_THAT(takeToasts(), ElementsAre(LStrings::format("S_ACCOUNT_NO_CASE", "abcdÉ")));
    enter("btn_uname", "five5");
    EXPECT_THAT(takeToasts(), IsEmpty());
    EXPECT_THAT(toastsAfter("btn_login"), ElementsAre(text("S_LOGIN_FAIL_1")));
    enter("btn_uname", "sixsix");
    enter("btn_pwd", "12345");
    EXPECT_THAT(toastsAfter("btn_login"), ElementsAre(text("S_LOGIN_FAIL_2")));
    tap("btn_reg");
    EXPECT_THAT(toastsAfter("btn_regok"), ElementsAre(text("S_REGFAIL_2")));
    // The two passwords differ in their last digit, which leads to the mismatch below. The typing
    // box must not show the digits, and the form shows one star for each of the six.
    for (const auto& [button, password] : {std::pair("btn_pwd", "123456"), {"btn_repwd", "123457"}}) {
        tap(button);
        type(password);
        EXPECT_THAT(topDialog<InputDialog>()->field()->label()->text(), Not(HasSubstr("12")));
        tap("btn_send");
        settle();
        EXPECT_EQ(textOf(button), "******");
    }
    EXPECT_THAT(toastsAfter("btn_regok"), ElementsAre(text("S_REGFAIL_3")));
    EXPECT_THAT(web.requests(".php"), IsEmpty());

    // The name is taken before the form is sent, so this time the refusal comes from the server's
    // answer.
    server->createAccount("sixsix", "theirs");
    enter("btn_repwd", "123456");
    EXPECT_THAT(toastsAfter("btn_regok"), ElementsAre(text("S_REGFAIL_4")));
}

// An emptied field has to go back to having no password, not to a row of no stars without its
// hint. It then fails the length check as an untouched one does.
TEST_F(Login, AnEmptiedPasswordShowsItsHintAndCountsAsNone) {
    reachAccountDialog();
    enter("btn_uname", "sixsix");
    tap("btn_reg");
    for (const char* button : {"btn_pwd", "btn_repwd"}) {
        enter(button, "secret");
        EXPECT_FALSE(isShown(std::string(button) + "/text_hint")) << button;
        enter(button, "");
        EXPECT_EQ(textOf(button), "") << button;
        EXPECT_TRUE(isShown(std::string(button) + "/text_hint")) << button;
    }
    EXPECT_THAT(toastsAfter("btn_regok"), ElementsAre(text("S_REGFAIL_2")));
    // The first password is good now and the second still empty, so the refusal moves on from the
    // length to the mismatch.
    enter("btn_pwd", "secret");
    EXPECT_THAT(toastsAfter("btn_regok"), ElementsAre(text("S_REGFAIL_3")));
    tap("btn_regcancel");
    enter("btn_pwd", "");
    EXPECT_THAT(toastsAfter("btn_login"), ElementsAre(text("S_LOGIN_FAIL_2")));
    EXPECT_THAT(web.requests(".php"), IsEmpty());
}

// Each row is a body, a status and the code shown. A status of 500 gives -201 even with a good
// body. -203 stands for a reply of the wrong form: no object, a code or dt of the wrong type, or
// no authkey. A negative code of the server's own, such as -150, is shown unchanged.
TEST_F(Login, TheDialogStoresNothingFromABadReply) {
    reachAccountDialog();
    enter("btn_uname", "someone");
    enter("btn_pwd", "secret");
    const std::tuple<const char*, int, int> replies[] = {
        {R"({"code":1})", 500, -201},
        {"[1]", 200, -203},
        {R"({"code":"1"})", 200, -203},
        {R"({"code":1,"uname":"someone","dt":5})", 200, -203},
        {R"({"code":1,"uname":"someone","authkey":"a-long-key","dt":"5"})", 200, -203},
        {R"({"code":-150})", 200, -150}};
    for (const auto& [body, status, code] : replies) {
        web.answer("login.php", body, status);
        EXPECT_THAT(toastsAfter("btn_login"), ElementsAre(LStrings::format("S_LOGINFAIL_0", code))) << body;
    }

    web.answer("login.php", R"({"code":0})");
    // The rows above have sent requests to the same page, so only the growth of the count tells
    // whether the second tap sent one.
    const size_t before = web.requests("login.php").size();
    for (int taps = 0; taps < 2; ++taps) {  // within one frame, so before any answer
        input().press(centerOf("btn_login"));
        input().release(centerOf("btn_login"));
    }
    settle();
    EXPECT_EQ(web.requests("login.php").size(), before + 1);
    EXPECT_THAT(takeToasts(), IsEmpty());
    EXPECT_THAT(storedAccount(), Pair("", ""));
    EXPECT_TRUE(topDialog<LoginDialog>());
}

// A wide letter counts as three and a name may have 18, so seven Chinese characters would make 21
// and the box keeps six.
TEST_F(Login, RegistrationAsksANameByTheRuleOfTheTown) {
    reachAccountDialog();
    tap("btn_reg");
    enter("btn_pwd", "secret");
    enter("btn_repwd", "secret");
    enter("btn_uname", "five5");
    EXPECT_THAT(toastsAfter("btn_regok"), ElementsAre(text("S_REGFAIL_1")));
    EXPECT_THAT(web.requests(".php"), IsEmpty());
    // The refused name is still there to be mended, and the box takes no more than a name may have.
    tap("btn_uname");
    EXPECT_EQ(topDialog<InputDialog>()->field()->text(), "five5");
    // The typed letters replace the refused name; if they followed it, "five5" would still stand
    // at the front. The nineteenth letter is left out.
    type(std::string(19, 'a'));
    tap("btn_send");
    settle();
    EXPECT_EQ(textOf("btn_uname"), std::string(18, 'a'));
    enter("btn_uname", "七个汉字七个字");
    EXPECT_EQ(textOf("btn_uname"), "七个汉字七个");
    // The typing box leaves out what the font cannot draw, and says so.
    enter("btn_uname", "zed\U0001F600");
    EXPECT_THAT(takeToasts(), ElementsAre(text("S_INPUT_UNDRAWABLE")));
    EXPECT_EQ(textOf("btn_uname"), "zed");
    // Three wide letters, a blank and three narrow ones make a name of thirteen, as the server counts it.
    enter("btn_uname", "ｗｅｉ lan");
    tap("btn_regok");
    await<MainScene>();
    EXPECT_EQ(data().m_account, "ｗｅｉ lan");
    // That is a neighbour's name, so the town gives another, and says so.
    EXPECT_THAT(textOf("text_name"), MatchesRegex("Mayor[0-9]+"));
    settle();
    ASSERT_TRUE(isShown("dlg_name_given"));
    EXPECT_EQ(textOf("dlg_name_given/text_msg"),
              LStrings::format("S_NAME_GIVEN", data().m_stdData.m_chrName, "ｗｅｉ lan"));
}

// The panel has no close button: Esc and its back button go back to the start screen, from the registration by way
// of the log-in.
TEST_F(Login, EscAndTheBackButtonGoBackToTheStartScreen) {
    reachAccountDialog();
    tap("btn_reg");
    releaseEscape(app);
    settle();
    EXPECT_TRUE(isShown("node_login"));
    releaseEscape(app);
    await<StartGameScene>();
    tap("btn_startgame");
    await<LoginScene>();
    tap("btn_back");
    await<StartGameScene>();
    EXPECT_THAT(web.requests(".php"), IsEmpty());
    // Enter on the start screen presses Play.
    pressKey(app, engine::Key::Enter);
    await<LoginScene>();
}

// Tab hands each field's text on and opens the next, Shift+Tab the one before; Enter hands the box's text on and sends
// the form, as its main button does.
TEST_F(Login, TabGoesThroughTheFormAndEnterSendsIt) {
    reachAccountDialog();
    tap("btn_reg");
    tap("btn_uname");
    // Looks the box up anew at each call, because Tab closes one and opens another; a pointer kept
    // from before would be stale. It gives null when no box is open.
    const auto typingBox = [this] {
        settle();
        const InputDialog* box = topDialog<InputDialog>();
        return box ? box->field() : nullptr;
    };
    typeInWindow(app, "settler");
    pressKey(app, engine::Key::Tab);
    ASSERT_TRUE(typingBox());
    EXPECT_EQ(typingBox()->placeholder(), text("S_ACCOUNT_ASK_PWD"));
    EXPECT_EQ(textOf("btn_uname"), "settler");
    typeInWindow(app, "secret");
    pressKey(app, engine::Key::Tab);
    EXPECT_EQ(typingBox()->placeholder(), text("S_ACCOUNT_ASK_REPWD"));
    typeInWindow(app, "secret");
    pressKey(app, engine::Key::Tab);
    EXPECT_EQ(typingBox()->text(), "settler");  // round to the first again, whole and selected
    EXPECT_EQ(typingBox()->selectionAnchor(), 0);
    // Going back from the first field leads round to the last, as going on from the last led to
    // the first.
    pressKey(app, engine::Key::Tab, {.shift = true});
    EXPECT_EQ(typingBox()->placeholder(), text("S_ACCOUNT_ASK_REPWD"));
    EXPECT_THAT(web.requests(".php"), IsEmpty());
    // The box still holds the repeated password, which must be handed on before the form is sent,
    // or the two would not match.
    pressKey(app, engine::Key::Enter);
    await<MainScene>();
    EXPECT_EQ(data().m_account, "settler");
}

IN_EVERY_LANGUAGE(EntryScreens, EntryTest);

// A name being mended in its middle: the caret stands where it is, in Chinese too.
TEST_P(EntryScreens, TypingWithTheCaretInTheMiddle) {
    reachAccountDialog();
    tap("btn_uname");
    const std::string_view language = GetParam();
    const bool chinese = language != Language::English;
    const std::string mayor = language == Language::Chinese ? "镇长" : "鎮長";
    // The caret starts at the end. Four steps left of "mayor of town" put it before "town", and
    // two steps left of the Chinese name put it before the title.
    typeInWindow(app, chinese ? "明湖" + mayor : "mayor of town");
    for (int left = 0; left < (chinese ? 2 : 4); ++left) pressKey(app, engine::Key::Left);
    typeInWindow(app, chinese ? "的" : "the ");
    EXPECT_EQ(topDialog<InputDialog>()->field()->text(), chinese ? "明湖的" + mayor : "mayor of the town");
    saveScreen("typing_caret");
}

// The greeting depends on the stored name alone. Without a key the player still has to log in, so
// Play leads to the account dialog and not to the town.
TEST_P(EntryScreens, OnlyAReturningPlayerIsWelcomedBack) {
    reachAccountDialog();
    EXPECT_EQ(textOf("text_welcome"), text("S_ACCOUNT_WELCOME_NEW"));
    saveScreen("entry_first_start");

    // As after logging out: the name stays, the key does not.
    GamePlatform::setLocalAccount("wanderer", "");
    hx::raise(this, EVT_SCENE_RESTART);
    play(3);
    await<StartGameScene>();
    tap("btn_startgame");
    await<LoginScene>();
    EXPECT_EQ(textOf("text_welcome"), text("S_ACCOUNT_WELCOME"));
}

TEST_P(EntryScreens, AnAddressGivesTheNameBeforeItsAtAndTheTownSaysSoOnce) {
    reachAccountDialog();
    tap("btn_reg");
    enter("btn_uname", "tester@site.com");
    enter("btn_pwd", "secret");
    enter("btn_repwd", "secret");
    tap("btn_regok");
    await<MainScene>();
    EXPECT_EQ(textOf("text_name"), "tester");
    settle();
    ASSERT_TRUE(isShown("dlg_name_given"));
    EXPECT_EQ(textOf("dlg_name_given/text_msg"), LStrings::format("S_NAME_GIVEN_ADDRESS", "tester", "tester@site.com"));
    saveScreen("name_given");
    // The guide's greeting stands over the town until it has been read.
    for (int line = 0; line < 10 && isShown("btn_continue"); ++line) tap("btn_continue");
    tap("dlg_name_given/btn_ok");
    settle();
    EXPECT_FALSE(isShown("dlg_name_given"));

    // The second start goes straight from Play to the town, as the account is stored by now, and
    // the note about the name must not come again.
    hx::raise(this, EVT_SCENE_RESTART);
    play(3);
    await<StartGameScene>();
    tap("btn_startgame");
    await<MainScene>();
    settle();
    EXPECT_FALSE(isShown("dlg_name_given"));
}

// While the web side answers 503 the update cannot go on, which keeps its screen up for the
// picture. The answers are passed on again before the server list is set, so that the list holds.
TEST_P(EntryScreens, FromTheUpdateToTheLogIn) {
    web.answer("", "", 503);
    app.onStart();
    saveScreen("entry_update");
    web.passOnAll();
    web.answer("serverlist.txt", serverList({"Brightmere", "Pine Ridge", "Old Harbour"}));
    await<StartGameScene>();
    play(4);
    saveScreen("entry_start");
    resizeWindow(1024, 768);
    saveScreen("entry_start_4x3");
    resizeWindow(1260, 540);
    saveScreen("entry_start_21x9");
    // Back to the first shape after 4:3 and 21:9, so that the remaining screens are all of one
    // size.
    resizeWindow(1136, 640);
    tap("btn_selectserver");
    saveScreen("entry_servers");
    tap("button_close");

    tap("btn_startgame");
    await<LoginScene>();
    saveScreen("entry_account");
    tap("btn_reg");
    enter("btn_uname", "wanderer");
    // Tapping and typing by hand leaves the box open for the picture, where enter would have
    // pressed its OK.
    tap("btn_pwd");
    type("secret");
    saveScreen("entry_password");
    tap("btn_send");
    saveScreen("entry_register");
    // Closing the dialog during registration goes back to the log-in form, which is the last
    // screen saved.
    topDialog<LoginDialog>()->close();
    saveScreen("entry_login");
}

TEST_P(EntryScreens, EmptiedPasswords) {
    reachAccountDialog();
    tap("btn_reg");
    enter("btn_uname", "wanderer");
    // Filling each field first matters: the picture is to show fields that were emptied, not ones
    // left untouched.
    for (const char* button : {"btn_pwd", "btn_repwd"}) {
        enter(button, "secret");
        enter(button, "");
    }
    saveScreen("login_password_emptied");
}

}  // namespace
