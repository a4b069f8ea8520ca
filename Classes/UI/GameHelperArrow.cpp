/*
 * Lays four translucent panels around a target node, so that it alone stays bright, and sets an
 * animated arrow above it. A single shared layer does this for whichever node `show` was given
 * last. While it is in the scene, each frame measures the target again and moves panels and arrow
 * to match. The end of a touch takes the arrow and the layer away, and leaving the scene lets go
 * of the target.
 */
#include "UI/GameHelperArrow.h"

#include "engine/core/Forever.h"
#include "engine/scene/Input.h"

using namespace engine;

namespace {

constexpr const char* ARROW_LAYOUT = "ui/arrow.csb";
constexpr int MASK_OPACITY = 150;
constexpr float ARROW_GAP = 2;

/// The first scale other than 1, from the node upwards.
float nearestScale(const Node* node) {
    while (node && node->scale() == 1) node = node->parent();
    // The walk ends without a node when every scale up to the root is 1.
    return node ? node->scale() : 1;
}

void cover(Node* mask, Vec2 corner, Size size) {
    mask->setPosition(corner);
    mask->setSize(size);
}

}  // namespace

GameHelperArrow* GameHelperArrow::m_instance = nullptr;

// The reference kept by `forever` holds the layer while it is in no scene, so `removeFromParent`
// does not destroy it and the raw `m_instance` stays valid between two uses.
GameHelperArrow* GameHelperArrow::getInstance() {
    if (!m_instance) m_instance = forever<RefPtr<GameHelperArrow>>() = make<GameHelperArrow>();
    return m_instance;
}

bool GameHelperArrow::init() {
    for (Panel** mask : {&m_left, &m_top, &m_bottom, &m_right}) {
        *mask = make<Panel>();
        (*mask)->setFill(BLACK.withAlpha(MASK_OPACITY));
        (*mask)->setTouchEnabled(true);
        addChild(*mask);
    }
    auto& touch = listeners().touch;
    touch.began = [this](const Touch&) { return handleTouchEventBegin(); };
    touch.moved = [this](const Touch&) { handleTouchEventMove(); };
    touch.ended = [this](const Touch&) { handleTouchEventEnd(); };
    // The touch is not consumed here, so a tap in the gap between the panels can still reach the
    // target beneath.
    touch.swallows = false;
    return true;
}

void GameHelperArrow::show(Node* target) {
    if (!target || !stage().runningScene()) return;
    // Leaving the old scene runs `onExit`, which clears `m_target`. The new target is therefore
    // set only after this and after `addChild`.
    removeFromParent();
    stage().runningScene()->addChild(this, Z_ORDER);
    m_target = target;

    if (m_arrow) m_arrow->removeFromParent();
    m_arrow = loadLayout(ARROW_LAYOUT);
    if (!m_arrow) return;
    m_arrow->setName("gamehelper_arrow");
    addChild(m_arrow);
    if (Timeline* timeline = Timeline::load(ARROW_LAYOUT)) timeline->loop(m_arrow, "animation0");
    refreshObjRect();
}

// Called by `update` in each frame, as the target may move or change size while it is pointed at.
// World coordinates are brought into this layer's own, since the two nodes need not share a
// parent.
void GameHelperArrow::refreshObjRect() {
    if (!m_arrow || !m_target) return;
    const auto [width, height] = stage().visibleSize();
    const auto [x, y] = toLocal(m_target->toWorld({}));
    const float scale = nearestScale(m_target);
    const Size hole{m_target->size().width * scale, m_target->size().height * scale};

    // The panels meet without overlapping, as a doubled part would look darker. On a 960 x 640
    // stage with an 80 x 40 hole at (100, 200), left is 100 x 640 at (0, 0), top 860 x 400 at
    // (100, 240), bottom 860 x 200 at (100, 0) and right 780 x 40 at (180, 200). The arrow goes to
    // (140, 242).
    cover(m_left, {}, {x, height});
    cover(m_top, {x, y + hole.height}, {width - x, height - y - hole.height});
    cover(m_bottom, {x, 0}, {width - x, y});
    cover(m_right, {x + hole.width, y}, {width - x - hole.width, hole.height});
    m_arrow->setPosition({x + hole.width / 2, y + hole.height + ARROW_GAP});
}

void GameHelperArrow::onEnter() {
    ViewLayer::onEnter();
    scheduleUpdate();
}

void GameHelperArrow::onExit() {
    unscheduleUpdate();
    m_target = nullptr;
    ViewLayer::onExit();
}

void GameHelperArrow::handleTouchEventEnd() {
    if (m_arrow) std::exchange(m_arrow, nullptr)->removeFromParent();
    removeFromParent();
}
