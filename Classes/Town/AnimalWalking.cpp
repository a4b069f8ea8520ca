/*
 * Moves walkers over the map and keeps their claims on its cells. walkTo sets a point and the
 * walking state, and updateWalk brings the unit nearer with each update. On arrival the unit turns
 * idle and thinks, and followPath sends it on to the next cell, so a path is walked without a
 * pause. Each step goes through setPosition, which works out the cell, moves the claim and reports
 * the move. Guests use the same walk, with flags for coming and leaving.
 */
#include <algorithm>

#include "Common/LStrings.h"
#include "Town/Animal.h"
#include "Town/BuildingBase.h"
#include "Town/Facing.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Input.h"

using namespace engine;

namespace {

constexpr float LEAVING_HASTE = 2;
constexpr float FADE_DISTANCE = 100;
constexpr float GONE_DISTANCE = 1;
constexpr int WANDERER_TURNS = 9;  // at a draw of up to this, out of 100

AStar::Vec2 toSearchCell(Vec2 cell) {
    // Negative coordinates become 0, since they do not fit the unsigned type: -1 and 5 give 0 and
    // 5.
    return {static_cast<uint16_t>(std::max(cell.x, 0.0f)), static_cast<uint16_t>(std::max(cell.y, 0.0f))};
}

}  // namespace

// Cells

void Animal::setPosition(Vec2 position) {
    Unit::setPosition(position);
    m_posDirty = true;
    const Vec2 cell = getMapData()->nodePointToMapIndex(position);
    if (cell.x < 0 || cell.y < 0) {
        log("a setpos %d,%d %d,%d", int(cell.x), int(cell.y), int(position.x), int(position.y));
    }
    // Most steps stay within a cell, and then neither the claim nor the report is needed.
    if (cell == m_mapIndex) return;
    doSetMapIndex(cell);
    if (!m_noMoveReport) GameData::getInstance()->roleMove(m_id, cell);
}

void Animal::setMapIndex(Vec2 cell, bool) { setPosition(getMapData()->mapIndexToNodePoint(cell)); }

void Animal::doSetMapIndex(Vec2 cell) {
    if (cell != m_mapIndex) {
        // Must run while m_mapIndex is still the old cell, which it gives up.
        releaseCell();
        if (GridInfo* grid = getMapData()->getGridInfo(cell)) grid->roleId = std::max(grid->roleId, m_id);
    }
    Unit::setMapIndex(cell, true);
}

void Animal::releaseCell() {
    GridInfo* grid = getMapData()->getGridInfo(m_mapIndex);
    // Only its own claim is erased. If units 7 and 12 share a cell, 12 holds it, and 7 walks off
    // without touching that.
    if (grid && grid->roleId == m_id) grid->roleId = 0;
}

bool Animal::isWalkable(Vec2 cell) const { return getMapData()->isCanMove(int(cell.x), int(cell.y)); }

std::optional<Vec2> Animal::walkableNeighbour(int facing, std::span<const int> turns) const {
    for (const int turn : turns) {
        if (const Vec2 cell = neighbourCell(m_mapIndex, facing + turn); isWalkable(cell)) return cell;
    }
    return std::nullopt;
}

// Walks

void Animal::walkTo(const Vec2& point) {
    setdir(facingTowards(position(), point));
    m_moveTarget = point;
    changeState(AS_WALK);
}

void Animal::updateWalk(float dt) {
    // A guest at the gate waits while the pointer is over him, so that he can be clicked.
    const std::optional<Vec2> pointer = input().pointer();
    if ((m_isComing || m_isLeaving) && pointer && hitTest(*pointer)) return;
    const float stride = m_speed * (m_isLeaving ? LEAVING_HASTE : 1) * dt;
    if (const float distance = position().distanceTo(m_moveTarget); distance > 0) {
        // The last step lands exactly on the point, so that the comparison at the end holds and no
        // long frame overshoots. At speed 50 and 0.1 s the stride is 5 points, or 10 when leaving;
        // with 3 left, it goes to the point itself.
        setPosition(stride >= distance ? m_moveTarget : position() + (m_moveTarget - position()) * (stride / distance));
    }
    if (m_isLeaving) {
        const float left = position().distanceTo(m_moveTarget);
        // Full opacity down to 100 points, then in proportion: 40 points left give 102.
        if (left < FADE_DISTANCE) setOpacity(static_cast<int>(255 * left / FADE_DISTANCE));
        if (left <= GONE_DISTANCE) {
            m_needRemove = true;
            return;
        }
    }
    if (position() == m_moveTarget) changeState(AS_IDLE);
}

void Animal::walkToMapIndex(const Vec2& cell, Unit* target, bool usePath) {
    const MapData& map = *getMapData();
    if (!map.isMapIndex(cell)) return;  // the cells around a building at the map's edge
    if (target) setTarget(target);
    // After setTarget, which resets this field to the unit's own cell.
    m_targetMapIndex = cell;
    if (!usePath) return walkTo(map.mapIndexToNodePoint(cell));

    const AStar::Vec2 start = toSearchCell(map.nodePointToMapIndex(position()));
    m_path = AStar().search({.corner = true,
                             .height = static_cast<uint16_t>(map.gridHeight()),
                             .width = static_cast<uint16_t>(map.gridWidth()),
                             .start = start,
                             .end = toSearchCell(cell),
                             .can_pass = [&map](const AStar::Vec2& pos) { return map.isCanMove(pos.x, pos.y); }});
    // With a path found, it first goes to the point of its present cell and takes the path from
    // there. Without one, it heads straight for the goal.
    walkTo(map.mapIndexToNodePoint(m_path.empty() ? cell : Vec2(start.x, start.y)));
}

bool Animal::followPath() {
    if (m_path.empty()) return false;
    const auto [x, y] = m_path.front();
    m_path.pop_front();
    walkTo(getMapData()->mapIndexToNodePoint({x, y}));
    return true;
}

void Animal::walkBackMapIndex() {
    // Passing the present target keeps it through the retreat. With no free cell behind or beside
    // it, the unit stays put.
    if (const auto cell = walkableNeighbour(m_dir, _findBackDir)) walkToMapIndex(*cell, m_target, false);
    log("walkBackMapIndex");
}

void Animal::hangAround() {
    const int draw = randomInt(1, 100);
    // Draws of 10 and more keep the facing. Lower ones choose a new one by remainder: 3 gives
    // facing 3, 8 gives 0 and 9 gives 1.
    const int facing = draw > WANDERER_TURNS ? m_dir : draw % DIR_COUNT;
    if (const auto cell = walkableNeighbour(facing, _findPathFixDir)) return walkToMapIndex(*cell, nullptr, false);

    // A building may have been put down on top of it.
    const GridInfo* grid = getMapData()->getGridInfo(m_mapIndex);
    const BuildingBase* building = grid && grid->uid ? m_gameLayer->getBuilding(grid->uid) : nullptr;
    if (building) walkToMapIndex(building->getAroundMapIndex(), nullptr, false);
}

void Animal::roam() {
    const MapData& map = *getMapData();
    const int firstX = randomInt(1, map.gridWidth() - 2);
    // Looks for the first walkable cell from a random start, row by row. Each row begins again at
    // firstX, so from column 30 and row 10 only columns from 30 on are tried. If none is walkable,
    // no walk begins.
    for (int y = randomInt(1, map.gridHeight() - 2); y < map.gridHeight(); ++y) {
        for (int x = firstX; x < map.gridWidth(); ++x) {
            if (map.isCanMove(x, y)) return walkToMapIndex({x, y}, nullptr, true);
        }
    }
}

// Coming and going

void Animal::comeTo(const Vec2& point, int delayMs) {
    m_isLeaving = false;
    m_isComing = true;
    // Only notes the order. Think starts the walk through startDelayedWalk once the delay is over.
    m_comeTime = GameData::getTimeMilliSecondNow();
    m_comeDelay = delayMs;
    m_comePoint = point;
    say(LStrings::get("S_GUEST_SAY_0"));
}

void Animal::startDelayedWalk() {
    // Checked only when the unit thinks, so the walk can start some two seconds after the delay
    // has run out.
    if (m_comeTime <= 0 || GameData::getTimeMilliSecondNow() <= m_comeTime + m_comeDelay) return;
    // Makes the walk start once. On arrival the guest is still coming and waits there until hireTo
    // or leaveTo.
    m_comeTime = 0;
    walkTo(m_comePoint);
}

void Animal::hireTo(const Vec2& point) {
    // Ends the waiting, so that Think goes on to the other choices after the walk.
    m_isComing = false;
    say("");
    walkTo(point);
}

void Animal::leaveTo(const Vec2& point, const std::string& text) {
    // From here on updateWalk doubles the speed, fades the unit and marks it for removal at the
    // point.
    m_isLeaving = true;
    m_isComing = false;
    say(text);
    walkTo(point);
}
