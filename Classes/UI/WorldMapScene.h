#pragma once

#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

class WorldMapLayer;
class WorldMapUILayer;

/// The world map, pushed over the town: the ground, the map that moves on it, and its HUD.
class WorldMapScene : public engine::Scene {
public:
    bool init();
    void onEnter() override;
    void onViewResized() override;

    WorldMapLayer* m_mapLayer = nullptr;
    WorldMapUILayer* m_uiLayer = nullptr;

private:
    void coverView();

    engine::Sprite* m_ground = nullptr;
};
