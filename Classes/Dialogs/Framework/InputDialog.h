#pragma once

#include "Dialogs/Framework/Dialog.h"

/// One line of text and a send button. It checks nothing, and a dismissal calls nobody.
class InputDialog : public Dialog, public Shared<InputDialog> {
public:
    using InputCallback = std::function<void(bool confirmed, const std::string& text)>;

    bool init();
    /// `buttonTitle` must be translated already; null gives "ok".
    void show(engine::Node* parent, InputCallback callback, const char* buttonTitle);
    void onShow() override;
    bool onClose() override;

    /// For a mask, a placeholder, a text to begin with or a length limit, which last until the next `show`.
    engine::TextField* field() const { return m_textInput; }
    /// Makes Tab, or Shift+Tab, hand the text on as the send button does, and then call `move` (with true for
    /// Shift+Tab): to go to the next field of a form. Until the next `show`.
    void onTab(std::function<void(bool backward)> move) { m_onTab = std::move(move); }
    /// Makes Enter in the field, once it has handed the text on as the send button does, call `send`: to send the form
    /// that the field belongs to, as its main button does. A click on the send button only hands the text on. Until the
    /// next `show`.
    void onEnterSends(std::function<void()> send) { m_onEnter = std::move(send); }
    /// From inside the callback: the dialog stays with what was typed, for the player to mend.
    void keepOpen() { m_keepOpen = true; }

private:
    using Dialog::show;
    void onBtnClick();
    void onTabKey(bool backward);
    void onEnterKey();

    engine::TextField* m_textInput = nullptr;
    engine::Button* m_btnSend = nullptr;
    InputCallback m_inputCallback;
    std::function<void(bool)> m_onTab;
    std::function<void()> m_onEnter;
    int m_longest = 0;  // as the layout says
    bool m_keepOpen = false;
};
