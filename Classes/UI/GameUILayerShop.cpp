/*
 * Opens the item and diamond shops from the HUD's buttons, and tells the player of a new stock or
 * a failed trade.
 */
#include "Common/MusicManager.h"
#include "Common/TalkIds.h"
#include "Dialogs/Framework/DialogTools.h"
#include "Dialogs/Shop/DialogDiamondShop.h"
#include "Dialogs/Shop/ShopDlg.h"
#include "UI/GameUILayer.h"

using namespace engine;

void GameUILayer::onShopButton(Widget* sender) {
    if (sender == m_btnShop) showShopDlg();
    if (sender == m_btnAddGameGold || sender->name() == "zybg_gamegold") showGameGoldShop();
    if (sender == m_btnResPack) showNew<DialogDiamondShop>(this);
}

void GameUILayer::showShopDlg() {
    showNew<ShopDlg>(this);
    // Raised even when showNew opens nothing.
    hx::raise(this, EVT_HELP_TALK, TALK_MERCHANT);
}

void GameUILayer::handleEventShopRefreshed() {
    newsToast(LStrings::get("S_SHOPREFRESHED"));
    popIn(m_btnShop);
    MusicManager::getInstance()->playEff("merchant");
}

void GameUILayer::handleEventBuyItemResult(int result) {
    // Success stays silent here. Positive failure codes are all told as 0, and negative ones keep
    // their own text.
    if (result != RESULT_OK) toastResult("S_BUYITEM_FAIL_", std::min(result, 0));
}

void GameUILayer::handleEventSellItemResult(int result) {
    if (result != RESULT_OK) toastResult("S_SELLITEM_FAIL_", std::min(result, 0));
}
