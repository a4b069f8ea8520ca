/*
 * Shows the player's own goods and the merchant's stock as two lists and opens DialogItemBuy for
 * the chosen row. refreshData rebuilds both lists from GameData, while later item events change
 * single rows, which are found by the item id in their tag. Only a selected row shows its button,
 * and m_sellSelected and m_buySelected remember the index last marked, so a second tap on the same
 * row changes nothing. The dialog receives just the item id and the side of the deal, not the
 * count or price drawn in the row.
 */
#include "Dialogs/Shop/ShopDlg.h"

#include "Common/GameCfg.h"
#include "Dialogs/Framework/DialogTools.h"
#include "Dialogs/Shop/DialogItemBuy.h"

using namespace engine;

namespace {

// Equals no row index, so passing it to select unmarks the whole list.
constexpr int NO_ROW = -1;

/// The merchant's stock, or the player's own goods.
enum class Side { Stock, Own };

void showCount(Widget* row, Side side, int count, int price) {
    const char* key = side == Side::Stock ? "S_SHOP_EACH_IN_STOCK" : "S_SHOP_EACH_YOU_HAVE";
    Widgets(row).setText("text_price", LStrings::format(key, price, count));
}

Widget* addItemRow(ListView& list, Side side, int itemId, int count, int price, std::function<void()> onButton) {
    Widget* row = list.addRow();
    row->setTag(itemId);
    Widgets(row)
        .setIcon("sprite_img", itemId)
        .setText("text_title", rewardName(itemId))
        .onTap("button_do", std::move(onButton));
    showCount(row, side, count, price);
    return row;
}

}  // namespace

bool ShopDlg::init() { return initWithCSBFile("ui/dlg_shop.csb") && initListView(); }

bool ShopDlg::initListView() {
    m_sellList = ui().prepareList("listview_items_sell");
    m_buyList = ui().prepareList("listview_items_buy");
    if (!m_sellList || !m_sellList->rowModel() || !m_buyList || !m_buyList->rowModel()) return false;
    m_sellList->onRowTap([this](Widget*) { selllvCallBack(); });
    m_buyList->onRowTap([this](Widget*) { buylvCallBack(); });
    return true;
}

void ShopDlg::onShow() {
    Dialog::onShow();
    refreshData();
    addEventListeners({EVT_ITEM_VALUE, EVT_RES_VALUE, EVT_SHOP_REFRESHED, EVT_SHOP_ITEM_CHANGED});
}

void ShopDlg::handleEvent(void*, const hx::_Event& event) {
    const auto id = static_cast<int>(event.p1);
    if (event.id == EVT_RES_VALUE && id == ResKind::Gold) showGold();
    if (event.id == EVT_ITEM_VALUE) onHeldItem(id);
    if (event.id == EVT_SHOP_REFRESHED) refreshData();
    if (event.id == EVT_SHOP_ITEM_CHANGED) onItem(id, event.p2);
    // Runs after each event, since a row may have been added or removed above.
    showEmptyTexts();
}

// The rows

void ShopDlg::refreshData() {
    const GameData* data = GameData::getInstance();
    showGold();
    // The old indices mean nothing once the rows are gone.
    m_sellSelected = m_buySelected = NO_ROW;
    m_sellList->removeAllRows();
    m_buyList->removeAllRows();
    for (const auto& [id, item] : data->m_items) {
        if (item.flag) addSellRow(item);
    }
    for (const auto& [itemId, count] : data->m_shopSellItems) onItem(itemId, count);
    showEmptyTexts();
}

void ShopDlg::showGold() { ui().setNumber("text_gold", GameData::getInstance()->getGold()); }

void ShopDlg::showEmptyTexts() {
    ui().setVisible("txt_selllistempty", m_sellList->rowCount() == 0)
        .setVisible("txt_buylistempty", m_buyList->rowCount() == 0);
}

void ShopDlg::addSellRow(const GameData::ItemData& item) {
    setItemSelected(
        addItemRow(*m_sellList, Side::Own, item.itemId, item.count, item.sellPrice, [this] { onSellBtnTouch(); }),
        false);
}

void ShopDlg::onHeldItem(int itemId) {
    // Row and record are compared: with both the count is updated, a row alone is removed, a
    // record alone gets a row, and with neither nothing happens.
    const GameData::ItemData* item = GameData::getInstance()->getItem(itemId);
    Widget* row = m_sellList->rowByTag(itemId);
    if (row && item) {
        showCount(row, Side::Own, item->count, item->sellPrice);
    } else if (row) {
        row->removeFromParent();
        // Removing a row shifts those below it, so an index kept from before could mean another
        // item; the selection is cleared instead.
        m_sellSelected = select(*m_sellList, NO_ROW);
    } else if (item) {
        addSellRow(*item);
    }
}

void ShopDlg::onItem(int itemId, int count) {
    Widget* row = m_buyList->rowByTag(itemId);
    const _itemInfo* item = GameCfg::getInstance()->getItemInfo(itemId);
    // An existing row is removed when its count reaches 0 or its item record is missing.
    if (row && count != 0 && item) {
        showCount(row, Side::Stock, count, item->buyPrice);
    } else if (row) {
        row->removeFromParent();
        // Marks whatever the list reports as selected after the removal, where the sell list
        // clears its choice.
        m_buySelected = select(*m_buyList, m_buyList->selectedIndex());
    } else if (item) {
        setItemSelected(addItemRow(*m_buyList, Side::Stock, itemId, count, item->buyPrice, [this] { onBuyBtnTouch(); }),
                        false);
    }
}

// Choosing

void ShopDlg::setItemSelected(Widget* row, bool on) {
    Widgets(row).setVisible("button_do", on).setPicture(row->name(), on ? "ui_itemlist_selected_bg.png" : "");
}

// Goes through every row, so the earlier choice is unmarked in the same pass. The index is handed
// back for the caller to store.
int ShopDlg::select(ListView& list, int index) {
    for (int i = 0; i < list.rowCount(); ++i) setItemSelected(list.row(i), i == index);
    return index;
}

void ShopDlg::selllvCallBack() {
    if (m_sellList->selectedIndex() != m_sellSelected)
        m_sellSelected = select(*m_sellList, m_sellList->selectedIndex());
}

void ShopDlg::buylvCallBack() {
    if (m_buyList->selectedIndex() != m_buySelected) m_buySelected = select(*m_buyList, m_buyList->selectedIndex());
}

void ShopDlg::onSellBtnTouch() {
    const Widget* row = m_sellList->selectedRow();
    // The goods may have run out since the row was drawn, and an item no longer held opens no
    // dialog.
    if (row && GameData::getInstance()->getItemCount(row->tag()) > 0)
        DialogItemBuy::showShared(parent(), row->tag(), true);
}

void ShopDlg::onBuyBtnTouch() {
    if (const Widget* row = m_buyList->selectedRow()) DialogItemBuy::showShared(parent(), row->tag(), false);
}
