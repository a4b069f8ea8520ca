#pragma once

#include "Dialogs/Framework/Dialog.h"

/// The message box: a title, a text and an OK button.
class MessageDialog : public Dialog, public Shared<MessageDialog> {
public:
    enum Answer : int { CONFIRMED = 0, DISMISSED = 1 };

    /// The shared box, titled "S_TITLE_INFO"; `onConfirmed` runs only after OK.
    static void confirm(engine::Node* parent, const std::string& text, std::function<void()> onConfirmed = nullptr);

    bool init();
    using Dialog::show;
    /// The texts must be translated already. The callback gets an Answer once, as the closing starts.
    void show(engine::Node* parent, const std::string& title, const std::string& text,
              std::function<void(int answer)> callback = nullptr);
    /// A question, whose answer is a choice: Cancel, and the main button that says what is done ("S_SHOP_BUY").
    void ask(engine::Node* parent, const std::string& title, const std::string& text, const std::string& doKey,
             std::function<void(int answer)> callback);
    static MessageDialog* askShared(engine::Node* parent, const std::string& title, const std::string& text,
                                    const std::string& doKey, std::function<void(int answer)> callback);
    bool onClose() override;
    bool isMessage() const override { return true; }
    void onEnter() override;
    void onExit() override;

private:
    void onBtnClick();

    std::function<void(int)> m_msgCallback;
    int m_msgResult = DISMISSED;
    engine::Widget* m_btnOk = nullptr;
    engine::Widget* m_btnCancel = nullptr;
    float m_okAlone = 0;  // where OK stands by itself; beside Cancel it stands as far from the middle
};
