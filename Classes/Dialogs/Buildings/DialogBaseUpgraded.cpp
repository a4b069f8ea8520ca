#include "Dialogs/Buildings/DialogBaseUpgraded.h"

#include "Common/LStrings.h"
#include "Common/MusicManager.h"

using namespace engine;

bool DialogBaseUpgraded::init() {
    m_closeOnTouchBG = false;
    if (!initWithCSBFile("ui/dlg_baseupgraded.csb")) return false;
    m_btnOk = ui().get<Button>("btn_ok");
    if (m_btnOk) m_btnOk->onTap([this] { onBtnClick(); });
    return m_btnOk != nullptr;
}

void DialogBaseUpgraded::show(Node* parent, int level) {
    ui().setText("txt_upgraded_info", LStrings::format("S_BASE_UPGRADED_INFO_0", level)).setNumber("txt_level", level);
    Dialog::show(parent);
    m_rootNode->stopAllActions();
    if (m_timeline) m_timeline->loop(m_rootNode, "anim");
    MusicManager::getInstance()->playEff("accept");
}

void DialogBaseUpgraded::onBtnClick() {
    hx::raise(nullptr, EVT_SHOW_UPGRADABLE);
    close();
}
