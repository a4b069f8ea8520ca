#include "Dialogs/Framework/DialogTools.h"
#include "UI/GameUILayer.h"

using namespace engine;

void GameUILayer::onPeopleButton(Widget* /*sender*/) {
    // Waits for DialogSurvivors: if (sender == m_btnSurvivors) showNew<DialogSurvivors>(this);
    // Waits for DialogHero: if (sender == m_btnHero) showNew<DialogHero>(this);
    // Waits for DialogTreatment: if (sender == m_btnTreatment) DialogTreatment::showShared(this);
}

void GameUILayer::showGuestDialog(unsigned /*roleId*/) {
    // Waits for Dlg_Guest: Dlg_Guest::showShared(this, roleId);
}

void GameUILayer::updateUsableItemMark() {
    if (m_imgSurvivorsAdd) m_imgSurvivorsAdd->setVisible(GameData::getInstance()->haveCanUseItem());
}

void GameUILayer::handleEventRoleHire(int result, unsigned /*roleId*/) {
    if (result != RESULT_OK) return toastResult("S_HIREROLERESULT_", std::min(result, 0));
    // Waits for DialogNewSurvivor: DialogNewSurvivor::showShared(this, roleId);
}
