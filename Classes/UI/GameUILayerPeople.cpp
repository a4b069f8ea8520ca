/*
 * Opens the dialogs for survivors, the hero, treatment and guests, from button presses and game
 * events, and shows the mark for usable items as the game data has it.
 */
#include "Dialogs/Framework/DialogTools.h"
#include "Dialogs/People/DialogHero.h"
#include "Dialogs/People/DialogNewSurvivor.h"
#include "Dialogs/People/DialogSurvivors.h"
#include "Dialogs/People/DialogTreatment.h"
#include "Dialogs/People/Dlg_Guest.h"
#include "UI/GameUILayer.h"

using namespace engine;

void GameUILayer::onPeopleButton(Widget* sender) {
    if (sender == m_btnSurvivors) showNew<DialogSurvivors>(this);
    if (sender == m_btnHero) showNew<DialogHero>(this);
    if (sender == m_btnTreatment) DialogTreatment::showShared(this);
}

void GameUILayer::showGuestDialog(unsigned roleId) { Dlg_Guest::showShared(this, roleId); }

void GameUILayer::updateUsableItemMark() {
    if (m_imgSurvivorsAdd) m_imgSurvivorsAdd->setVisible(GameData::getInstance()->haveCanUseItem());
}

void GameUILayer::handleEventRoleHire(int result, unsigned roleId) {
    // Failure codes above 0 share the text for 0, while negative ones keep their own: -2 stays -2.
    if (result != RESULT_OK) return toastResult("S_HIREROLERESULT_", std::min(result, 0));
    DialogNewSurvivor::showShared(this, roleId);
}
