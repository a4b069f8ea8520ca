// Which cells the buildings cover, and where there is room for another building, a unit or a box.
#include <algorithm>
#include <limits>

#include "Town/BuildingBase.h"
#include "Town/GameLayer.h"
#include "engine/core/Random.h"
#include "engine/scene/Stage.h"

using namespace engine;

namespace {

// In cells.
constexpr int NEIGHBOURHOOD = 5;  // of a tapped cell
constexpr int ORIGIN_STEP = 2;
constexpr int WIDEST_RING = 58;
constexpr int ROLE_BLOCK = 20;

constexpr int ROLE_TRIES = 5;

constexpr float MOST_HIDDEN = 0.5f;  // of a building's picture, behind others or behind a newcomer
constexpr int SIGHT_SAMPLES = 8;     // points along each side of a picture, where its cover is measured

/// The share of `box` that lies under any of `covers`.
float coveredShare(const Rect& box, const std::vector<Rect>& covers) {
    if (covers.empty() || box.isEmpty()) return 0;
    int covered = 0;
    for (int i = 0; i < SIGHT_SAMPLES; ++i) {
        for (int j = 0; j < SIGHT_SAMPLES; ++j) {
            const Vec2 point = box.origin + Vec2(box.size.width * (static_cast<float>(i) + 0.5f) / SIGHT_SAMPLES,
                                                 box.size.height * (static_cast<float>(j) + 0.5f) / SIGHT_SAMPLES);
            if (std::ranges::any_of(covers, [point](const Rect& cover) { return cover.contains(point); })) ++covered;
        }
    }
    return static_cast<float>(covered) / (SIGHT_SAMPLES * SIGHT_SAMPLES);
}

/// The order in which the map draws things that stand at these origins: crop plots lie under everything else, and
/// of the rest the one further down and to the right on the screen comes later. Neighbours side by side are equal.
int drawingRank(const BuildingBase& building, Vec2 origin) {
    return building.isCropPlot() ? std::numeric_limits<int>::min() : static_cast<int>(origin.x - origin.y);
}

}  // namespace

// The edge of a footprint stays walkable, so buildings that touch still leave a lane between them.
void GameLayer::setBuildingGridInfo(Vec2 origin, uint32_t uid, int width, int height) {
    for (int row = 0; m_mapData && row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const bool onEdge = row == 0 || row == height - 1 || column == 0 || column == width - 1;
            m_mapData->updateGridInfo(static_cast<int>(origin.x) + column, static_cast<int>(origin.y) + row, true,
                                      onEdge, uid);
        }
    }
}

void GameLayer::removeBuildingGridInfo(Vec2 origin, int width, int height) {
    for (int row = 0; m_mapData && row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            m_mapData->updateGridInfo(static_cast<int>(origin.x) + column, static_cast<int>(origin.y) + row, false,
                                      true, 0);
        }
    }
}

bool GameLayer::isCanBuilding(Vec2 origin, uint32_t uid, int width, int height) const {
    if (!m_mapData || !isBuildingMapIndex(static_cast<int>(origin.x), static_cast<int>(origin.y))) return false;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const GridInfo* cell = m_mapData->getGridInfo(origin + Vec2(column, row));
            if (!cell || (cell->occupied && cell->uid != uid)) return false;
        }
    }
    return true;
}

bool GameLayer::canStandWhereShown(const BuildingBase& building) const {
    return isCanBuilding(building.m_showMapIndex, building.m_id, building.m_buildInfo.width,
                         building.m_buildInfo.height) &&
           keepsInSight(building, building.m_showMapIndex);
}

// A footprint says where a building stands, but its walls and crown rise over the cells behind it. A site is refused
// where the pictures would mostly hide one another, since the map draws them by their place and not by the order in
// which they came.
bool GameLayer::keepsInSight(const BuildingBase& building, Vec2 origin) const {
    const Rect picture = building.pictureAt(origin);
    const int rank = drawingRank(building, origin);
    std::vector<Rect> inFront;
    for (const auto& [uid, other] : m_buildings) {
        if (other == &building || other->m_showMapIndex == INVALID_CELL) continue;
        const Rect theirs = other->pictureAt(other->m_showMapIndex);
        if (!theirs.overlaps(picture)) continue;
        const int theirRank = drawingRank(*other, other->m_showMapIndex);
        if (theirRank > rank) inFront.push_back(theirs);
        if (theirRank < rank && other->isMovable() && coveredShare(theirs, {picture}) > MOST_HIDDEN) return false;
    }
    return coveredShare(picture, inFront) <= MOST_HIDDEN;
}

// Finding buildings

BuildingBase* GameLayer::getBuilding(uint32_t uid) const {
    const auto found = m_buildings.find(uid);
    return found == m_buildings.end() ? nullptr : found->second.get();
}

BuildingBase* GameLayer::getBuildingByMapIndex(Vec2 cell) const {
    const GridInfo* info = m_mapData ? m_mapData->getGridInfo(cell) : nullptr;
    return info && info->occupied ? getBuilding(info->uid) : nullptr;
}

BuildingBase* GameLayer::getBuildingByMapIndexEx(Vec2 cell) const {
    if (!m_mapData || !m_mapData->isMapIndex(cell)) return nullptr;
    const BuildingBase* occupant = getBuildingByMapIndex(cell);
    const Vec2 point = m_buildNode->toWorld(m_mapData->mapIndexToNodePoint(cell));
    for (int row = -NEIGHBOURHOOD; row <= 0; ++row) {
        for (int column = -NEIGHBOURHOOD; column < NEIGHBOURHOOD; ++column) {
            BuildingBase* building = getBuildingByMapIndex(cell + Vec2(column, row));
            if (building && (building == occupant || building->hitTest(point))) return building;
        }
    }
    return nullptr;
}

BuildingBase* GameLayer::getBuildingByPicture(Vec2 worldPoint) const {
    BuildingBase* nearest = nullptr;
    for (const auto& [uid, building] : m_buildings) {
        if (building->pictureHit(worldPoint) && (!nearest || building->zOrder() > nearest->zOrder()))
            nearest = building;
    }
    return nearest;
}

std::vector<BuildingBase*> GameLayer::getBuildingByDef(int type) const {
    std::vector<BuildingBase*> found;
    for (const auto& [uid, building] : m_buildings) {
        if (building->m_buildInfo.id == type) found.push_back(building);
    }
    return found;
}

// Finding room

Vec2 GameLayer::middleCell() const { return {m_mapData->gridWidth() / 2, m_mapData->gridHeight() / 2}; }

Vec2 GameLayer::cellInMidScreen() const {
    const Vec2 cell = buildCellAt(stage().visibleRect().center());
    return cell == INVALID_CELL ? middleCell() : cell;
}

Vec2 GameLayer::findCanBuildSpace(int size) const {
    return findRoom([&](Vec2 origin) { return isCanBuilding(origin, NEW_BUILDING_UID, size, size); });
}

Vec2 GameLayer::findCanBuildSpace(const BuildingBase& building) const {
    const int size = building.m_buildInfo.width;
    return findRoom([&](Vec2 origin) {
        return isCanBuilding(origin, NEW_BUILDING_UID, size, size) && keepsInSight(building, origin);
    });
}

Vec2 GameLayer::findRoom(const std::function<bool(Vec2 origin)>& fits) const {
    static constexpr Vec2 SIDES[] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}};  // the way round a ring
    const Vec2 centre = cellInMidScreen();
    for (int radius = ORIGIN_STEP; radius <= WIDEST_RING; radius += ORIGIN_STEP) {
        Vec2 origin = centre + Vec2(-radius, radius);
        for (const Vec2 side : SIDES) {
            for (int walked = 0; walked < 2 * radius; walked += ORIGIN_STEP, origin += side * ORIGIN_STEP) {
                if (fits(origin)) return origin;
            }
        }
    }
    return INVALID_CELL;
}

void GameLayer::fixBuildMapIndex(Vec2& cell, int size) const {
    const auto within = [size](float value, int extent) {
        return std::max(0, std::min(static_cast<int>(value), extent - size));
    };
    const Vec2 even = MapData::mapIndexToBuildIndex(cell);
    cell = {within(even.x, m_mapData->gridWidth()), within(even.y, m_mapData->gridHeight())};
}

Vec2 GameLayer::getRandomRoleSpace() const {
    const int left = randomInt(0, m_mapData->gridWidth() - ROLE_BLOCK);
    const int bottom = randomInt(0, m_mapData->gridHeight() - ROLE_BLOCK);
    for (int y = bottom; y < bottom + ROLE_BLOCK; ++y) {
        for (int x = left; x < left + ROLE_BLOCK; ++x) {
            if (m_mapData->isCanMove(x, y)) return {x, y};
        }
    }
    return INVALID_CELL;
}

Vec2 GameLayer::getRandomRoleSpaceEx(const Vec2& around, int radius) const {
    const auto near = [radius](float middle, int extent) {
        return randomInt(std::max(static_cast<int>(middle) - radius, 0),
                         std::min(static_cast<int>(middle) + radius, extent - 1));
    };
    for (int tries = 0; tries < ROLE_TRIES; ++tries) {
        const int x = near(around.x, m_mapData->gridWidth());
        const int y = near(around.y, m_mapData->gridHeight());
        if (m_mapData->isCanMove(x, y)) return {x, y};
    }
    return around;
}

Vec2 GameLayer::getRandomBoxSpace() const {
    return {randomInt(1, m_mapData->gridWidth() - 1), randomInt(1, m_mapData->gridHeight() - 1)};
}
