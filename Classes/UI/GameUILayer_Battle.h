#pragma once

#include "UI/BattleHud.h"

/// The HUD of an attack on a world-map town. It has no battle items, and leads back to the world map.
class GameUILayer_Battle : public BattleHud {
public:
    bool init(MainScene* scene);

private:
    void winDialogCallback() override;
};
