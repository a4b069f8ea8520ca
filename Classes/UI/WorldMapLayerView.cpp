// Dragging and zooming the world map, and telling a click from both.

#include <algorithm>

#include "Dialogs/Framework/Dialog.h"
#include "UI/WorldMapLayer.h"
#include "engine/action/Actions.h"
#include "engine/scene/Stage.h"

using namespace engine;

namespace {

// Both limits hold for pinching, which clamps the scale to them; the lower one keeps the map from
// shrinking below 0.6 of its drawn size.
constexpr float MIN_SCALE = 0.6f;
constexpr float MAX_SCALE = 1;
constexpr float TOWN_MARGIN = 200;

constexpr float CLICK_SLOP = 10;  // a finger that strays further is dragging
constexpr size_t MAX_FINGERS = 5;
constexpr float LONG_PRESS_SECONDS = 1;
constexpr const char* LONG_PRESS_KEY = "WorldMapLayer::onTouchLongTime";

constexpr int GLIDE_TAG = 1;
constexpr float GLIDE_SECONDS = 0.25f;

// Measures the straight line from where the finger went down, not the length of its path, so a
// finger that wanders off and comes back counts as near again.
float strayOf(const Touch& touch) { return (touch.location - touch.start).length(); }

float squared(Vec2 way) { return way.x * way.x + way.y * way.y; }

}  // namespace

void WorldMapLayer::widenView(Vec2 point) {
    m_viewMinX = std::min(m_viewMinX, point.x);
    m_viewMinY = std::min(m_viewMinY, point.y);
    m_viewMaxX = std::max(m_viewMaxX, point.x);
    m_viewMaxY = std::max(m_viewMaxY, point.y);
}

void WorldMapLayer::initViewRage() {
    const GameCfg& tables = *GameCfg::getInstance();
    const _townInfo* home = tables.getTownInfo(Town::HOME_ID);
    if (!home) return;
    // The box starts as the single point of home, because widenView can only grow it. Starting
    // from zeros would keep the map's origin inside the box even with no town there. Without a
    // home row the four limits stay as they were.
    m_viewMinX = m_viewMaxX = mapPointOf(*home).x;
    m_viewMinY = m_viewMaxY = mapPointOf(*home).y;
    for (const auto& [id, row] : tables.m_towns) {
        // Two opposite corners are enough to take in the margin on all sides: a town at {500, 300}
        // widens the box to at least {300, 100} and {700, 500}.
        widenView(mapPointOf(row) - Vec2{TOWN_MARGIN, TOWN_MARGIN});
        widenView(mapPointOf(row) + Vec2{TOWN_MARGIN, TOWN_MARGIN});
    }
}

Vec2 WorldMapLayer::limited(Vec2 position) const {
    // In a box smaller than the view, the right and top limits win.
    const Rect view = stage().visibleRect();
    // With a view from 0 to 1000 and a box from 0 to 2000 at scale 1, x stays between -1000 and 0,
    // so 50 becomes 0 and -1200 becomes -1000.
    position.x =
        std::max(std::min(position.x, view.left() - scale() * m_viewMinX), view.right() - scale() * m_viewMaxX);
    position.y =
        std::max(std::min(position.y, view.bottom() - scale() * m_viewMinY), view.top() - scale() * m_viewMaxY);
    return position;
}

void WorldMapLayer::setPosition(Vec2 position) {
    position = limited(position);
    Layer::setPosition(position);
    // Listeners get the limited position, cut to whole points, and not the one that was asked for.
    hx::raise(this, EVT_WORLDMAP_MOVED, static_cast<int>(position.x), static_cast<int>(position.y));
}

void WorldMapLayer::onViewResized() {
    // Setting the same position again runs it through the limits, which depend on the size of the
    // view.
    setPosition(position());
    Layer::onViewResized();
}

void WorldMapLayer::moveToCenter() {
    if (const _townInfo* home = GameCfg::getInstance()->getTownInfo(Town::HOME_ID)) {
        // A map point p shows at position + p * scale, so this solves for the position that puts
        // home in the middle. The limits may still hold it off centre.
        setPosition(stage().visibleRect().center() - mapPointOf(*home) * scale());
    }
}

void WorldMapLayer::glideTo(Vec2 target) {
    // An older glide has to stop first, or two actions would pull the map to different places.
    stopActionByTag(GLIDE_TAG);
    // The target is limited before the glide starts, so restingPosition can tell where the map
    // will really stop.
    m_glideTarget = limited(target);
    if (m_glideTarget != position())
        run(act::moveTo(GLIDE_SECONDS, m_glideTarget)->eased(ease::sineOut))->tagged(GLIDE_TAG);
}

bool WorldMapLayer::isGliding() const { return actionByTag(GLIDE_TAG) != nullptr; }

Vec2 WorldMapLayer::restingPosition() const { return actionByTag(GLIDE_TAG) ? m_glideTarget : position(); }

void WorldMapLayer::addTouchEventListener() {
    removeTouchEventListener();
    auto& touches = listeners().touches;
    touches.began = [this](Touches began) { onTouchesBegan(began); };
    touches.moved = [this](Touches moved) { onTouchesMoved(moved); };
    touches.ended = [this](Touches ended) { onTouchesEnded(ended); };
    // The selected town's panel is the map's popup.
    closeOnEscape(*this, [this] {
        if (m_selectedTownId == NO_TOWN) return false;
        onTownClick(nullptr);
        return true;
    });
}

void WorldMapLayer::removeTouchEventListener() { listeners().touches = {}; }

void WorldMapLayer::onTouchesBegan(Touches touches) {
    // A finger on the map halts a glide, so that the drag or pinch starts from a map at rest.
    stopActionByTag(GLIDE_TAG);
    if (!touches.empty() && touches[0].id == 0) {
        scheduleOnce(LONG_PRESS_KEY, LONG_PRESS_SECONDS, [this](float dt) { onTouchLongTime(dt); });
        m_longPressPending = true;
        // The timer's callback receives only the elapsed time, so the place of the press is kept
        // here for it.
        m_touchDownPos = touches[0].location;
    }
    mapTouchesBegan(touches);
}

void WorldMapLayer::onTouchesMoved(Touches touches) {
    if (!touches.empty() && strayOf(touches[0]) > CLICK_SLOP) cancelLongPress();
    mapTouchesMoved(touches);
}

void WorldMapLayer::onTouchesEnded(Touches touches) {
    // Comes before the click, so that a quick tap can't be followed by a long press from the timer
    // still running.
    cancelLongPress();
    // A turn of the wheel ends as two fingers that have hardly moved.
    if (touches.size() == 1 && strayOf(touches[0]) < CLICK_SLOP) onTouchClick(touches[0]);
    mapTouchesEnded(touches);
}

void WorldMapLayer::onTouchLongTime(float) {
    // The flag is cleared before the handler runs, so the press is reported once and a later
    // cancelLongPress finds nothing to unschedule.
    if (std::exchange(m_longPressPending, false)) onTouchDownLongTime(m_touchDownPos);
}

void WorldMapLayer::cancelLongPress() {
    if (std::exchange(m_longPressPending, false)) unschedule(LONG_PRESS_KEY);
}

void WorldMapLayer::mapTouchesMoved(Touches touches) {
    if (touches.size() == 1) return drag(touches[0]);
    if (touches.size() > 1 && touches.size() <= MAX_FINGERS) pinch(touches[0], touches[1]);
}

void WorldMapLayer::drag(const Touch& touch) {
    // Small trembles don't move the map. Once dragging has begun the slop no longer counts, so the
    // finger may return to its start without the map sticking.
    if (m_moveState != MoveState::Dragging && strayOf(touch) < CLICK_SLOP) return;
    setPosition(position() + touch.delta());
    m_moveState = MoveState::Dragging;
}

void WorldMapLayer::pinch(const Touch& first, const Touch& second) {
    m_moveState = MoveState::Pinching;
    const float before = squared(first.previous - second.previous);
    // Two fingers reported at one point would make the division below a division by zero.
    if (before == 0) return;
    const Vec2 pivot = (first.previous + second.previous) * 0.5f;
    // Must be read before setScale, since it depends on the old scale. It is the map point that
    // has to stay between the fingers.
    const Vec2 pivotOnMap = toLocal(pivot);
    // The ratio is of squared distances, so zoom grows faster than the spread: fingers going from
    // 100 to 110 apart give 1.21, and scale 0.7 becomes about 0.85.
    setScale(std::clamp(scale() * squared(first.location - second.location) / before, MIN_SCALE, MAX_SCALE));
    // Puts the held map point back under the pivot at the new scale, unless the limits push the
    // map away from there.
    setPosition(pivot - pivotOnMap * scale());
}
