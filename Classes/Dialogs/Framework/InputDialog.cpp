/*
 * Takes one line of text and hands it to a callback, by the send button, Enter or Tab. show puts
 * the field back to its defaults and drops the Tab and Enter actions, so a caller sets its own
 * after show.
 */
#include "Dialogs/Framework/InputDialog.h"

#include "Common/GameMessage.h"
#include "Common/LStrings.h"

using namespace engine;

bool InputDialog::init() {
    if (!initWithCSBFile("ui/dlg_textinput.csb")) return false;
    m_textInput = ui().get<TextField>("text_input");
    m_btnSend = ui().get<Button>("btn_send");
    if (!m_textInput || !m_btnSend) return false;
    m_btnSend->onTap([this] { onBtnClick(); });
    m_textInput->onSubmit([this] { onEnterKey(); });
    m_textInput->onTab([this](bool backward) { onTabKey(backward); });
    m_longest = m_textInput->maxLength();
    m_textInput->onUndrawable([] { toast(LStrings::get("S_INPUT_UNDRAWABLE")); });
    return true;
}

void InputDialog::show(Node* parent, InputCallback callback, const char* buttonTitle) {
    m_textInput->setText("");
    m_textInput->setPlaceholder("");
    m_textInput->setMasked(false);
    m_textInput->setMaxLength(m_longest);
    m_onTab = nullptr;
    m_onEnter = nullptr;
    Dialog::show(parent);
    m_btnSend->setTitle(buttonTitle ? buttonTitle : "ok");
    m_inputCallback = std::move(callback);
}

void InputDialog::onShow() {
    Dialog::onShow();
    m_textInput->focus();
}

void InputDialog::onBtnClick() {
    playButtonSound();
    // The callback may show this dialog again for another text. The count of showings then
    // differs, and the new showing is not closed.
    const unsigned showing = showings();
    m_keepOpen = false;
    if (const InputCallback callback = m_inputCallback) callback(true, m_textInput->text());
    if (showing == showings() && !std::exchange(m_keepOpen, false)) close();
}

void InputDialog::onEnterKey() {
    // Copied first, because the callback run by onBtnClick may call show, which clears m_onEnter.
    const auto send = m_onEnter;
    onBtnClick();
    if (send && !isOpen()) send();  // not when the text was kept to be mended
}

void InputDialog::onTabKey(bool backward) {
    const auto move = m_onTab;
    const InputCallback callback = m_inputCallback;
    if (!move || !isOpen()) return;
    // Closes before handing on the text, so that the callback or move can open this same dialog
    // for the next field without having it closed again.
    close();
    if (callback) callback(true, m_textInput->text());
    move(backward);
}

bool InputDialog::onClose() {
    m_textInput->blur();
    return Dialog::onClose();
}
