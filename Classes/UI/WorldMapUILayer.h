#pragma once

#include <vector>

#include "UI/HudLayer.h"

/// The world map's HUD: the player's badge and resources, the tax, and the way home.
class WorldMapUILayer : public HudLayer, public hx::EventListener {
public:
    bool init();
    void onEnter() override;
    void onExit() override;
    void handleEvent(void* sender, const hx::_Event& event) override;

    /// Also asks the server for the tax.
    void reloadData();
    void reloadtaxinfo();
    /// A `need` of 0 changes nothing.
    void setExp(uint32_t exp, uint32_t need) override;

private:
    void updateS(float dt);
    void onBtnClick(engine::Widget* sender);
    void onBtnBackSet();
    /// Opens the picker of a guard for the town.
    void pickGuard(int townId);
    void handleSurvivorSelectDialog(engine::Ref* dialog, int result);
    void handleResChangeEff(void* sender, const hx::_Event& event);
    void handleEventProtectResult(int result);

    engine::Widget* m_btnBack = nullptr;
    engine::Button* m_btnTax = nullptr;
    engine::Widget* m_btnAddGameGold = nullptr;
    int m_protectTownId = 0;  // the town for which a guard is being picked
};
