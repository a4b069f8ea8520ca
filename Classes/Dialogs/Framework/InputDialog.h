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

    /// For a mask or a placeholder, which last until the next `show`.
    engine::TextField* field() const { return m_textInput; }

private:
    using Dialog::show;
    void onBtnClick();

    engine::TextField* m_textInput = nullptr;
    engine::Button* m_btnSend = nullptr;
    InputCallback m_inputCallback;
};
