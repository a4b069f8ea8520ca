#pragma once

#include "Common/EventDispatcher.h"
#include "Dialogs/Framework/Dialog.h"
#include "Platform/DeviceBinding.h"

/// The settings: sound, full screen, language, the player's name, device binding, logging out and leaving.
class OptionDlg : public Dialog, public hx::EventListener {
public:
    bool init();
    void onShow() override;
    bool onClose() override;
    /// Closes the page shown over it first.
    void onEscape() override;
    void handleEvent(void* sender, const hx::_Event& event) override;

    // The reports of the host's device binding.
    void bindingdeviceCallback(int code);
    void restoreAccountCallback(int code, const std::string& account, const std::string& authString);
    void authCallBack_old() {}
    void authCallBack_new() {}

    /// Where the device keeps the name that this player knows to be theirs: one that they chose here, or one that the
    /// town gave them and told them of (GameUILayer::tellGivenName).
    static std::string knownNameKey();

private:
    void setMusic(bool on);
    /// Shows the window's state, which F11 and Alt+Enter change too.
    void showFullScreen();
    void onBtnClick(engine::Widget* sender);
    /// A handler for a dialog that stands beside this one, and so may outlive it.
    template <class... Args>
    std::function<void(Args...)> kept(void (OptionDlg::*handler)(Args...));
    void tell(const char* textKey, void (OptionDlg::*onClosed)(int));
    void chooseLanguage(const char* language);
    void handleChangeLangCallback(int result);
    void askToExit();
    void onExitGameCallback(int result);
    void askForName();
    void onInputNewName(bool confirmed, const std::string& name);
    /// False when a binding or restore is under way already.
    bool beginBinding(const char* textKey);
    /// The host's answer takes the place of the waiting line.
    template <class... Args>
    void answerBinding(const char* textKey, const Args&... args);
    void restoreAccountOKDialog(int result);

    std::string m_chosenLanguage;
    std::string m_refusedName;  // the last that was sent, until the server takes one
    bool m_musicOn = true;
    bool m_fullScreenShown = false;
    bool m_bindingBusy = false;
    DeviceBinding m_binding;
};
