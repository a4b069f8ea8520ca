#include "Dialogs/Social/NewFriendDialog.h"

#include "Common/MusicManager.h"
#include "Net/GameNetMessage.h"

bool NewFriendDialog::init() {
    if (!initWithCSBFile("ui/dlg_newfriend.csb")) return false;
    ui().onTap("btn_yes", [this] { onBtnClick(); });
    return true;
}

void NewFriendDialog::show(engine::Node* parent, int chrId, const std::string& name) {
    m_chrId = chrId;
    m_name = name;
    ui().optional().setText("text_name", m_name);
    Dialog::show(parent);
    MusicManager::getInstance()->playEff("findfriend");
}

void NewFriendDialog::onBtnClick() {
    GameNetMessage::getInstance()->reqFriendAdd(m_chrId);
    close();
}
