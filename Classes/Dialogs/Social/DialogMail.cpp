/*
 * Lets the player pick one of his items and mails it to a friend. Showing the dialog empties the
 * slots and rebuilds the list from GameData; a tap on a row looks the item up by the row's tag and
 * puts it into slot 0, and a tap on a slot's picture empties that slot. The send button passes the
 * friend's id and the slots on and closes the dialog without waiting for an answer.
 */
#include "Dialogs/Social/DialogMail.h"

#include "Common/GameCfg.h"
#include "Data/GameData.h"
#include "Dialogs/Framework/DialogTools.h"
#include "Dialogs/Framework/SmallWidgets.h"
#include "Net/GameNetMessage.h"

using namespace engine;

namespace {

std::string slotImage(int slot) { return format("img_%d", slot); }

/// How many of an item the open task asks for, when giving one away would leave too few for it; 0 otherwise.
int neededByTask(const GameData::ItemData& item) {
    const int id = GameData::getInstance()->m_taskId;
    const _taskInfo* task = id > 0 ? GameCfg::getInstance()->getTaskInfo(id) : nullptr;
    if (!task || task->isPictureTask()) return 0;
    for (int i = 0; i < std::ssize(task->needItem); ++i) {
        // Giving one away leaves count - 1, so a stock equal to the need cannot spare one: with 3
        // needed, holding 3 returns 3, while holding 4 returns 0.
        if (task->needItem[i] == item.itemId && task->needCount[i] > 0 && item.count <= task->needCount[i]) {
            return task->needCount[i];
        }
    }
    return 0;
}

}  // namespace

bool DialogMail::init() {
    if (!initWithCSBFile("ui/dlg_mail.csb")) return false;
    m_lvItem = ListViewItemEx::prepareList(ui().get<ListView>("lv_item"));
    if (!m_lvItem) return false;
    m_lvItem->onRowTap([this](Widget* row) { handleEventListViewItem(row); });
    // Each picture carries its slot's number as its tag, which handleImageClick reads back to know
    // what to empty.
    for (int slot = 0; slot < std::ssize(m_slots); ++slot) {
        ui().setTag(slotImage(slot), slot).onTap(slotImage(slot), [this](Widget* sender) { handleImageClick(sender); });
    }
    ui().onTap("btn_ok", [this] { handleBtnClick(); });
    return true;
}

void DialogMail::show(Node* parent, int friendId, const std::string& friendName) {
    m_friendId = friendId;
    m_friendName = friendName;
    // Clears what an earlier showing may have left, so that an old pick is not sent to a new
    // friend.
    for (int slot = 0; slot < std::ssize(m_slots); ++slot) setSlot(slot, 0);
    ui().setText("text_name", m_friendName).setText("text_itemname", "").setText("text_itemheld", "");
    ui().setText("text_tasknote", "");
    loadList();
    Dialog::show(parent);
}

void DialogMail::loadList() {
    m_lvItem->removeAllRows();
    for (const auto& [id, item] : GameData::getInstance()->m_items) {
        Widget* row = m_lvItem->addRow();
        row->setTag(item.itemId);
        Widgets(row)
            .setPicture("img_icon", Common::getItemIcon(item.iconId))
            .setText("text_title", format("%s x%d", LStrings::get(item.name), item.count))
            .setVisible("img_task", neededByTask(item) > 0);
    }
    m_lvItem->scrollToStart();
    ui().setVisible("text_empty", m_lvItem->rowCount() == 0);
}

void DialogMail::setSlot(int slot, int itemId) {
    m_slots.at(slot) = itemId;
    ui().setVisible(slotImage(slot), itemId > 0);
}

void DialogMail::handleEventListViewItem(const Widget* row) {
    // Looked up again at the tap, since the row may be older than the stock.
    const GameData::ItemData* item = row ? GameData::getInstance()->getItem(row->tag()) : nullptr;
    if (!item) return;
    playButtonSound();
    if (item->count < 1) return toastText("S_SENDMAIL_ITEM_STORE_EMPTY");
    setSlot(0, item->itemId);
    ui().setPicture(slotImage(0), Common::getItemIcon(item->iconId))
        .setText("text_itemname", LStrings::get(item->name))
        .setText("text_itemheld", LStrings::format("S_GIFT_HELD", item->count));
    const int needed = neededByTask(*item);
    ui().setText("text_tasknote", needed > 0 ? LStrings::format("S_GIFT_TASK_NEEDS", needed) : "");
}

void DialogMail::handleBtnClick() {
    // Empty slots hold 0, so a highest value below 1 means that nothing is picked.
    if (std::ranges::max(m_slots) < 1) return toastText("S_SENDMAIL_FAIL_0");
    GameNetMessage::getInstance()->reqSendMail(m_friendId, m_slots[0], m_slots[1], m_slots[2], m_slots[3]);
    close();
}
