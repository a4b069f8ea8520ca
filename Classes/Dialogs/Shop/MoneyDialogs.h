#pragma once

// Packs for real money. No screen opens these dialogs, none of them starts a payment, and so nothing calls their
// payment results.

#include "Common/EventDispatcher.h"
#include "Dialogs/Framework/Dialog.h"

/// The offer for a first purchase.
class DialogFirstPay : public Dialog {
public:
    bool init();

private:
    void onBtnClick();
};

/// The diamond packs, which are the rows of its layout.
class DialogGameGoldShop : public Dialog {
public:
    bool init();
    void onRequestProductsCallBack(int code);
    void onPaymentResult(int code);

    std::string m_productId;  // of the row last chosen
    int m_paying = 0;

private:
    void handleEventListView(int index);
};

/// The pack whose turn it is by the server's counter.
class DialogRechargePack : public Dialog, private hx::EventListener {
public:
    bool init();
    void onPaymentResult(int code);

private:
    void handleEvent(void*, const hx::_Event&) override { loadData(); }
    void loadData();
    void onBtnClick();
};
