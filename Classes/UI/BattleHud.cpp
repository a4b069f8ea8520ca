/*
 * Runs the common part of a battle screen, from loading the layout to leaving the field. A tap on
 * the cancel button opens a shared question, and a confirmed answer raises EVT_BATTLE_RETREAT for
 * listeners to act on. When the result event comes, any open question is closed, the result dialog
 * is shown, and its close callback leads to the subclass's `winDialogCallback`. `m_retreatAsked`
 * links the two paths, as it tells the result whether a question is still pending.
 */
#include "UI/BattleHud.h"

#include <utility>

#include "Common/GameMessage.h"
#include "Common/LStrings.h"
#include "Data/BattleData.h"
#include "Dialogs/Battle/WinDialog.h"
#include "Dialogs/Framework/MessageDialog.h"
#include "UI/HudTouches.h"

using namespace engine;

constexpr int LAYOUT_Z = 100;

bool BattleHud::init(MainScene* scene) {
    m_mainScene = scene;
    m_rootNode = loadLayout("ui/BattleUI.csb");
    m_btnCancel = ui().get("btn_cancel");
    if (!m_btnCancel) return false;
    Dialog::setTextStyle(m_rootNode);
    addChild(m_rootNode, LAYOUT_Z);
    hud::takeTouchesOnWhatIsDrawn(*this, *m_rootNode);
    ui().onTap("btn_cancel", [this] { onBtnClick(); });
    return true;
}

void BattleHud::onExit() {
    removeAllEventListenerWithThis();
    ViewLayer::onExit();
}

void BattleHud::handleEvent(void*, const hx::_Event& event) {
    switch (event.id) {
        case EVT_BATTLE_RESULT: return showResult(event.p1 == BATTLE_WON, event.p2);
        // Once the battle is over there is nothing left to retreat from, so the question can no
        // longer be opened.
        case EVT_BATTLE_OVER: return m_btnCancel->setEnabled(false);
    }
}

void BattleHud::onBtnClick() {
    m_retreatAsked =
        MessageDialog::askShared(this, LStrings::get("S_BATTLE_OUT_TITLE"), LStrings::get("S_BATTLE_OUT_MESSAGE"),
                                 "S_BATTLE_RETREAT", [this](int result) { onMessageDialogResult(result); });
}

void BattleHud::onMessageDialogResult(int result) {
    // Cleared on every answer, a refusal too, so that `showResult` finds no question to close
    // after it has been answered.
    m_retreatAsked = nullptr;
    if (result != MessageDialog::CONFIRMED) return;
    // Disabled before the event goes out, so that a second tap cannot ask for the same retreat
    // again.
    m_btnCancel->setEnabled(false);
    hx::raise(this, EVT_BATTLE_RETREAT);
}

void BattleHud::showResult(bool won, int value) {
    GameMessage::getInstance()->answer(WaitingFor::BATTLE_RESULT, {});  // the dialog is the answer
    // The result answers the question whether to retreat: it goes, rather than stand under the result, the two dark
    // backgrounds over each other hiding the battle.
    MessageDialog* question = std::exchange(m_retreatAsked, nullptr);
    // The pointer is compared with the shared instance before it is followed: one that no longer
    // matches is not dereferenced.
    if (question && question == MessageDialog::m_instance && question->isOpen()) question->close();
    WinDialog* dialog = WinDialog::shared();
    // Without a dialog there is nothing to close later, so the battlefield is left at once rather
    // than never.
    if (!dialog) return winDialogCallback();
    dialog->m_closeCallback = [this] { winDialogCallback(); };
    dialog->show(this, won, value);
}
