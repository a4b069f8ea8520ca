#pragma once

#include <vector>

#include "Dialogs/Framework/Dialog.h"

/// Pages through the guests who were in town when it opened, and hires one. The town HUD reports the server's answer.
class Dlg_Guest : public Dialog, public Shared<Dlg_Guest> {
public:
    bool init();
    /// Opens nothing for a guest who is not, or no longer, in town.
    void show(engine::Node* parent, uint32_t guestId);

    void onShow() override;

private:
    using Dialog::show;
    void refreshData();
    void onBtnTouch(engine::Widget* sender, engine::TouchPhase phase);
    void turnPage(int by);
    void offerHire();
    void onUseGameGoldHire(int result);
    void hire(bool withDiamonds);

    uint32_t m_guestId = 0;  // 0 is nobody
    std::vector<int> m_guestIds;
    int m_index = 0;
};
