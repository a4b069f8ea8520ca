#pragma once

#include <map>

#include "UI/HudLayer.h"

/// The HUD in another player's town: the host's badge and stores, and what a guest can do there.
class GameUILayer_Visit : public HudLayer, public hx::EventListener {
public:
    /// The toast for EVT_VISIT_TOWN_FAIL, wherever the player is.
    static void toastRefusal(const hx::_Event& event);

    bool init();
    void onEnter() override;
    void onExit() override;
    void handleEvent(void* sender, const hx::_Event& event) override;

    void reloadData();
    void showFriendButton();
    /// For the kinds from gold to steel.
    void setResVal(int kind, uint32_t value) override;

private:
    void onBtnClick(engine::Widget* sender);
    void offerRaid();
    void handleUseGameGoldBuyGoldRun(int result);
    void raid(int mode);
    void handleEventHarvestResult(int result);
    /// The server's warning of defenders far stronger than the squad, while the raid is offered.
    void showWarning();
    void closeWarning();
    /// Shows the player's share, which the counters do not: they are the host's.
    void showHarvestGain(int kind, int64_t amount);
    void updateS() {
        updateTreatment();
        showGates();
    }
    /// While the gates are shut after a raid, the Raid button is grey and tells how long, and the note says why.
    void showGates();
    void onBtnBackSet() { allowLeaving(true); }
    /// Going home and raiding both change the scene, so the two buttons rest together.
    void allowLeaving(bool allowed);

    engine::Widget* m_btnBack = nullptr;
    engine::Widget* m_btnAttack = nullptr;
    engine::Widget* m_btnHarvest = nullptr;
    engine::Widget* m_btnFriend = nullptr;
    engine::Widget* m_warning = nullptr;
    bool m_leavingAllowed = false;
    std::string m_warningPutAway;  // the warning that the player closed
    int m_harvestGainsShown = 0;
    std::map<int, int> m_harvested;  ///< by kind, until the answer has come
};
