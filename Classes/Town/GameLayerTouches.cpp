// Who gets a touch on the map: the view, a building that is dragged, or whatever was tapped.
#include "Common/Common.h"
#include "Common/MusicManager.h"
#include "Dialogs/Framework/Dialog.h"
#include "Town/Animal.h"
#include "Town/Bubbles.h"
#include "Town/BuildingBase.h"
#include "Town/GameLayer.h"
#include "Town/MailTips.h"
#include "Town/OperationMenu.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

constexpr float TAP_REACH = 10;  // a finger that goes farther is dragging
constexpr float LONG_PRESS_SECONDS = 1;
constexpr const char* LONG_PRESS_KEY = "GameLayer::onTouchLongTime";
constexpr size_t MOST_FINGERS = 5;
constexpr int TAP_DAMAGE_PER_LEVEL = 100;
constexpr int64_t DRAG_SOUND_MILLIS = 100;

// The straight distance from where the finger went down, not the length of its path.
float travelOf(const Touch& touch) { return touch.location.distanceTo(touch.start); }

/// Of the units under one finger, the one with the lowest rank gets the tap.
int tapRank(const Unit& unit) { return static_cast<int>(unit.m_mapIndex.x * 1000 - unit.m_mapIndex.y); }

}  // namespace

// An ended and a cancelled touch share one handler. The flag keeps a cancelled one from counting
// as a tap, while the rest of the cleaning up is the same.
void GameLayer::addTouchEventListener() {
    listeners().touches = {[this](Touches touches) { onTouchesBegan(touches); },
                           [this](Touches touches) { onTouchesMoved(touches); },
                           [this](Touches touches) { onTouchesEnded(touches, false); },
                           [this](Touches touches) { onTouchesEnded(touches, true); }};
    listeners().wheel = [this](Vec2 pointer, float notches) {
        if (m_mapData) zoomByWheel(pointer, notches);
        return true;
    };
    closeOnEscape(*this, [this] { return letGoOfSelection(); }, EscapeOrder::Map);
    pressOnEnter(*this, [this] { return pressPlacementTick(); }, EscapeOrder::Map);
}

// Works only while a new building waits for its place and its tick is shown; otherwise it returns
// false and does nothing.
bool GameLayer::pressPlacementTick() {
    Button* tick = m_newBuilding && m_opMenu ? m_opMenu->getItem(MENU_YES, false) : nullptr;
    if (!tick || !tick->isShown()) return false;
    tick->tapInPlace();
    return true;
}

void GameLayer::removeTouchEventListener() { listeners() = {}; }

void GameLayer::onTouchesBegan(Touches touches) {
    if (!m_mapData) return;
    // Only the finger with id 0 can start a long press. m_longPressArmed goes with the scheduled
    // call: whoever clears the flag first, the timer or disarmLongPress, decides whether the press
    // still happens.
    if (touches.front().id == 0) {
        scheduleOnce(LONG_PRESS_KEY, LONG_PRESS_SECONDS, [this](float dt) { onTouchLongTime(dt); });
        m_longPressArmed = true;
        m_touchStartPos = touches.front().location;
    }
    if (isHome()) buildTouchesBegan(touches);
    mapTouchesBegan(touches);
    if (m_viewMode == VIEW_ATTACK) peopleTouchesBegan(touches);
}

// The building comes first and the map pans only when none is being dragged, or one finger would
// move both.
void GameLayer::onTouchesMoved(Touches touches) {
    if (!m_mapData || touches.empty()) return;
    if (travelOf(touches.front()) > TAP_REACH) disarmLongPress();
    if (isHome()) buildTouchesMoved(touches);
    if (m_touchState != HS_DRAGBUILDING) mapTouchesMoved(touches);
    if (isHome()) peopleTouchesMoved(touches);
}

// The order matters. The tap is handled first and may change the selection; the building is then
// put down and the state goes idle. The map gets the end of the touch only if nothing is selected
// by then, so a tap that has just selected a building keeps it from the map.
void GameLayer::onTouchesEnded(Touches touches, bool cancelled) {
    if (!m_mapData) return;
    disarmLongPress();
    if (!cancelled && travelOf(touches.front()) < TAP_REACH) onTouchClick(touches.front());
    if (isHome()) buildTouchesEnded(touches);
    if (!m_selectedBuilding) mapTouchesEnded(touches);
    if (isHome()) peopleTouchesEnded(touches);
}

// A building not yet placed is removed outright, ahead of any plain selection. While a purchase is
// going on the selection stays, and false says that nothing was let go.
bool GameLayer::letGoOfSelection() {
    if (m_newBuilding) {
        removeBuilding(NEW_BUILDING_UID);
        return true;
    }
    if (!m_selectedBuilding || isBuying()) return false;
    doSelectedBuilding(nullptr);
    return true;
}

// Drops the selection when a tap lands on nothing that belongs to it: neither its name, tips,
// hints, open menu nor the building itself. It relies on m_opMenu existing whenever a building is
// selected.
void GameLayer::onTapAnywhere(const Touch& touch) {
    BuildingBase* selected = m_selectedBuilding;
    if (!selected || !isHome() || isBuying() || !m_mapData || travelOf(touch) >= TAP_REACH) return;
    const Vec2 point = touch.location;
    // A bubble is a bare node round its button.
    const auto hits = [&](const Node* node) {
        if (!node || !node->isShown()) return false;
        if (node->worldBounds().contains(point)) return true;
        return std::ranges::any_of(node->children(),
                                   [&](const Node* part) { return part->worldBounds().contains(point); });
    };
    if (hits(selected->m_pNameText) || hits(selected->m_pResourceTips)) return;
    if (std::ranges::any_of(selected->m_messages, [&](const auto& hint) { return hits(hint.get()); })) return;
    if (m_opMenu->isShown() && m_opMenu->shownBounds().contains(point)) return;
    if (buildingAt(point) == selected) return;
    doSelectedBuilding(nullptr);
}

void GameLayer::disarmLongPress() {
    // Called for every move beyond the reach, so the exchange limits the unscheduling to the first
    // of them.
    if (std::exchange(m_longPressArmed, false)) unschedule(LONG_PRESS_KEY);
}

void GameLayer::onTouchLongTime(float) {
    if (std::exchange(m_longPressArmed, false)) onTouchDownLongTime(m_touchStartPos);
}

void GameLayer::onTouchDownLongTime(Vec2 point) {
    if (isHome()) buildTouchDownLongTime(point);
}

void GameLayer::mapTouchesMoved(Touches touches) {
    // The reach counts only for starting a pan. Once the state is HS_PAN the view follows even if
    // the finger comes back within 10 of its start.
    if (touches.size() == 1 && (m_touchState == HS_PAN || travelOf(touches[0]) >= TAP_REACH)) {
        stopActionByTag(VIEW_MOVE_TAG);  // the player's hand wins over a glide of the view
        setPosition(position() + touches[0].delta());
        // Shifted by the same delta, so that it keeps its distance to the view's position.
        m_shakeBasePos += touches[0].delta();
        m_touchState = HS_PAN;
    } else if (touches.size() >= 2 && touches.size() <= MOST_FINGERS) {
        pinch(touches[0], touches[1]);
        m_touchState = HS_PINCH;
    }
}

// Taps

void GameLayer::onTouchClick(const Touch& touch) {
    // The first that takes the tap ends the search, so a walker in front of a box wins over it.
    // Buildings come last, and only in the own town.
    if (onUIClick(touch) || peopleToucheClick(touch) || onBoxClick(touch)) return;
    if (isHome()) buildTouchClick(touch);
}

bool GameLayer::onUIClick(const Touch& touch) {
    const Vec2 point = m_buildNode->toLocal(touch.location), cell = m_mapData->nodePointToMapIndex(point);
    log("%f,%f %d,%d", point.x, point.y, static_cast<int>(cell.x), static_cast<int>(cell.y));
    if (Common::hitTestOfNode(m_merchant, touch.location, false)) {
        MusicManager::getInstance()->playEff("business");
        hx::raise(this, EVT_MERCHANT_TAP);
        return true;
    }
    if (!m_mailTips || !m_mailTips->hittest(touch.location)) return false;
    GameData::getInstance()->openLastMail();
    return true;
}

// Makes two passes over all walkers, first by bodies and then with names and words. A prowler's
// body therefore wins over a townsman's name, though within one pass m_roles is tried before
// m_attackMons.
bool GameLayer::peopleToucheClick(const Touch& touch) {
    // In the own town a tap on a survivor only cheers them, so one who stands on a building leaves it the tap; a
    // guest at the gate keeps it, since it asks to be taken in.
    const bool onBuilding = isHome() && buildingAt(touch.location);
    // A walker's name and words are part of his tap, but another's body under them is what the player aims at.
    const auto tapWalker = [&](bool bodiesOnly) {
        const auto hit = [&](Animal& unit) {
            return bodiesOnly ? unit.bodyHit(touch.location) : unit.hitTest(touch.location);
        };
        Animal* tapped = nullptr;
        for (const auto& [id, unit] : m_roles) {
            // Prowlers have no such test in their loop: one that stands on a building still takes
            // the tap.
            if (onBuilding && !unit->m_isComing && !unit->m_isLeaving) continue;
            // The lowest rank wins whatever the order of the table. At cells (3, 7) and (3, 9) the
            // ranks are 2993 and 2991, so the second is tapped; x decides before y as long as y
            // differs by less than 1000.
            if (hit(*unit) && (!tapped || tapRank(*unit) < tapRank(*tapped))) tapped = unit;
        }
        if (tapped) {
            tapRole(*tapped);
            return true;
        }
        for (Animal* monster : m_attackMons) {
            if (!hit(*monster)) continue;
            m_monTapPos = {static_cast<int>(monster->position().x), static_cast<int>(monster->position().y)};
            MusicManager::getInstance()->playEff("6");
            // Multiplied in 64 bits and then clamped: level 12 deals 1200, while level 30000000
            // would give 3000000000, more than a 32-bit int holds.
            monster->damage(clampToInt(int64_t{GameData::getInstance()->m_stdData.m_level} * TAP_DAMAGE_PER_LEVEL));
            return true;
        }
        return false;
    };
    return tapWalker(true) || tapWalker(false);
}

// Those coming or leaving are asked about first, in every mode. Away from home any tapped unit, an
// own one included, becomes the target that updateRoleState hands to the player's units on its
// next call.
void GameLayer::tapRole(Animal& unit) {
    if (unit.m_isComing || unit.m_isLeaving) return hx::raise(&unit, EVT_GUEST_TAP, unit.m_id);
    if (isHome()) return unit.cheer1();
    if (unit.m_isOwnRole) unit.m_selected = !unit.m_selected;
    m_aiTargetId = unit.m_id;
}

// The first box hit is the only one opened, and its node's tag tells openBox which it is.
bool GameLayer::onBoxClick(const Touch& touch) {
    for (Node* box : m_boxes) {
        if (!Common::hitTestOfNode(box, touch.location, false)) continue;
        GameData::getInstance()->openBox(box->tag());
        return true;
    }
    return false;
}

// Buildings

Vec2 GameLayer::buildCellAt(Vec2 worldPoint) const {
    return m_mapData->nodePointToBuildIndex(m_buildNode->toLocal(worldPoint));
}

void GameLayer::buildTouchClick(const Touch& touch) {
    BuildingBase* building = buildingAt(touch.location);
    // The selection stays with a building that is being placed or bought, but what is ready is collected all the same.
    if (isBuying()) {
        if (building && building->m_id != NEW_BUILDING_UID && building->canCollect()) getResource(building);
        return;
    }
    if (!building) return doSelectedBuilding(nullptr);
    // The selected one too: a plot that ripens while selected is harvested by a tap on it, as the guide says.
    collectOrSelect(*building);
}

void GameLayer::buildTouchDownLongTime(Vec2 point) {
    if (isBuying() || point == INVALID_CELL) return;
    const Vec2 cell = buildCellAt(point);
    BuildingBase* building = buildingAt(point);
    if (!building || cell == INVALID_CELL || building->m_id == NEW_BUILDING_UID) return;
    // Selected before the state changes, since buildTouchesMoved drags whatever m_selectedBuilding
    // is.
    doSelectedBuilding(building);
    building->settouchPoint(cell);
    m_touchState = HS_DRAGBUILDING;
    log("buildingSelect  HS_DRAGBUILDING");
}

// A building already selected can be dragged at once, without a long press. HS_DRAGBUILDING set
// here also keeps the map from panning under it.
void GameLayer::buildTouchesBegan(Touches touches) {
    const Vec2 point = touches.front().location, cell = buildCellAt(point);
    BuildingBase* building = m_selectedBuilding;
    if (!building || cell == INVALID_CELL || isAwaitingPurchase()) return;
    // Its own picture, footprint and arrows pick it up even where another is drawn over them: it is the one in hand.
    const bool onIt = building->pictureHit(point) ||
                      building->footprintCovers(m_buildNode->toLocal(point), building->m_showMapIndex) ||
                      std::ranges::any_of(building->m_pArrowSprites, [&](const auto& arrow) {
                          return arrow.isVisible() && arrow->containsPoint(point);
                      });
    if (!onIt && buildingAt(point) != building) return;
    building->settouchPoint(cell);
    m_touchState = HS_DRAGBUILDING;
}

void GameLayer::buildTouchesMoved(Touches touches) {
    BuildingBase* building = m_selectedBuilding;
    if (!building || m_touchState != HS_DRAGBUILDING || !building->isMovable() || isAwaitingPurchase()) return;
    const Vec2 cell = buildCellAt(touches.front().location), before = buildCellAt(touches.front().previous);
    // Nothing happens until the finger enters another cell, so small movements inside one cell
    // cost no new footprint or sound.
    if (cell == INVALID_CELL || before == INVALID_CELL || cell == before) return;

    // The touch point is added as an offset, which keeps the building from jumping to the finger:
    // at cell (20, 14) with an offset of (-1, -2) the origin asked for is (19, 12), before
    // fixBuildMapIndex is applied.
    Vec2 origin = cell + building->gettouchPoint();
    fixBuildMapIndex(origin, building->m_buildInfo.width);
    // Noted on the first step only and before the building moves, so it stays the cell where the
    // drag began.
    if (!m_draggingBuilding) m_dragFrom = building->m_showMapIndex;
    m_draggingBuilding = true;
    building->setMapIndex(origin, false);
    showFootprint(*building);
    m_opMenuDirty = true;
    // The sound plays at most once in 100 milliseconds, however fast the cells go by.
    if (const int64_t now = GameData::getTickCount(); now - m_lastDragSoundTick > DRAG_SOUND_MILLIS) {
        m_lastDragSoundTick = now;
        MusicManager::getInstance()->playEff("ui_64");
    }
}

void GameLayer::buildTouchesEnded(Touches) {
    putDownBuilding();
    m_touchState = HS_IDLE;
}
