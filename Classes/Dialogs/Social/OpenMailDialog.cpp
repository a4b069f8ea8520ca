/*
 * Lays out the sender and gifts of the opened mail, read from GameData when show runs. Equal gifts
 * are first merged into pairs of item and count, which then fill the image slots from the front.
 */
#include "Dialogs/Social/OpenMailDialog.h"

#include "Common/GameCfg.h"
#include "Common/LStrings.h"
#include "Data/GameData.h"
#include "Dialogs/Framework/DialogTools.h"

bool OpenMailDialog::init() {
    if (!initWithCSBFile("ui/dlg_mailopen.csb")) return false;
    ui().onTap("btn_ok", [this] { handleBtnClick(); });
    return true;
}

void OpenMailDialog::show(engine::Node* parent, int /*mailId*/) {
    const GameData::_MailData& mail = GameData::getInstance()->m_openedMail;
    ui().setText("text_friendname", mail.fromName);
    // One of each slot's item; the same item in several slots shows once, with their number.
    std::vector<std::pair<int, int>> gifts;
    // Items 5, 0, 5, 7 become (5, 2) and (7, 1): the first two images show and the other two are
    // hidden.
    for (const int gift : mail.items) {
        if (gift < 1) continue;
        const auto same = std::ranges::find(gifts, gift, &std::pair<int, int>::first);
        if (same == gifts.end()) {
            gifts.emplace_back(gift, 1);
        } else {
            ++same->second;
        }
    }
    // Walks all slots, not just the gifts, so images left over from an earlier mail get hidden.
    for (size_t slot = 0; slot < mail.items.size(); ++slot) {
        const std::string image = engine::format("img_%d", static_cast<int>(slot) + 1);
        ui().setVisible(image, slot < gifts.size());
        if (slot >= gifts.size()) continue;
        const auto [gift, count] = gifts[slot];
        ui().setIcon(image, gift).in(image).setText("text_name", rewardText(gift, count));
    }
    Dialog::show(parent);
}
