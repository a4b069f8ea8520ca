#pragma once

#include "Common/EventDispatcher.h"
#include "Scenes/ShellLayer.h"
#include "engine/io/Http.h"

struct GameServerInfo;
class WebReply;

/// Turns the stored account, or one from the account dialog, into a logged-in link to the chosen game server:
/// a check at that server's web host, the connection, the log-in message and its answer.
class LoginLayer : public ShellLayer, public hx::EventListener {
public:
    bool init();
    void onEnter() override;
    void handleEvent(void* sender, const hx::_Event& event) override;

    // The road for accounts without a password, which the game does not take at present.
    /// Whether a name and a key are stored.
    bool loadAccount();
    void createAccount();
    void checkUserInfo(const std::string& /*name*/, const std::string& /*password*/, const std::string& /*extra*/) {}
    void onCreateAccountWebResponse(const engine::HttpResponse& response);
    void onCheckUserInfoWebResponse(const engine::HttpResponse& response);

private:
    void showMsg(const std::string& text);
    void doGameLogin();
    void doGameLoginSoon();
    void onGameLoginSuccess() { doGameLoginSoon(); }
    void doCheckGameLogin(const std::string& name, const std::string& authKey, int dt);
    void onCheckGameLoginWebResponse(const engine::HttpResponse& response);
    void logInAsIssued(const WebReply& reply);
    /// Null when there is none that can be reached; the network-error scene then follows.
    const GameServerInfo* getSelectedGameServer();
    void doLogin();
    void doEnterGame();

    void ask(const std::string& text, void (LoginLayer::*onClosed)(int));
    void onDialogMustUpdate(int result);
    void onDialogNeedUpdate(int result);
    void onDialogPwd(int result);
    void onDialogError(int result);

    std::string m_account;
    std::string m_authKey;
    int m_uid = 0;  // chooses the server's line
};

class LoginScene : public engine::Scene {
public:
    bool init();
};
