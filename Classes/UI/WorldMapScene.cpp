/*
 * Stacks the world map screen from back to front: a ground picture stretched over the view, the
 * movable map, then the HUD. The ground is fitted anew on entering and on each resize, before the
 * base class handles either.
 */
#include "UI/WorldMapScene.h"

#include "UI/WorldMapLayer.h"
#include "UI/WorldMapUILayer.h"

using namespace engine;

bool WorldMapScene::init() {
    m_ground = make<Sprite>("ui_map_ground.png");
    addChild(m_ground);
    coverView();

    m_mapLayer = make<WorldMapLayer>();
    if (!m_mapLayer) return false;
    m_mapLayer->setAnchor({0, 0});
    addChild(m_mapLayer);
    // Looks idle, but passes the starting position through the map's limits and raises
    // EVT_WORLDMAP_MOVED.
    m_mapLayer->setPosition(m_mapLayer->position());

    m_uiLayer = make<WorldMapUILayer>();
    addChild(m_uiLayer);
    return m_uiLayer != nullptr;
}

void WorldMapScene::onEnter() {
    coverView();
    Scene::onEnter();
}

void WorldMapScene::onViewResized() {
    coverView();
    Scene::onViewResized();
}

void WorldMapScene::coverView() {
    if (!m_ground) return;
    const Rect view = stage().visibleRect();
    m_ground->setPosition(view.center());
    m_ground->setScaleXY({view.size.width / m_ground->size().width, view.size.height / m_ground->size().height});
}
