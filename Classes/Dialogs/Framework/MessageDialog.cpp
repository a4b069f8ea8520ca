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
    return m_btnOk != nullptr;
}

void MessageDialog::show(Node* parent, const std::string& title, const std::string& text,
                         std::function<void(int)> callback) {
    ui().setText("textdialogtitle", title.empty() ? "消 息" : title).setText("text_msg", text);
    m_msgCallback = std::move(callback);
    m_msgResult = DISMISSED;
    Dialog::show(parent);
}

void MessageDialog::onEnter() {
    Dialog::onEnter();
    m_btnOk->onTap([this] { onBtnClick(); });
}

void MessageDialog::onExit() {
    m_btnOk->onTap(nullptr);
    Dialog::onExit();
}

void MessageDialog::onBtnClick() {
    playButtonSound();
    m_msgResult = CONFIRMED;
    close();
}

bool MessageDialog::onClose() {
    if (const auto callback = std::exchange(m_msgCallback, nullptr)) callback(m_msgResult);
    return Dialog::onClose();
}
