#pragma once

#include "UI/BattleHud.h"

struct _itemInfo;

/// The HUD of a raid and of a dungeon. It adds the bar of battle items, and leads back home.
class GameUILayer_PVP : public BattleHud {
public:
    bool init(MainScene* scene);
    void onEnter() override;

private:
    void handleEvent(void* sender, const hx::_Event& event) override;
    void winDialogCallback() override;

    void addSkill(const _itemInfo& item);
    void handleListView(engine::Widget* row);
    void onItemCountChange(int itemId, int count);
    void playItemEffect(int itemId);

    engine::ListView* m_lvSkill = nullptr;  // a row's tag is its item id
};
