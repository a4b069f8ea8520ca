#pragma once

#include "Common/EventDispatcher.h"
#include "engine/scene/Scene.h"

/// Clouds that drift over the world map, follow it at their own pace and thin out as it is zoomed in.
/// No scene uses it at present.
class WorldMapSkyLayer : public engine::Layer, public hx::EventListener {
public:
    static constexpr size_t CLOUD_COUNT = 30;

    /// False when the tables have no home town, about which the sky is laid out.
    bool init();
    void followWorldMapLayer(const engine::Node* layer);

    void handleEvent(void* sender, const hx::_Event& event) override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

private:
    engine::Node* addCloud();
    void addCloudAtEdge();

    engine::Size m_skySize;
};
