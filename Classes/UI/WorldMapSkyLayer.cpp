/*
 * Fills a layer smaller than the map with drifting clouds and ties its position and opacity to the
 * map's. Each EVT_WORLDMAP_MOVED leads to followWorldMapLayer, while update moves the clouds
 * within the layer and replaces those blown out. Both use the sizes that init derives from the
 * home town, so init has to succeed first.
 */
#include "UI/WorldMapSkyLayer.h"

#include "UI/WorldMapLayer.h"
#include "engine/core/Random.h"
#include "engine/scene/Stage.h"

using namespace engine;

namespace {

constexpr float SHARE_OF_MAP = 0.6f;
constexpr float CLEAR_AT_SCALE = 1.4f;
constexpr Vec2 WIND{5, 2};  // points a second
constexpr float CHANCE_OF_NO_CLOUD = 0.2f;

/// Moves as far through its own room as the map has through the map's.
float follow(float mapOffset, float mapRoom, float ownRoom) { return mapRoom == 0 ? 0 : mapOffset / mapRoom * ownRoom; }

}  // namespace

bool WorldMapSkyLayer::init() {
    const _townInfo* home = GameCfg::getInstance()->getTownInfo(Town::HOME_ID);
    if (!home) return false;
    // Home is taken as the middle of the sky: at {1000, 800} the sky is 2000 by 1600 and this
    // layer 1200 by 960.
    m_skySize = {2 * mapPointOf(*home).x, 2 * mapPointOf(*home).y};
    setSize({m_skySize.width * SHARE_OF_MAP, m_skySize.height * SHARE_OF_MAP});
    for (size_t i = 0; i < CLOUD_COUNT; ++i) {
        if (Node* cloud = addCloud()) cloud->setPosition({randomFloat(0, size().width), randomFloat(0, size().height)});
    }
    addEventListener(EVT_WORLDMAP_MOVED);
    return true;
}

Node* WorldMapSkyLayer::addCloud() {
    Sprite* cloud = make<Sprite>("yun.png");
    if (cloud) cloud->setAnchor({0, 0});
    addChild(cloud);
    return cloud;
}

void WorldMapSkyLayer::addCloudAtEdge() {
    Node* cloud = addCloud();
    if (!cloud) return;
    const bool atLeft = randomInt(0, 1) == 0;
    // The wind blows right and up, so new clouds enter from the left or the bottom. They start a
    // full width or height outside, which hides their appearing.
    cloud->setPosition(atLeft ? Vec2{-cloud->size().width, randomFloat(0, size().height)}
                              : Vec2{randomFloat(0, size().width), -cloud->size().height});
}

void WorldMapSkyLayer::handleEvent(void* sender, const hx::_Event& event) {
    // The cast relies on the sender being the map layer; WorldMapLayer::setPosition raises the
    // event with its own pointer.
    if (event.id == EVT_WORLDMAP_MOVED && sender) followWorldMapLayer(static_cast<WorldMapLayer*>(sender));
}

void WorldMapSkyLayer::followWorldMapLayer(const Node* layer) {
    const Rect view = stage().visibleRect();
    const Vec2 offset = layer->position() - view.origin;
    const float zoom = layer->scale();
    // If the map has moved -300 of a room of 1000 and this layer has a room of 400, it moves -120,
    // so both reach their edges together.
    setPosition(view.origin +
                Vec2{follow(offset.x, zoom * m_skySize.width - view.size.width, size().width - view.size.width),
                     follow(offset.y, zoom * m_skySize.height - view.size.height, size().height - view.size.height)});
    // Up to scale 0.4 the clouds are fully opaque; at scale 1 about 102 of 255 is left.
    setOpacity(static_cast<int>(std::min(CLEAR_AT_SCALE - zoom, 1.f) * 255));
}

void WorldMapSkyLayer::onEnter() {
    Layer::onEnter();
    scheduleUpdate();
}

void WorldMapSkyLayer::onExit() {
    unscheduleUpdate();
    Layer::onExit();
}

void WorldMapSkyLayer::update(float dt) {
    // Walks a copy of the list, because removeFromParent changes the children during the loop.
    for (const RefPtr<Node>& cloud : std::vector(children())) {
        cloud->setPosition(cloud->position() + WIND * dt);
        if (cloud->position().x > size().width || cloud->position().y > size().height) cloud->removeFromParent();
    }
    // Adds at most one cloud per update, so gaps fill up over several frames and not in one burst.
    if (children().size() < CLOUD_COUNT && randomFloat() > CHANCE_OF_NO_CLOUD) addCloudAtEdge();
}
