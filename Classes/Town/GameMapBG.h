#pragma once

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "Town/Companion.h"
#include "engine/scene/Sprite.h"

/// One square of the ground. It gives its texture back when it goes.
class GameMapBGTile : public engine::Ref {
public:
    /// Null only without a parent: a tile whose picture is missing shows nothing.
    static GameMapBGTile* create(engine::Node* parent, const engine::Vec2& position, const std::string& file,
                                 bool async) {
        return engine::make<GameMapBGTile>(parent, position, file, async);
    }
    ~GameMapBGTile() override;
    bool init(engine::Node* parent, const engine::Vec2& position, const std::string& file, bool async);

private:
    void imageCallBack(engine::Texture* texture);

    Companion<engine::Sprite> m_sprite;
    engine::Node* m_parent = nullptr;
    engine::Vec2 m_position;
    std::string m_file;
};

/// The ground of a map: one large picture in tiles.
class GameMapBG : public engine::Node {
public:
    static GameMapBG* create(int mapId, int width, int height) { return engine::make<GameMapBG>(mapId, width, height); }
    virtual bool init(int mapId, int width, int height);

    /// Loads every tile at once.
    void showAll();
    /// Keeps only the tiles around the screen, and loads the new ones in the background.
    void show();

    int m_mapId = 0;
    int m_width = 0;
    int m_height = 0;

private:
    struct Range {
        int firstColumn = -1, firstRow = -1, columnEnd = -1, rowEnd = -1;  // rows count from the bottom
        bool operator==(const Range&) const = default;
    };
    using Tiles = std::unordered_map<int, engine::RefPtr<GameMapBGTile>>;

    void keepOnly(const Range& range, bool async);

    Tiles m_tiles;
    Tiles m_oldTiles;  // of the previous range, while the next one is being made
    Range m_shownRange;
};

/// The grid that shows around a building while it is being moved.
class GameMapGrid : public engine::Node {
public:
    void drawGrid(int width, int height);
    void setShow(bool show) { setVisible(show); }
    /// Around that footprint; an x below 0 hides the grid.
    void setShow(int x, int y, int w, int h);
    void hideCallBack() { setShow(false); }

private:
    void placeBlock(size_t index, engine::Vec2 cell);

    int m_gridWidth = 0;
    int m_gridHeight = 0;
    std::vector<engine::RefPtr<engine::Sprite>> m_cells;  // a pool, which only grows
};
