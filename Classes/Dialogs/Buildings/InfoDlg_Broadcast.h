#pragma once

#include "Common/EventDispatcher.h"
#include "Dialogs/Buildings/InfoDialog.h"

/// The radio station's dialog. It calls for survivors: free after the cooldown, or sooner for diamonds.
class InfoDlg_Broadcast : public InfoDialog, public hx::EventListener, public Shared<InfoDlg_Broadcast> {
public:
    static InfoDlg_Broadcast* create() { return engine::make<InfoDlg_Broadcast>(); }

    bool init();
    void onShow() override;
    bool onClose() override;
    void handleEvent(void* sender, const hx::_Event& event) override;

protected:
    void refreshData() override;
    void showFigures(const _BuildInfo& shown, const _BuildInfo& current) override;

private:
    void onBtnTouch(engine::Widget* sender);
    void sendFree();
    void sendNow();
    static void onUseGameGoldSendCallBack(int result);
    void refreshTime();
    /// Below 0 once a free broadcast is allowed.
    int64_t secondsLeft() const;

    int64_t m_lastSendTime = 0;  // server seconds
    int m_cooldown = 0;
    float m_freeCallX = 0;  // where the free call stands beside the paid one
};
