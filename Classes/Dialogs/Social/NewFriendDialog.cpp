#include "Dialogs/Social/NewFriendDialog.h"

#include "Common/LStrings.h"
#include "Common/MusicManager.h"
#include "Data/GameData.h"
#include "Dialogs/Framework/DialogTools.h"

bool NewFriendDialog::init() {
    if (!initWithCSBFile("ui/dlg_newfriend.csb")) return false;
    ui().onTap("btn_yes", [this] { onBtnClick(); });
    return true;
}

// A request already sent is not offered again: the dialog says that it has gone.
void NewFriendDialog::show(engine::Node* parent, int chrId, const std::string& name) {
    m_chrId = chrId;
    m_name = name;
    ui().optional().setText("text_name", m_name);
    showAsked(GameData::getInstance()->hasAskedToBeFriends(chrId));
    Dialog::show(parent);
    MusicManager::getInstance()->playEff("findfriend");
}

void NewFriendDialog::onBtnClick() {
    GameData::getInstance()->askToBeFriends(m_chrId);
    toastText("S_NEWFRIEND_SENT_TO", m_name);
    close();
}

void NewFriendDialog::showAsked(bool asked) {
    ui().optional()
        .setText("text_ask", LStrings::get(asked ? "S_NEWFRIEND_WAITING" : "S_NEWFRIEND_ASK"))
        .setVisible("btn_yes", !asked)
        .setVisible("text_sent", asked);
}
