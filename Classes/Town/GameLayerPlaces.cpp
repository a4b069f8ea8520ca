// Which cells the buildings cover, and where there is room for another building, a unit or a box.
#include <algorithm>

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
                         building.m_buildInfo.height);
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
    static constexpr Vec2 SIDES[] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}};  // the way round a ring
    const Vec2 centre = cellInMidScreen();
    for (int radius = ORIGIN_STEP; radius <= WIDEST_RING; radius += ORIGIN_STEP) {
        Vec2 origin = centre + Vec2(-radius, radius);
        for (const Vec2 side : SIDES) {
            for (int walked = 0; walked < 2 * radius; walked += ORIGIN_STEP, origin += side * ORIGIN_STEP) {
                if (isCanBuilding(origin, NEW_BUILDING_UID, size, size)) return origin;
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
