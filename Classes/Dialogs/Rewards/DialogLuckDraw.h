#pragma once

#include <vector>

#include "Common/EventDispatcher.h"
#include "Dialogs/Framework/Dialog.h"
#include "Net/GameNetMessage.h"

/// The lucky wheel. It spins first and asks afterwards, so a dialog that is closed during the spin costs nothing. Each
/// prize is shown with the wheel stopped at its wedge under the pointer, until the player has pressed OK.
class DialogLuckDraw : public Dialog, public hx::EventListener {
public:
    bool init();
    void onShow() override;
    bool onClose() override;
    void handleEvent(void* sender, const hx::_Event& event) override;

private:
    void showState();
    void enableButtons(bool enabled);
    void onBtnClick(engine::Widget* sender);
    bool isSpinning() const;
    void delayCallBack();
    void onResult(int prizeId);
    void showRewards();
    /// Turns the wheel on until the prize's wedge stands under the pointer, then calls `done`.
    void turnTo(int prizeId, std::function<void()> done);
    void dlgCallBack(int);
    void onRole(int roleId);

    engine::Widget* m_btnUseItem = nullptr;
    engine::Widget* m_btnUseItem10 = nullptr;
    engine::Widget* m_btnGoldGet = nullptr;
    engine::Node* m_wheel = nullptr;
    bool m_reloadAfterResult = false;
    LuckDrawMode m_drawMode = LUCK_DRAW_GOLD;
    std::vector<int> m_rewardQueue;  // prize ids not yet shown, oldest first
    bool m_rewardShowing = false;  // or the wheel turns to it
};
