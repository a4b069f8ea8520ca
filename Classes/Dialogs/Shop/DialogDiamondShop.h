#pragma once

#include "Common/EventDispatcher.h"
#include "Dialogs/Framework/Dialog.h"

/// The resource packs, behind the time-limited offer when there is one.
class DialogDiamondShop : public Dialog, private hx::EventListener {
public:
    /// A pack's row is tagged with its id, and the offer's with its id above this.
    static constexpr int OFFER_TAG_BASE = 1'000'000'000;

    bool init();
    void onShow() override;
    bool onClose() override;
    void onViewResized() override;
    void needGold(float dt);

private:
    void handleEvent(void* sender, const hx::_Event& event) override;
    void fitList();
    /// Adds the next few packs.
    void load();
    /// Null when no offer is shown.
    engine::Widget* offerRow() const;
    void removeOfferRow();
    void showOffer();
    void updateSec();
    void handleListView(engine::Widget* row);
    void onBuyMessageBox(int answer);

    engine::ListView* m_listView = nullptr;
    int m_selectedTag = 0;
    bool m_waiting = false;  // for the answer to a purchase
    int m_timeLimitId = 0;
    int m_timeLimitSeconds = 0;
    bool m_timeLimitEnabled = false;
};
