#pragma once

#include <optional>

#include "Dialogs/Framework/Dialog.h"

/// Asks how many of an item to buy from the merchant or to sell to him, and sends the request.
class DialogItemBuy : public Dialog, public Shared<DialogItemBuy> {
public:
    bool init();
    void show(engine::Node* parent, int itemId, bool sell);
    bool onClose() override;

private:
    using Dialog::show;

    void handleBtnTouch(engine::Widget* sender, engine::TouchPhase phase);
    void startRepeat(int step);
    void handleTime();
    void setNum(int num);
    /// Moves the quantity by `m_step`; false when that would leave its bounds.
    bool addNum();
    void setMax();
    /// The held count or the merchant's stock; none when there is no record of the item.
    std::optional<int> limit() const;
    void refuseStep(const char* animation);
    void confirm();
    void handleUseGameGoldBuy(int choice);

    int m_itemId = 0;
    bool m_sell = false;
    int m_num = 1;
    int m_step = 0;
};
