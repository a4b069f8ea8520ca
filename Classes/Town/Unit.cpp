#include "Town/Unit.h"

#include "Town/GameLayer.h"
#include "engine/core/Random.h"

using namespace engine;

bool Unit::init(GameLayer* layer, int animId) {
    m_gameLayer = layer;
    m_animId = animId;
    m_dir = randomInt(0, DIR_COUNT - 1);
    return true;
}

void Unit::setMapIndex(Vec2 cell, bool logical) {
    m_showMapIndex = cell;
    if (logical) m_mapIndex = cell;
    updateOrder(logical);
}

void Unit::updateOrder(bool /*logical*/) {
    // Also while it is dragged or being bought: a building over its neighbours would hide what will stand in front.
    const Vec2 cell = m_showMapIndex;
    setZOrder(static_cast<int>(isCropPlot() ? cell.x : float{MapOrder::OBJECTS} + cell.x - cell.y));
    m_anim.reorder(zOrder());
}

void Unit::updateState(float) {
    if (std::exchange(m_posDirty, false)) doSetPos();
}

void Unit::runAct(AnimAct act) {
    if (!m_anim) return;
    m_anim->setDir(m_dir);
    m_anim->runAct(act, 0);
}

Node* Unit::getRenderLayer() const { return m_gameLayer->getBuildNode(); }

MapData* Unit::getMapData() const { return m_gameLayer->getMapData(); }
