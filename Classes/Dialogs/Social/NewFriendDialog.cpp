/*
 * Fills a dialog that offers a friend request to one player, and sends that request when the
 * player agrees. show stores the target and picks the offer or the waiting state through
 * showAsked. The button handler later reads the stored id and name, so show must run before a tap
 * can mean anything.
 */
#include "Dialogs/Social/NewFriendDialog.h"

#include "Common/GameCfg.h"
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
void NewFriendDialog::show(engine::Node* parent, int chrId, const std::string& name, int level) {
    m_chrId = chrId;
    m_name = name;
    // Level 0 skips the lookup, so the row stays null and the level label is emptied and hidden.
    const _LevelUpInfo* row = level > 0 ? GameCfg::getInstance()->getLevelUpInfo(level) : nullptr;
    ui().optional()
        .setText("text_name", m_name)
        .setText("text_level", row ? LStrings::get(row->title) : "")
        .setVisible("text_level", row != nullptr);
    showAsked(GameData::getInstance()->hasAskedToBeFriends(chrId));
    Dialog::show(parent);
    MusicManager::getInstance()->playEff("findfriend");
}

void NewFriendDialog::onBtnClick() {
    GameData::getInstance()->askToBeFriends(m_chrId);
    toastText("S_NEWFRIEND_SENT_TO", m_name);
    close();
}

// Sets both widgets either way, so a dialog shown again keeps nothing from its last player.
void NewFriendDialog::showAsked(bool asked) {
    ui().optional()
        .setText("text_ask", LStrings::get(asked ? "S_NEWFRIEND_WAITING" : "S_NEWFRIEND_ASK"))
        .setVisible("btn_yes", !asked)
        .setVisible("text_sent", asked);
}
