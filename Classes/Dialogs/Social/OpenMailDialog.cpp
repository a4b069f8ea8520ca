#include "Dialogs/Social/OpenMailDialog.h"

#include "Common/GameCfg.h"
#include "Common/LStrings.h"
#include "Data/GameData.h"

bool OpenMailDialog::init() {
    if (!initWithCSBFile("ui/dlg_mailopen.csb")) return false;
    ui().onTap("btn_ok", [this] { handleBtnClick(); });
    return true;
}

void OpenMailDialog::show(engine::Node* parent, int /*mailId*/) {
    const GameData::_MailData& mail = GameData::getInstance()->m_openedMail;
    ui().setText("text_friendname", mail.fromName);
    for (int slot = 1; const int gift : mail.items) {
        const std::string image = engine::format("img_%d", slot++);
        ui().setVisible(image, gift > 0);
        if (gift < 1) continue;
        ui().setIcon(image, gift)
            .in(image)
            .setText("text_name", LStrings::get(GameCfg::getInstance()->getItemName(gift)));
    }
    Dialog::show(parent);
}
