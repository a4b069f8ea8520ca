/*
 * Draws the ground as 512-point tiles and lays a grid of blocks round a footprint. Each call of
 * show turns the screen into a range of tiles; if that has changed, keepOnly carries over the
 * tiles in both ranges, creates the new ones and drops the rest, whose destructors give up their
 * textures. The grid reuses its sprites instead: each call places as many as it needs and hides
 * the others.
 */
#include "Town/GameMapBG.h"

#include <algorithm>

#include "Town/MapData.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/Stage.h"

using namespace engine;

namespace {

constexpr int TILE_SIZE = 512;
// Row 3, column 12 has the key 30012. Keys stay unique as long as a row has fewer than 10000
// tiles.
constexpr int KEYS_PER_ROW = 10000;
constexpr int TILES_BEFORE_VIEW = 2;
constexpr int TILES_BEYOND_VIEW = 5;  // counting those before it

// In cells.
constexpr int BLOCK_SIZE = 2;
constexpr int GRID_MARGIN = 16;
constexpr int GRID_RADIUS = 31;

// Rounds up, so a partly filled tile counts: 512 points need 1 tile and 513 need 2.
int tilesFor(int points) { return points > 0 ? (points - 1) / TILE_SIZE + 1 : 0; }

}  // namespace

bool GameMapBGTile::init(Node* parent, const Vec2& position, const std::string& file, bool async) {
    if (!parent) return false;
    m_parent = parent;
    m_position = position;
    m_file = file;
    if (async) {
        textures().loadAsync(file, this, [this](Texture* texture) { imageCallBack(texture); });
    } else {
        imageCallBack(textures().load(file));
    }
    return true;
}

GameMapBGTile::~GameMapBGTile() {
    if (m_file.empty()) return;
    // Cancelled first, or a picture that finishes loading later would be handed to a tile that is
    // gone. An empty m_file means init failed and there is nothing to give back.
    textures().cancelAsync(this);
    textures().remove(m_file);
}

void GameMapBGTile::imageCallBack(Texture* texture) {
    if (!texture) return;
    m_sprite = make<Sprite>(texture);
    m_sprite->setAnchor({});
    m_sprite->setPosition(m_position);
    m_parent->addChild(m_sprite);
}

bool GameMapBG::init(int mapId, int width, int height) {
    m_mapId = mapId;
    m_width = width;
    m_height = height;
    return true;
}

void GameMapBG::showAll() { keepOnly({0, 0, tilesFor(m_width), tilesFor(m_height)}, false); }

void GameMapBG::show() {
    const Rect screen = stage().visibleRect();
    const Vec2 low = toLocal({}) / TILE_SIZE;
    const Vec2 span = toLocal({screen.right(), screen.top()}) / TILE_SIZE - low;
    // With the left edge at 1300 and a view 1280 wide, low.x is about 2.54 and span.x 2.5. Columns
    // 0 to 6 are kept, while the view itself touches 2 to 5.
    Range range{static_cast<int>(low.x - TILES_BEFORE_VIEW), static_cast<int>(low.y - TILES_BEFORE_VIEW)};
    range.columnEnd = range.firstColumn + static_cast<int>(span.x) + TILES_BEYOND_VIEW;
    range.rowEnd = range.firstRow + static_cast<int>(span.y) + TILES_BEYOND_VIEW;
    if (range != m_shownRange) keepOnly(range, true);
}

void GameMapBG::keepOnly(const Range& range, bool async) {
    m_shownRange = range;
    m_tiles.swap(m_oldTiles);
    const int rows = tilesFor(m_height);
    for (int row = std::max(range.firstRow, 0); row < std::min(range.rowEnd, rows); ++row) {
        for (int column = std::max(range.firstColumn, 0); column < std::min(range.columnEnd, tilesFor(m_width));
             ++column) {
            const int key = KEYS_PER_ROW * row + column;
            // Moves the tile over with its texture. A key that is not in the old map yields an
            // empty handle, which inserts nothing, and the tile is then created.
            if (m_tiles.insert(m_oldTiles.extract(key)).inserted) continue;
            // File names count rows from the top and both numbers from 1: of 4 rows, the bottom
            // left tile is 004001.jpg.
            const std::string file = format("map/%d/%03d%03d.jpg", m_mapId, rows - row, column + 1);
            m_tiles[key] = GameMapBGTile::create(this, Vec2(column, row) * TILE_SIZE, file, async);
        }
    }
    m_oldTiles.clear();
}

void GameMapGrid::drawGrid(int width, int height) {
    m_gridWidth = width;
    m_gridHeight = height;
}

void GameMapGrid::setShow(int x, int y, int w, int h) {
    if (x < 0) return hideCallBack();
    setShow(true);
    log("GameMapGrid::setShow %d %d  %d %d ", x, y, w, h);
    size_t used = 0;
    for (int row = y - GRID_MARGIN; row <= y + h + GRID_MARGIN; row += BLOCK_SIZE) {
        for (int column = x - GRID_MARGIN; column <= x + w + GRID_MARGIN; column += BLOCK_SIZE) {
            const bool onMap = column >= 0 && column < m_gridWidth && row >= 0 && row < m_gridHeight;
            // Cuts the square to a diamond. For a 4 by 4 footprint at (10, 10) the centre is (12,
            // 12): block (30, 24) is 30 away and stays, (30, 30) is 36 away and goes.
            if (onMap && std::abs(row - y - h / 2) + std::abs(column - x - w / 2) <= GRID_RADIUS)
                placeBlock(used++, {column, row});
        }
    }
    for (; used < m_cells.size(); ++used) m_cells[used]->setVisible(false);
}

// The index may be at most one past the pool, which holds because setShow counts up from 0 without
// gaps.
void GameMapGrid::placeBlock(size_t index, Vec2 cell) {
    if (index == m_cells.size()) {
        Sprite* block = m_cells.emplace_back(make<Sprite>());
        block->setFrame("grid.png");
        block->setAnchor({0, 0.5f});
        addChild(block);
    }
    m_cells[index]->setVisible(true);
    m_cells[index]->setPosition(MapData::cellPoint(cell));
}
