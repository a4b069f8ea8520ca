#pragma once

#include <vector>

#include "Common/EventDispatcher.h"
#include "Dialogs/Framework/Dialog.h"
#include "Net/GameNetMessage.h"

/// The lucky wheel. It spins first and asks afterwards, so a dialog that is closed during the spin costs nothing.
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
    void delayCallBack(float dt);
    void onResult(int prizeId);
    void showRewards();
    void dlgCallBack(int);
    void onRole(int roleId);

    engine::Widget* m_btnUseItem = nullptr;
    engine::Widget* m_btnUseItem10 = nullptr;
    engine::Widget* m_btnGoldGet = nullptr;
    bool m_reloadAfterResult = false;
    LuckDrawMode m_drawMode = LUCK_DRAW_GOLD;
    std::vector<int> m_rewardQueue;  // prize ids not yet shown, oldest first
    bool m_rewardShowing = false;
};
