/*
 * Keeps a map's grid as columns of cells and converts between points of the build node and cells.
 * The table row is copied first, because the grid's size and the bounds checks are taken from that
 * copy. The point conversions need only the dimensions, not the stored cells.
 */
#include "Town/MapData.h"

#include <algorithm>

#include "engine/core/Log.h"

using namespace engine;

MapData* MapData::createWithMapInfo(const _mapInfo* row) {
    auto* map = construct<MapData>();
    return map->initWithMapInfo(row) ? map : nullptr;
}

bool MapData::initWithMapInfo(const _mapInfo* row) {
    m_mapInfo = *row;
    initMapGrid();
    return true;
}

void MapData::initMapGrid() {
    removeAllGrid();
    // A negative size in the row counts as 0 and gives an empty grid.
    m_grid.resize(std::max(gridWidth(), 0), std::vector<GridInfo>(std::max(gridHeight(), 0)));
    clearAllGrid();
}

void MapData::clearAllGrid() {
    for (int x = 0; x < std::ssize(m_grid); ++x) {
        for (int y = 0; y < gridHeight(); ++y) m_grid[x][y] = {.x = x, .y = y};
    }
}

void MapData::updateGridInfo(int x, int y, bool occupied, bool canMove, unsigned uid) {
    GridInfo* cell = getGridInfo(x, y);
    if (!cell) return;
    cell->occupied = occupied;
    cell->canMove = canMove;
    cell->uid = uid;
}

bool MapData::isMapIndex(const Vec2& cell) const {
    return cell.x >= 0 && cell.x < static_cast<float>(gridWidth()) && cell.y >= 0 &&
           cell.y < static_cast<float>(gridHeight());
}

Vec2 MapData::nodePointToMapIndex(const Vec2& point) const {
    // For the point (40, 12), across is 2.5 and up is 1, so x is 0.75 cut to 0 and y is 1.75 cut
    // to 1: cell (0, 1), whose reference point is (16, 12).
    const double across = std::trunc(double{point.x}) / HALF_CELL_WIDTH;
    const double up = std::trunc(double{point.y}) / HALF_CELL_HEIGHT;
    // Truncation gives the first row and column the strip beyond the edge too. Adding 0 turns its -0 into 0.
    const Vec2 cell{std::trunc((across - up) / 2) + 0.0, std::trunc((across + up) / 2) + 0.0};
    return isMapIndex(cell) ? cell : INVALID_CELL;
}

Vec2 MapData::mapIndexToNodePoint(const Vec2& cell) const {
    if (isMapIndex(cell)) return cellPoint(cell);
    log("错误的地图格子试图转换坐标 %d,%d", static_cast<int>(cell.x), static_cast<int>(cell.y));
    return INVALID_CELL;
}

Vec2 MapData::mapIndexToBuildIndex(const Vec2& cell) {
    // Clearing the lowest bit rounds down to an even number, so (5, 3) becomes (4, 2).
    return {static_cast<int>(cell.x) & ~1, static_cast<int>(cell.y) & ~1};
}

Vec2 MapData::nodePointToBuildIndex(const Vec2& point) const {
    const Vec2 cell = nodePointToMapIndex(point);
    return cell == INVALID_CELL ? cell : mapIndexToBuildIndex(cell);
}
