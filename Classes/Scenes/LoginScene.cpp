/*
 * Takes a stored account through a web check, a connection and the log-in message to the loading
 * scene. doGameLogin either sends the stored key to the check or opens LoginDialog, whose success
 * leads back to doGameLogin. The check's reply fills m_account, m_authKey and m_uid, which doLogin
 * needs to pick a line, connect and send the log-in. The server's answer arrives as an event in
 * handleEvent, which enters the game or asks the player what to do. A missing server or a failed
 * connection goes through failWith to the network-error scene.
 */
#include "Scenes/LoginScene.h"

#include "Common/Kinds.h"
#include "Data/GameData.h"
#include "Dialogs/Framework/DialogTools.h"
#include "Dialogs/Framework/MessageDialog.h"
#include "Net/GameNetMessage.h"
#include "Platform/GamePlatform.h"
#include "Scenes/LoginDialog.h"
#include "Scenes/SceneManager.h"
#include "Scenes/WebReply.h"
#include "engine/core/Clock.h"
#include "engine/scene/Stage.h"

using namespace engine;

namespace {

// The wait before doGameLogin runs again, after the dialog's success or a refused check.
constexpr float RETRY_SECONDS = 0.1f;
constexpr int CONNECT_SECONDS = 30;
// The result for which the stored account is forgotten; after other failures it is kept and tried
// again.
constexpr int LOGIN_WRONG_KEY = 2;
constexpr int WEB_PROTOCOL_VERSION = 10;
constexpr size_t LONGEST_KEY = 255;

struct StoredKey {
    std::string key;
    int dt = 0;
};

/// An auth string is "key|dt".
std::optional<StoredKey> splitAuthString(const std::string& auth) {
    const size_t bar = auth.find('|');
    // Without a bar, find returns npos, which is greater than LONGEST_KEY, so the last test
    // refuses that case too. Past this line there is a bar with at least one byte before it.
    if (auth.size() < LoginDialog::SHORTEST || bar == 0 || bar > LONGEST_KEY) return std::nullopt;
    const char* number = auth.c_str() + bar + 1;
    // The comparison yields 1 after a sign and 0 otherwise, so this is the first character that
    // has to be a digit. In "abcdef|-12" it is the 1; in "abcdef|" and "abcdef|-" it is the
    // string's end, which is refused.
    const char firstDigit = number[*number == '-' || *number == '+'];
    if (firstDigit < '0' || firstDigit > '9') return std::nullopt;
    // For "abcdef|17" the bar is at 6, which gives the key "abcdef" and a dt of 17.
    return StoredKey{auth.substr(0, bar), Common::getIntFromStr(number)};
}

void failWith(int code) {
    // Set before the change of scene, so that the code is in place when the error scene starts.
    SceneManager::m_lasterrorcode = code;
    SceneManager::getInstance()->runScene(SCENE_NET_DISCONNECT, true);
}

}  // namespace

bool LoginScene::init() {
    addChild(make<LoginLayer>());
    return true;
}

bool LoginLayer::init() {
    addStatusPicture("loading...");
    addEventListeners({EVT_LOGIN_AUTH_RESULT, EVT_NET_ERROR});
    return true;
}

void LoginLayer::onEnter() {
    ShellLayer::onEnter();
    doGameLogin();
    showMsg(LStrings::get("S_LOGIN_CHECK"));
}

void LoginLayer::showMsg(const std::string& text) { Widgets(this).setText("loginmsgtext", text); }

// The stored account

void LoginLayer::doGameLogin() {
    std::string name, auth;
    GamePlatform::getLocalAccount(name, auth);
    const std::optional<StoredKey> stored = splitAuthString(auth);
    // After a log-out the auth string is empty, splitAuthString returns nothing, and the dialog
    // opens although a name is stored.
    if (stored && name.size() >= LoginDialog::SHORTEST) return doCheckGameLogin(name, stored->key, stored->dt);

    if (auto* dialog = make<LoginDialog>()) {
        // Set before the dialog is shown, so that it is there when the log-in succeeds.
        dialog->m_onLoginSuccess = [this] { onGameLoginSuccess(); };
        dialog->show(this);
    }
}

void LoginLayer::doGameLoginSoon() {
    // Runs from the scheduler, so the reply handler that asked for it has returned before a new
    // dialog or request begins.
    scheduleOnce("LoginLayer::doGameLogin", RETRY_SECONDS, [this](float) { doGameLogin(); });
}

void LoginLayer::doCheckGameLogin(const std::string& name, const std::string& authKey, int dt) {
    // When this gives null, failWith has already been called, so all that is left to do is to
    // explain it there.
    const GameServerInfo* server = getSelectedGameServer();
    if (!server) {
        // On the error scene, since a toast leaves with the scene that it was shown on.
        return stage().topScene()->scheduleOnce("LoginLayer::toast", 0, [](float) { toastText("S_LOGINFAIL_100"); });
    }
    requestFor(this,
               fmt::sprintf("http://%s/game/game_check.php?uname=%s&authkey=%s&dt=%d&sid=%d", server->interfacehost,
                            Common::UrlEncode(name), Common::UrlEncode(authKey), dt, server->sid),
               std::bind_front(&LoginLayer::onCheckGameLoginWebResponse, this));
}

void LoginLayer::onCheckGameLoginWebResponse(const HttpResponse& response) {
    const WebReply reply(response);
    const std::string *name = reply.text("uname"), *key = reply.text("authkey"), *uid = reply.text("uid");
    // A reply that lacks one of the three texts counts as refused, even if its code is OK.
    if (reply.code() != WebReply::OK || !name || !key || !uid) {
        toastText("S_LOGINFAIL_101");
        // Emptied before the retry: doGameLogin then finds no key and opens the dialog. With the
        // account left in place it would send the refused key again every RETRY_SECONDS.
        GamePlatform::setLocalAccount("", "");
        return doGameLoginSoon();
    }
    // From here on the name and key of the reply are used, not the stored ones, which stay
    // unchanged.
    m_account = *name;
    m_authKey = *key;
    m_uid = Common::getIntFromStr(uid->c_str());
    doLogin();
}

// The game server

const GameServerInfo* LoginLayer::getSelectedGameServer() {
    const GameServerInfo* server = GameCfg::getInstance()->getServerInfo(GameData::getInstance()->m_gameServerIndex);
    // The change of scene is started here, so a caller that gets null only has to stop.
    if (!server) failWith(NET_ERROR_SERVER_MISSING);
    return server;
}

void LoginLayer::doLogin() {
    const GameServerInfo* server = getSelectedGameServer();
    if (!server) return;
    // Must come before the line is chosen, since the remainder by a size of zero is undefined.
    if (server->lines.empty()) return failWith(NET_ERROR_SERVER_MISSING);
    GameData* data = GameData::getInstance();
    data->m_gameServerLineIndex = static_cast<int>(static_cast<uint64_t>(m_uid) % server->lines.size());
    const _GameServerLineInfo& line = server->lines[data->m_gameServerLineIndex];

    showMsg(LStrings::get("S_CONNECT_SERVER"));
    log("Connect server ...\n");
    GameNetMessage* link = GameNetMessage::getInstance();
    if (!link->Connect(line.host.c_str(), line.port, CONNECT_SECONDS, false)) {
        log("connect_fail %s %d\n", line.host, line.port);
        return failWith(NET_ERROR_CONNECTION_LOST);
    }
    log("Login Server ...\n");
    showMsg(LStrings::get("S_LOGIN_GAME"));
    // The shared data is filled once the link stands and before the request goes out, so that it
    // is ready for the answer.
    data->m_loginStarted = true;
    data->m_account = m_account;
    link->reqLogin(m_account, m_authKey);
}

void LoginLayer::handleEvent(void*, const hx::_Event& event) {
    // An answer that comes after the layer has left the stage must not open a dialog or change the
    // scene.
    if (event.id != EVT_LOGIN_AUTH_RESULT || !isRunning()) return;  // EVT_NET_ERROR is the scene manager's
    const int result = static_cast<int>(event.p1), newestVersion = event.p2, oldestVersion = event.p3;
    // Tested before the result, so a client that is too old gets no further even with a good key.
    // If CLIENT_VERSION were 20, an oldest version of 21 would demand the update; an oldest of 18
    // with a newest of 22 would offer it after a good log-in; a newest of 20 would enter the game
    // at once.
    if (oldestVersion > CLIENT_VERSION) {
        ask(LStrings::get("S_VER_MUST_UPDATE"), &LoginLayer::onDialogMustUpdate);
    } else if (result == SESSION_RESULT_OK && newestVersion <= CLIENT_VERSION) {
        doEnterGame();
    } else if (result == SESSION_RESULT_OK) {
        ask(LStrings::get("S_VER_NEED_UPDATE"), &LoginLayer::onDialogNeedUpdate);
    } else if (result == LOGIN_WRONG_KEY) {
        ask(LStrings::get("S_LOGINFAIL_PWD"), &LoginLayer::onDialogPwd);
    } else {
        ask(LStrings::format("S_LOGINFAIL_ERROR", result), &LoginLayer::onDialogError);
    }
}

void LoginLayer::doEnterGame() { SceneManager::getInstance()->runScene(SCENE_LOADING, true); }

void LoginLayer::ask(const std::string& text, void (LoginLayer::*onClosed)(int)) {
    showNew<MessageDialog>(this, LStrings::get("S_TITLE_INFO"), text, std::bind_front(onClosed, this));
}

// The result is ignored: however the message is closed, the update page opens and the game is not
// entered.
void LoginLayer::onDialogMustUpdate(int) { GamePlatform::openUpdatePage(); }

void LoginLayer::onDialogNeedUpdate(int result) {
    result == MessageDialog::DISMISSED ? GamePlatform::openUpdatePage() : doEnterGame();
}

void LoginLayer::onDialogPwd(int) {
    // Without this the restarted scene would find the same key and be refused again; now it opens
    // the account dialog.
    GamePlatform::setLocalAccount("", "");
    hx::raise(this, EVT_SCENE_RESTART);
}

// The account stays stored, so the restarted scene tries it once more.
void LoginLayer::onDialogError(int) { hx::raise(this, EVT_SCENE_RESTART); }

// Accounts without a password

bool LoginLayer::loadAccount() {
    // Cleared first, so that nothing of an earlier account can pass the length test below.
    m_account.clear();
    m_authKey.clear();
    GamePlatform::getLocalAccount(m_account, m_authKey);
    return m_account.size() >= LoginDialog::SHORTEST && m_authKey.size() >= LoginDialog::SHORTEST;
}

void LoginLayer::createAccount() {
    const GameServerInfo* server = getSelectedGameServer();
    if (!server) return;
    requestFor(this,
               fmt::sprintf("http://%s/game/auth_android.php?&v=%d&sid=%d&sv=%d&t=%d", server->interfacehost,
                            CLIENT_VERSION, server->sid, WEB_PROTOCOL_VERSION, wallSeconds()),
               std::bind_front(&LoginLayer::onCreateAccountWebResponse, this));
}

// No id is read from this reply, so m_uid keeps its value; with its initial 0, doLogin takes the
// first line.
void LoginLayer::onCreateAccountWebResponse(const HttpResponse& response) { logInAsIssued(WebReply(response)); }

void LoginLayer::onCheckUserInfoWebResponse(const HttpResponse& response) {
    const WebReply reply(response);
    const int* number = reply.number("id");
    const std::string* text = reply.text("id");
    // The id may come as a number or as text, and the number is preferred. It has to be in m_uid
    // before logInAsIssued, since that goes on to doLogin, which chooses the line by it.
    if (!number && !text) return failWith(NET_ERROR_ACCOUNT_REPLY);
    m_uid = number ? *number : Common::getIntFromStr(text->c_str());
    logInAsIssued(reply);
}

void LoginLayer::logInAsIssued(const WebReply& reply) {
    const std::string *name = reply.text("userid"), *key = reply.text("authkey");
    // Empty texts are refused as well as missing ones, so an empty name or key is never stored
    // here.
    if (reply.code() != WebReply::OK || !name || !key || name->empty() || key->empty()) {
        return failWith(NET_ERROR_ACCOUNT_REPLY);
    }
    m_account = *name;
    m_authKey = *key;
    GamePlatform::setLocalAccount(m_account, m_authKey);
    doLogin();
}
