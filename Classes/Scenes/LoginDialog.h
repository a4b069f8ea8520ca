#pragma once

#include "Common/EventDispatcher.h"
#include "Dialogs/Framework/Dialog.h"
#include "engine/io/Http.h"

/// Logs in to the account server, or registers there. It stores the key that the server issues, never the password.
class LoginDialog : public Dialog, public hx::EventListener {
public:
    /// Of a name, a password and a key, in bytes.
    static constexpr size_t SHORTEST = 6;

    bool init();
    bool onClose() override;
    /// From the registration it goes back to the log-in, and from there to the start screen, as its back button does.
    void onEscape() override;
    void handleEvent(void*, const hx::_Event&) override {}

    std::function<void()> m_onLoginSuccess;

private:
    using InputHandler = void (LoginDialog::*)(bool confirmed, const std::string& text);
    /// A field of the form, which opens the input dialog.
    struct Entry {
        const char* button;
        const char* promptKey;
        InputHandler handler;
        std::string LoginDialog::*value;
        bool masked;
    };
    static const Entry ENTRIES[3];  // in the order of Tab

    void showLogin();
    void showReg();
    void goBack();
    void onBtnClick(engine::Widget* sender);
    /// With what was typed there before, selected, so that typing replaces it; Tab goes on to the next field shown.
    void askFor(int entry);
    void askForNext(int entry, bool backward);
    void showEntry(const std::string& button, const std::string& text);
    void onInputUname(bool confirmed, const std::string& text);
    void onInputPwd(bool confirmed, const std::string& text);
    void onInputRePwd(bool confirmed, const std::string& text);

    void doLogin();
    void doReg();
    void send(const char* page, void (LoginDialog::*handler)(const engine::HttpResponse&));
    void onLoginWebResponse(const engine::HttpResponse& response) { handleReply(response, "S_LOGINFAIL_"); }
    void onRegWebResponse(const engine::HttpResponse& response) { handleReply(response, "S_REGFAIL_"); }
    void handleReply(const engine::HttpResponse& response, const std::string& failurePrefix);

    std::string m_uname;
    std::string m_pwd;
    std::string m_rePwd;
    bool m_busy = false;  // a request is under way
};
