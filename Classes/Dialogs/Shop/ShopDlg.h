#pragma once

#include "Data/GameData.h"
#include "Dialogs/Framework/ListeningDialog.h"

/// The merchant: the player's sellable items beside his stock. A row's tag is its item id.
class ShopDlg : public ListeningDialog {
public:
    bool init();
    void onShow() override;
    void handleEvent(void* sender, const hx::_Event& event) override;

private:
    bool initListView();
    void refreshData();
    void showGold();
    void showEmptyTexts();
    void addSellRow(const GameData::ItemData& item);
    void onHeldItem(int itemId);
    /// One entry of the stock.
    void onItem(int itemId, int count);

    static void setItemSelected(engine::Widget* row, bool on);
    /// Gives the row at `index` the selected look, and no other; returns the index.
    static int select(engine::ListView& list, int index);
    void selllvCallBack();
    void buylvCallBack();
    void onSellBtnTouch();
    void onBuyBtnTouch();

    engine::ListView* m_sellList = nullptr;
    int m_sellSelected = -1;
    engine::ListView* m_buyList = nullptr;
    int m_buySelected = -1;
};
