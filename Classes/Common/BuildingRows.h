#pragma once

#include <cstdint>
#include <string>

#include "Common/Kinds.h"

/// A row of mapinfo.csv. Positions are points of the town layer.
struct _mapInfo {
    struct Point {
        int x = 0;
        int y = 0;
    };
    struct Tint {
        uint8_t r = 0;
        uint8_t g = 0;
        uint8_t b = 0;
    };

    int id = 0;  // also the number of its tile folder
    int value1 = 0;
    int width = 0;  // of the town layer
    int height = 0;
    Point gridPos;       // of the placement grid; the camera centres on it
    int gridWidth = 0;   // cells along x
    int gridHeight = 0;  // cells along y
    float startScale = 0;
    float scale = 0;  // what the layer zooms to once it is built
    Point merchantPos;
    Point guestGatherPos;
    Point guestSpawnPos;  // guests also leave towards it
    Point entryPos;       // the player's units start a battle here, and hired survivors walk to it
    Point mailPos;
    Tint color;
};

/// A row of building.csv: one type at one level.
struct _BuildInfo {
    int id = 0;        // BuildingType
    std::string name;  // name, desc and shortDesc are language keys
    std::string desc;
    std::string shortDesc;
    int category = 0;  // BuildingCategory
    int level = 0;
    int showId = 0;  // "building_show_%d.png"
    int artId = 0;   // "build%d"
    int width = 0;   // cells along x
    int height = 0;  // cells along y
    float value8 = 0;
    float value9 = 0;
    int needLevel = 0;  // the player's level for the base, the base's level for the others
    int gold = 0;
    int gameGold = 0;   // diamonds to finish at once; for a locked ornament, to unlock it
    int buildTime = 0;  // seconds
    int wood = 0;
    int stone = 0;
    int steel = 0;
    int exp = 0;      // a level that gives none is not offered as an upgrade
    int resType = 0;  // what it produces: a ResKind or an item id
    int produce = 0;  // per hour
    float producePerSecond = 0;
    int capacity = 0;
    int minProduce = 0;  // what must be ready before it can be collected
    int population = 0;  // of a house
    int woodCap = 0;     // the three caps of a storehouse
    int stoneCap = 0;
    int steelCap = 0;
    int value26 = 0;
    int needHeart = 0;  // to place an ornament

    // The broadcast station gives two columns a meaning of its own.
    int broadcastCooldown() const { return population; }
    int broadcastCount() const { return woodCap; }

    bool isOrnament() const { return category == BuildingCategory::Ornament || category == BuildingCategory::Obstacle; }
};

/// How many more buildings of a type a base level allows.
struct _baseUnlockInfo {
    int buildingId = 0;
    int count = 0;
};
