#pragma once

#include <cstdint>
#include <vector>

#include "Common/BuildingRows.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

/// One cell of a town's grid.
struct GridInfo {
    uint32_t uid = 0;     // the building on it; 0 for none
    uint32_t roleId = 0;  // the walking unit that last claimed it; 0 for none
    int x = 0;
    int y = 0;
    bool occupied = false;  // by a building
    bool canMove = true;
};

inline constexpr engine::Vec2 INVALID_CELL{-1, -1};

/// The isometric grid of one map. A cell is a 32 x 24 diamond whose left corner is its reference point; x grows to
/// the lower right and y to the upper right. Points are in the space of the town layer's build node.
class MapData : public engine::Ref {
public:
    static constexpr int HALF_CELL_WIDTH = 16;
    static constexpr int HALF_CELL_HEIGHT = 12;

    static MapData* createWithMapInfo(const _mapInfo* row);
    bool initWithMapInfo(const _mapInfo* row);
    void initMapGrid();
    void clearAllGrid();
    void removeAllGrid() { m_grid.clear(); }

    int gridWidth() const { return m_mapInfo.gridWidth; }
    int gridHeight() const { return m_mapInfo.gridHeight; }

    /// Null outside the grid.
    GridInfo* getGridInfo(int x, int y) { return contains(x, y) ? &m_grid[x][y] : nullptr; }
    GridInfo* getGridInfo(engine::Vec2 cell) { return getGridInfo(static_cast<int>(cell.x), static_cast<int>(cell.y)); }
    void updateGridInfo(int x, int y, bool occupied, bool canMove, unsigned uid);
    bool isCanMove(int x, int y) const { return contains(x, y) && m_grid[x][y].canMove; }
    bool isMapIndex(const engine::Vec2& cell) const;

    /// These three give INVALID_CELL for what lies outside the grid.
    engine::Vec2 nodePointToMapIndex(const engine::Vec2& point) const;
    engine::Vec2 mapIndexToNodePoint(const engine::Vec2& cell) const;
    engine::Vec2 nodePointToBuildIndex(const engine::Vec2& point) const;
    /// Buildings stand on cells whose coordinates are both even.
    static engine::Vec2 mapIndexToBuildIndex(const engine::Vec2& cell);
    /// The reference point of any cell, in the grid or not.
    static constexpr engine::Vec2 cellPoint(engine::Vec2 cell) {
        return {static_cast<int>(HALF_CELL_WIDTH * (cell.x + cell.y)),
                static_cast<int>(HALF_CELL_HEIGHT * (cell.y - cell.x))};
    }

    _mapInfo m_mapInfo;

private:
    bool contains(int x, int y) const { return x >= 0 && x < std::ssize(m_grid) && y >= 0 && y < gridHeight(); }

    std::vector<std::vector<GridInfo>> m_grid;  // by x, then y
};
