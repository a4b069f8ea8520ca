// The town layer as its own camera: limits, zoom, shake and moves of the view.
#include <algorithm>
#include <limits>
#include <optional>
#include <span>
#include <tuple>
#include <vector>

#include "Common/GameCfg.h"
#include "Common/GameMessage.h"
#include "Common/LStrings.h"
#include "Town/Animal.h"
#include "Town/BuildingBase.h"
#include "Town/GameLayer.h"
#include "Town/GameMapBG.h"
#include "Town/OperationMenu.h"
#include "engine/action/Actions.h"
#include "engine/core/Random.h"
#include "engine/scene/Stage.h"

using namespace engine;

namespace {

constexpr float OVERHANG = 100;  // by which the map is larger than the screen, at the least
constexpr float LEAST_SCALE = 0.3f, GREATEST_SCALE = 1;
constexpr float PINCH_SPEED = 0.5f;
constexpr float ZOOM_PER_NOTCH = 1.14f;
constexpr float WHEEL_SECONDS = 0.12f;

constexpr float VIEW_MOVE_SECONDS = 0.5f;
constexpr float BLINK_DELAY = 0.2f;

constexpr float CLEARANCE = 8;      // between what the player needs on the map and the window's edge or the HUD
constexpr float FARTHEST_OFF = 96;  // beyond the building, for a title and a bar that have no room by it

constexpr float SHAKE_SECONDS = 1;
constexpr float SHAKE_REACH = 8;  // points for each second that is left
constexpr float WHOLE_SHAKE = 100000;

/// How much of the parts lies outside the room or under a cover: 0 when they are all clear.
float spoiledArea(std::span<const Rect> parts, Vec2 shift, const Rect& room, std::span<const Rect> covers) {
    float spoiled = 0;
    for (const Rect& unmoved : parts) {
        const Rect part = unmoved.shifted(shift);
        spoiled += part.area() - part.intersection(room).area();
        for (const Rect& cover : covers) spoiled += part.intersection(cover).area();
    }
    return spoiled;
}

struct Fit {
    Vec2 shift;
    float spoiled = 0;
};

/// The shortest shift within `reach` that brings every part inside the room and off every cover, or, where none does,
/// the one that leaves the least of them spoiled. A best shift puts some edge of a part against an edge of the room or
/// of a cover, or keeps an axis still, so those are the shifts that are tried.
Fit leastShift(std::span<const Rect> parts, const Rect& room, std::span<const Rect> allCovers, const Rect& reach) {
    // Only the covers that some part can meet within the reach.
    std::vector<Rect> covers;
    for (const Rect& cover : allCovers) {
        const auto meets = [&](const Rect& part) {
            const Size swept(part.size.width + reach.size.width, part.size.height + reach.size.height);
            return Rect(part.origin + reach.origin, swept).grown(1).overlaps(cover);
        };
        if (std::ranges::any_of(parts, meets)) covers.push_back(cover);
    }
    std::vector<float> xs{0, reach.left(), reach.right()}, ys{0, reach.bottom(), reach.top()};
    for (const Rect& part : parts) {
        xs.insert(xs.end(), {room.left() - part.left(), room.right() - part.right()});
        ys.insert(ys.end(), {room.bottom() - part.bottom(), room.top() - part.top()});
        for (const Rect& cover : covers) {
            xs.insert(xs.end(), {cover.right() - part.left(), cover.left() - part.right()});
            ys.insert(ys.end(), {cover.top() - part.bottom(), cover.bottom() - part.top()});
        }
    }
    for (auto [values, low, high] :
         {std::tuple{&xs, reach.left(), reach.right()}, {&ys, reach.bottom(), reach.top()}}) {
        for (float& value : *values) value = std::clamp(value, low, high);
        std::ranges::sort(*values);
        values->erase(std::ranges::unique(*values).begin(), values->end());
    }

    constexpr float SAME = 1;  // square points
    Fit best{{}, spoiledArea(parts, {}, room, covers)};
    for (const float x : xs) {
        for (const float y : ys) {
            const Fit fit{{x, y}, spoiledArea(parts, {x, y}, room, covers)};
            const bool cleaner = fit.spoiled < best.spoiled - SAME;
            if (cleaner || (fit.spoiled <= best.spoiled + SAME && fit.shift.length() < best.shift.length())) best = fit;
        }
    }
    return best;
}

}  // namespace

float GameLayer::smallestScale() const {
    if (!m_mapBG) return 0;
    const Size screen = stage().visibleSize(), map{m_mapBG->m_width, m_mapBG->m_height};
    return std::max((screen.width + OVERHANG) / map.width, (screen.height + OVERHANG) / map.height);
}

void GameLayer::setScale(float scale) { ColorLayer::setScale(std::max(scale, smallestScale())); }

void GameLayer::setPosition(Vec2 position) {
    if (!m_mapBG) return;
    const Rect screen = stage().visibleRect();
    const Size map = Size(m_mapBG->m_width, m_mapBG->m_height) * scale();
    ColorLayer::setPosition({std::max(std::min(position.x, screen.left()), screen.right() - map.width),
                             std::max(std::min(position.y, screen.bottom()), screen.top() - map.height)});
    // In the same frame, which may already have been updated: a glide moves the map after the updates.
    fitSelectionToView();
    if (m_loadStep == LOAD_DONE) arrangeLabels();
}

void GameLayer::onViewResized() {
    ColorLayer::onViewResized();
    m_reveal = std::max(m_reveal, REVEAL_IN_SIGHT);
    updateShock(WHOLE_SHAKE);
    zoomAbout(stage().visibleRect().center(), scale());
}

// Zoom

void GameLayer::doScaleTo(float scale, float speed) {
    m_targetScale = scale;
    m_scaleSpeed = speed;
    m_zoomFocus.reset();
}

void GameLayer::updateScale(float dt) {
    const float target = std::max(m_targetScale, smallestScale());
    if (!m_mapBG || scale() == target) return;
    const float step = dt * m_scaleSpeed;
    zoomAbout(m_zoomFocus.value_or(stage().visibleRect().center()), std::clamp(target, scale() - step, scale() + step));
}

void GameLayer::zoomAbout(Vec2 worldPoint, float newScale) {
    const Vec2 held = toLocal(worldPoint);
    setScale(newScale);
    setPosition(worldPoint - held * scale());
    updateOperationMenuPosition();
}

void GameLayer::pinch(const Touch& first, const Touch& second) {
    updateShock(WHOLE_SHAKE);
    const float before = (first.previous - second.previous).lengthSquared();
    const float growth = before > 0 ? (first.location - second.location).lengthSquared() / before : 1;
    doScaleTo(std::clamp(scale() * growth, LEAST_SCALE, GREATEST_SCALE), PINCH_SPEED);
}

// Eased like a pinch, a wheel would lag and lose notches. Here they add up, and the ground under the pointer stays put.
void GameLayer::zoomByWheel(Vec2 pointer, float notches) {
    updateShock(WHOLE_SHAKE);
    const float least = std::max(LEAST_SCALE, smallestScale());
    const float from = m_zoomFocus ? m_targetScale : scale();
    const float target = std::max(least, std::min(from * std::pow(ZOOM_PER_NOTCH, notches), GREATEST_SCALE));
    doScaleTo(target, std::max(std::abs(target - scale()) / WHEEL_SECONDS, PINCH_SPEED));
    m_zoomFocus = pointer;
}

// Shake

void GameLayer::shock() {
    if (m_shakeTime <= 0) m_shakeBasePos = position();
    m_shakeTime = SHAKE_SECONDS;
}

void GameLayer::updateShock(float dt) {
    if (m_shakeTime <= 0) return;
    const int reach = dt < m_shakeTime ? static_cast<int>(m_shakeTime * SHAKE_REACH * scale()) : 0;
    ColorLayer::setPosition(m_shakeBasePos + Vec2{randomInt(-reach, reach), randomInt(-reach, reach)});
    m_shakeTime -= dt;
}

// Moves

void GameLayer::glideTo(Vec2 position) {
    stopActionByTag(VIEW_MOVE_TAG);
    run(act::moveTo(VIEW_MOVE_SECONDS, position)->tagged(VIEW_MOVE_TAG));
}

bool GameLayer::isViewMoving() const {
    const bool held = m_touchState != HS_IDLE;  // a finger pans, pinches or holds a building
    return held || actionByTag(VIEW_MOVE_TAG) || (m_mapBG && scale() != std::max(m_targetScale, smallestScale()));
}

std::vector<Rect> GameLayer::clearedCovers() const {
    std::vector<Rect> covers = m_coveredAreas ? m_coveredAreas() : std::vector<Rect>{};
    for (Rect& cover : covers) cover = cover.grown(CLEARANCE);
    return covers;
}

void GameLayer::keepSelectionInView() {
    if (isViewMoving()) return;  // a view in motion is met where it stops
    if (m_reveal == REVEAL_NONE) {
        // Whatever else has changed since the selection was last looked at (a part of the HUD that has come or
        // grown, a pan, a zoom or a glide of the view that has ended), a selection in sight that is covered or cut
        // where it stands brings the view, once for each new view.
        if (!m_selectedBuilding || m_fittedView == m_checkedView) return;
        m_reveal = REVEAL_IN_SIGHT;
    }
    const Reveal reveal = std::exchange(m_reveal, REVEAL_NONE);
    if (!m_selectedBuilding || !m_opMenu || !m_mapBG || m_draggingBuilding || isAwaitingPurchase()) return;
    // Where the view stays, the selection is looked at again only when something changes.
    const auto settle = [this] {
        fitSelectionToView();
        m_checkedView = m_fittedView;
    };

    const Rect screen = stage().visibleRect();
    const Rect room = screen.grown(-CLEARANCE);
    const std::vector<Rect> covers = clearedCovers();
    // As far as the camera's limits let the map go.
    const Size map = Size(m_mapBG->m_width, m_mapBG->m_height) * scale();
    const Vec2 least{screen.right() - map.width - position().x, screen.top() - map.height - position().y};
    const Vec2 most = screen.origin - position();
    const Rect reach{least, Size(most.x - least.x, most.y - least.y)};

    if (reveal == REVEAL_IN_SIGHT || reveal == REVEAL_SELECTED) {
        // A bar that changes in sight, or a new one, is first fitted where it is; only one that does not fit brings
        // the view.
        if (reveal == REVEAL_IN_SIGHT && !isSelectionInSight()) return settle();
        m_fittedView = {};
        settle();
        if (spoiledArea(selectionBoxes(), {}, room, covers) < 1) return;
    }
    // The view is brought to the title and the bar in their own places; what is left over is fitted afterwards.
    m_selectionShift = {};
    m_fittedView = {};
    Fit best;
    bool bestBelow = false;
    for (const bool below : {false, true}) {
        m_opMenuBelow = below;
        updateOperationMenuPosition();
        const Fit fit = leastShift(selectionBoxes(), room, covers, reach);
        if (!below || fit.spoiled < best.spoiled) std::tie(best, bestBelow) = std::tuple(fit, below);
        if (best.spoiled < 1) break;
    }
    m_opMenuBelow = bestBelow;
    updateOperationMenuPosition();
    if (best.shift.length() >= 0.5f) return glideTo(position() + best.shift);
    m_fittedView = {};
    settle();
}

bool GameLayer::isSelectionInSight() const {
    if (!m_selectedBuilding) return false;
    const Rect footprint = m_buildNode->toWorldTransform().bounds(m_selectedBuilding->footprintBounds());
    return footprint.intersection(stage().visibleRect()).area() >= footprint.area() / 2;
}

void GameLayer::fitSelectionToView() {
    if (!m_selectedBuilding || !m_opMenu || !m_buildNode || !m_mapBG || m_draggingBuilding || isAwaitingPurchase())
        return;
    const Text* title = m_selectedBuilding->m_pNameText;
    // While the camera glides, the bar keeps its side and only slides, lest it jump across the building.
    const bool gliding = actionByTag(VIEW_MOVE_TAG) != nullptr;
    SelectionView view{position(),
                       scale(),
                       stage().visibleRect(),
                       m_selectedBuilding,
                       m_selectedBuilding->position(),
                       m_opMenu->size(),
                       title && title->isVisible() ? title->size() : Size(),
                       gliding,
                       clearedCovers()};
    if (view == m_fittedView) return;
    const bool wasBelow = m_opMenuBelow;
    m_fittedView = std::move(view);
    const Rect room = m_fittedView.screen.grown(-CLEARANCE);
    const std::span<const Rect> covers = m_fittedView.covers;

    // The building from the top of its picture down to the front corner of its footprint, on the screen.
    Rect building = m_selectedBuilding->footprintBounds();
    const float top = m_selectedBuilding->position().y + m_selectedBuilding->getTopPos().y;
    building.size.height = std::max(building.size.height, top - building.bottom());
    const Rect near = m_buildNode->toWorldTransform().bounds(building);

    const auto place = [&](bool below, Vec2 shift) {
        m_opMenuBelow = below;
        m_selectionShift = shift;
        updateOperationMenuPosition();
        return selectionBoxes();
    };
    std::vector<bool> sides{false, true};
    if (gliding) sides = {m_opMenuBelow};
    // Where a side has room, the title and the bar stay in their places there, above the building first.
    for (const bool below : sides) {
        if (spoiledArea(place(below, {}), {}, room, covers) < 1) return;
    }
    // Else they slide together as little as they can, but no further from the building than their place, and not
    // past it: when the building leaves the screen, they go with it. Where that is not enough, as in a corner between
    // the HUD and the map's edge, they may stand a little further off. Where nothing is clean, the bar keeps its side.
    std::optional<Fit> best;
    bool bestBelow = wasBelow;
    for (const float slack : {0.f, FARTHEST_OFF}) {
        for (const bool below : sides) {
            const std::vector<Rect> boxes = place(below, {});
            if (boxes.empty()) return;
            Rect group = boxes.front();
            for (const Rect& box : boxes) group = group.united(box);
            const Vec2 least =
                Vec2(std::min(near.left() - group.right(), 0.f), std::min(near.bottom() - group.top(), 0.f)) -
                Vec2(slack, slack);
            const Vec2 most =
                Vec2(std::max(near.right() - group.left(), 0.f), std::max(near.top() - group.bottom(), 0.f)) +
                Vec2(slack, slack);
            const Fit fit = leastShift(boxes, room, covers, {least, Size(most.x - least.x, most.y - least.y)});
            const bool clean = fit.spoiled < 1, bestClean = best && best->spoiled < 1;
            const bool better =
                clean ? !bestClean || fit.shift.length() < best->shift.length() : !bestClean && below == wasBelow;
            if (!best || better) std::tie(best, bestBelow) = std::tuple(fit, below);
        }
        if (best && best->spoiled < 1) break;
    }
    const Vec2 shift = best ? best->shift : Vec2();
    const Vec2 origin = m_buildNode->toLocal(Vec2());
    place(bestBelow, m_buildNode->toLocal(shift) - origin);
}

void GameLayer::moveToMapIndex(const Vec2& cell, bool immediate) {
    if (!m_mapData) return;
    const Vec2 point = m_mapGrid->position() + m_mapData->mapIndexToNodePoint(cell);
    const Vec2 target = stage().visibleRect().center() - point * scale();
    immediate ? setPosition(target) : glideTo(target);
}

// A view that the game takes elsewhere takes the player's eye with it, so the selection is let go of, lest its title
// and bar follow the view along the edge and seem to belong to what is shown there.
void GameLayer::moveViewToPos(const Vec2& point) {
    doSelectedBuilding(nullptr);
    glideTo(stage().visibleSize().center() - point * scale());
}

void GameLayer::MoveMapToBuild(uint32_t uid) {
    const BuildingBase* building = getBuilding(uid);
    if (!building) return;
    if (building != m_selectedBuilding) doSelectedBuilding(nullptr);
    moveToMapIndex(building->m_mapIndex + building->halfFootprint(), false);
}

void GameLayer::moveViewToCanUpgrade() {
    if (isBuying()) return;  // the view stays with the building that is being placed, and its tick under the finger
    BuildingBase* building = findUpgradingBuilding();
    if (!building) building = findCanUpgradeBuilding(true);
    if (!building) return hx::raise(nullptr, EVT_NO_UPGRADABLE);
    MoveMapToBuild(building->m_id);
    building->showBlink(BLINK_DELAY);
}

void GameLayer::moveViewToProwlers() {
    if (!isHome() || !m_mapData) return;
    const Vec2 middle = toLocal(stage().visibleRect().center()) - m_buildNode->position();
    const Animal* nearest = nullptr;
    for (const Animal* monster : m_attackMons) {
        if (!nearest || monster->position().distanceTo(middle) < nearest->position().distanceTo(middle))
            nearest = monster;
    }
    if (nearest) return moveViewToPos(nearest->position() + m_buildNode->position());
    toast(LStrings::get("S_TASK_PROWLERS_NONE"));
    const Vec2 spawn = GameCfg::getInstance()->getRandomZombieGenPos(GameData::getInstance()->m_station.m_mapId);
    moveViewToPos(toBuildNode({static_cast<int>(spawn.x), static_cast<int>(spawn.y)}) + m_buildNode->position());
}

void GameLayer::moveMapToCenter() {
    if (!m_mapData) return;
    const Vec2 middle = m_mapGrid->position() + Vec2(m_mapData->gridWidth() * MapData::HALF_CELL_WIDTH / 2, 0);
    setPosition(Vec2(0, stage().visibleSize().height / 2) - middle);
}
