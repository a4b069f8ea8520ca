/*
 * Shows a text with one OK button, or a question with a Cancel button beside it. Each showing
 * starts as DISMISSED and only OK changes that, so Cancel and other ways of closing give the same
 * answer. onClose delivers it to the callback.
 */
#include "Dialogs/Framework/MessageDialog.h"

#include "Common/LStrings.h"

using namespace engine;

void MessageDialog::confirm(Node* parent, const std::string& text, std::function<void()> onConfirmed) {
    showShared(parent, LStrings::get("S_TITLE_INFO"), text, [onConfirmed = std::move(onConfirmed)](int answer) {
        if (answer == CONFIRMED && onConfirmed) onConfirmed();
    });
}

bool MessageDialog::init() {
    if (!initWithCSBFile("ui/ui_msgdlg.csb")) return false;
    m_btnOk = ui().get("btn_ok");
    m_btnCancel = ui().get("btn_no");
    if (!m_btnOk || !m_btnCancel) return false;
    // Kept from the layout, because ask moves the button and show has to put it back.
    m_okAlone = m_btnOk->position().x;
    return true;
}

void MessageDialog::show(Node* parent, const std::string& title, const std::string& text,
                         std::function<void(int)> callback) {
    ui().setText("textdialogtitle", title.empty() ? "消 息" : title)
        .setText("text_msg", text)
        .setText("btn_ok", LStrings::get("S_BTN_OK"));
    m_btnOk->setPosition({m_okAlone, m_btnOk->position().y});
    m_btnCancel->setVisible(false);
    m_msgCallback = std::move(callback);
    m_msgResult = DISMISSED;
    Dialog::show(parent);
}

void MessageDialog::ask(Node* parent, const std::string& title, const std::string& text, const std::string& doKey,
                        std::function<void(int)> callback) {
    // Comes first, since show resets the button's text and place and hides Cancel, which the lines
    // below then change.
    show(parent, title, text, std::move(callback));
    ui().setText("btn_ok", LStrings::get(doKey));
    // Mirrors Cancel about the place where OK stands alone: with that at 300 and Cancel at 400, OK
    // goes to 2 * 300 - 400 = 200.
    m_btnOk->setPosition({2 * m_okAlone - m_btnCancel->position().x, m_btnOk->position().y});
    m_btnCancel->setVisible(true);
}

MessageDialog* MessageDialog::askShared(Node* parent, const std::string& title, const std::string& text,
                                        const std::string& doKey, std::function<void(int)> callback) {
    MessageDialog* dialog = shared();
    if (dialog) dialog->ask(parent, title, text, doKey, std::move(callback));
    return dialog;
}

void MessageDialog::onEnter() {
    Dialog::onEnter();
    m_btnOk->onTap([this] { onBtnClick(); });
    m_btnCancel->onTap([this] {
        playButtonSound();
        close();
    });
}

void MessageDialog::onExit() {
    // The handlers are set in onEnter and dropped here, so a tap has an effect only between the
    // two.
    m_btnOk->onTap(nullptr);
    m_btnCancel->onTap(nullptr);
    Dialog::onExit();
}

void MessageDialog::onBtnClick() {
    playButtonSound();
    m_msgResult = CONFIRMED;
    close();
}

bool MessageDialog::onClose() {
    // Emptied before the call, so one showing answers once, and a callback that shows the box
    // again can store a new one here.
    if (const auto callback = std::exchange(m_msgCallback, nullptr)) callback(m_msgResult);
    return Dialog::onClose();
}
