/*
 * Shows one guest at a time from a list of ids taken when the dialog opens, and hires the one on
 * show. The arrow buttons move an index round that list, and the guest's data is looked up by id
 * again whenever it is needed. Hiring checks the room for people first and the gold second; if
 * gold is short, DialogUseGold offers to cover the difference with diamonds, and its acceptance
 * leads to the same hire().
 */
#include "Dialogs/People/Dlg_Guest.h"

#include "Common/GameCfg.h"
#include "Data/GameData.h"
#include "Data/Numbers.h"
#include "Dialogs/Framework/DialogTools.h"
#include "Dialogs/Framework/DialogUseGold.h"
#include "Dialogs/People/RoleViews.h"

using namespace engine;

bool Dlg_Guest::init() {
    if (!initWithCSBFile("ui/dlg_info_guest.csb")) return false;
    for (const char* name : {"btn_guyong", "btn_p", "btn_n"}) {
        if (Widget* button = ui().get(name)) button->onTouch(std::bind_front(&Dlg_Guest::onBtnTouch, this));
    }
    return true;
}

// A guest who left as the tap arrived has nothing to show, and its plates would stand bare or show the one before.
void Dlg_Guest::show(Node* parent, uint32_t guestId) {
    if (!roleInfoOf(GameData::getInstance()->getGuest(guestId))) return;
    m_guestId = guestId;
    m_guestIds.clear();
    m_index = 0;
    for (const auto& [id, guest] : GameData::getInstance()->m_guests) {
        // The size before the append is the guest's own index: with guests 4, 7 and 9 and 7
        // tapped, one id is stored when 7 comes up, so the index is 1.
        if (id == guestId) m_index = static_cast<int>(m_guestIds.size());
        m_guestIds.push_back(static_cast<int>(id));
    }
    Dialog::show(parent);
}

void Dlg_Guest::onShow() {
    Dialog::onShow();
    refreshData();
}

void Dlg_Guest::refreshData() {
    const RoleData* guest = GameData::getInstance()->getGuest(m_guestId);
    const RoleInfo* row = roleInfoOf(guest);
    if (!row) return;
    ui().setText("textdialogtitle", LStrings::get(guest->m_name))
        .setText("text_trade", LStrings::get(row->name))
        .setText("text_desc", LStrings::get(row->desc))
        .setNumber("text_needgold", row->gold)
        .setText("text_guest_roleattrib", guest->getAttribText());
    if (const std::string picture = roleShowFrame(row->id); frames().exists(picture)) {
        ui().setPicture("guest_role_showimg", picture);
    }
}

void Dlg_Guest::onBtnTouch(Widget* sender, TouchPhase phase) {
    // The handler is told of each phase of a touch; acting on more than the end would turn several
    // pages for one tap.
    if (phase != TouchPhase::Ended) return;
    if (sender->name() == "btn_guyong") return offerHire();
    turnPage(sender->name() == "btn_n" ? 1 : -1);
}

void Dlg_Guest::turnPage(int by) {
    const int count = static_cast<int>(m_guestIds.size());
    if (count == 0) return;
    // Adding count keeps the left side of % from going negative. With three guests, a step back
    // from 0 gives (0 - 1 + 3) % 3 = 2, and a step on from 2 gives (2 + 1 + 3) % 3 = 0.
    m_index = (m_index + by + count) % count;
    m_guestId = m_guestIds[m_index];
    refreshData();
}

void Dlg_Guest::offerHire() {
    if (m_guestId == 0) return;
    playButtonSound();
    const GameData* data = GameData::getInstance();
    if (data->getHumCount() >= data->getHumCountMax()) return toastText("S_HIREROLERESULT_1");
    const RoleInfo* row = roleInfoOf(data->getGuest(m_guestId));
    if (!row) return;
    if (data->getGold() >= row->gold) return hire(false);

    // Only the missing part is converted: at a price of 500 with 320 gold in hand, diamonds are
    // asked for 180.
    const int diamonds = diamondPrice(int64_t{row->gold} - data->getGold(), GameCfg::gamegold2goldval);
    DialogUseGold::showShared(parent(), diamonds, true, LStrings::format("S_HIRE_USEGAMEGOLD", row->gold),
                              LStrings::get("S_TITLE_INFO"), [this](int result) { onUseGameGoldHire(result); });
}

void Dlg_Guest::onUseGameGoldHire(int result) {
    // The guest may have left while the question stood open, so the id is looked up once more.
    if (result == DialogUseGold::ACCEPTED && GameData::getInstance()->getGuest(m_guestId)) hire(true);
}

void Dlg_Guest::hire(bool withDiamonds) {
    GameData::getInstance()->hire(m_guestId, withDiamonds);
    close();
}
