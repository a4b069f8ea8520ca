// Maps, buildings, and how many of each the base allows.

#include "Common/TableFile.h"
#include "Common/TableLookup.h"

namespace {
// Fills the map, building and build-count tables from parsed rows and answers lookups on them.
// Each loader empties its containers first, so a reload replaces the old data and ends the life of
// pointers that the getters gave out before it. Buildings are kept under one key made of id and
// level, and the first-level list only points into that store. The counts per base level are
// turned into a second table in the same pass, which tells what each base level newly allows.
constexpr int BASE_LEVELS = 100;  // the columns of canBuildCount.csv
}

void GameCfg::loadMapInfo(const TableFile& file) {
    m_mapInfos.clear();
    for (Fields& in : file.rowsEndingInHex(20, {.minFields = 18})) {
        _mapInfo row;
        in.read(row.id, row.value1, row.width, row.height, row.gridPos.x, row.gridPos.y);
        in.read(row.gridWidth, row.gridHeight, row.startScale, row.scale);
        // The points are read as x and y pairs in the order of this list, so the list must follow
        // the order of the columns.
        for (auto* point : {&row.merchantPos, &row.guestGatherPos, &row.guestSpawnPos, &row.entryPos, &row.mailPos}) {
            in.read(point->x, point->y);
        }
        const int rgb = in.number();
        // One number packs three bytes, and each cast keeps only the lowest eight bits of what the
        // shift leaves: 0x336699 becomes 0x33, 0x66 and 0x99.
        row.color = {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb)};
        // The file gives both scales in hundredths, so a cell of 200 becomes 2.
        row.startScale /= 100;
        row.scale /= 100;
        m_mapInfos[row.id] = row;
    }
}

void GameCfg::loadBuildings(const TableFile& file) {
    // These are pointers into m_buildInfos, so they must go whenever that store is emptied.
    m_firstLevelBuildings.clear();
    m_buildInfos.clear();
    for (Fields& in : file.rows({.minFields = 30, .maxFields = 30, .dropSecondCr = true})) {
        _BuildInfo row;
        in.read(row.id, row.name, row.category, row.level, row.showId, row.artId);
        in.read(row.width, row.height, row.value8, row.value9);
        in.read(row.needLevel, row.gold, row.gameGold, row.buildTime, row.wood, row.stone, row.steel, row.exp);
        in.read(row.resType, row.produce, row.capacity, row.minProduce);
        in.read(row.population, row.woodCap, row.stoneCap, row.steelCap, row.value26, row.needHeart);
        in.read(row.shortDesc, row.desc);
        // The cast comes before the divisions, so that small amounts keep their fraction: 1800 an
        // hour is 0.5 a second, where whole numbers would give 0.
        row.producePerSecond = static_cast<float>(row.produce) / 60 / 60;
        std::ranges::replace(row.shortDesc, '\\', '\n');
        std::ranges::replace(row.desc, '\\', '\n');

        // The reference is to the element in the store, not to the local row, which ends with this
        // pass of the loop. The store must therefore be a container that leaves its elements in
        // place as it grows.
        const _BuildInfo& stored = m_buildInfos[levelKey(row.id, row.level)] = row;
        if (row.level == 1) m_firstLevelBuildings.push_back(&stored);
    }
}

void GameCfg::loadCanBuildCounts(const TableFile& file) {
    m_canBuildCounts.clear();
    m_baseUnlocks.clear();
    for (Fields& in : file.rowsOfExactly(1 + BASE_LEVELS)) {
        const int buildingId = in.number();
        int64_t previous = 0;
        for (int baseLevel = 1; baseLevel <= BASE_LEVELS; ++baseLevel) {
            const int count = in.number();
            m_canBuildCounts[buildingId].push_back(count);
            // Only a rise over the level before is noted, and by its size. Counts of 1, 1, 3 note
            // 1 at base level 1, nothing at level 2 and 2 at level 3. Since previous starts at 0,
            // whatever level 1 allows counts as new.
            if (count > previous) m_baseUnlocks[baseLevel].push_back({buildingId, static_cast<int>(count - previous)});
            previous = count;
        }
    }
}

const _mapInfo* GameCfg::getMapInfo(int mapId) const { return findRow(m_mapInfos, mapId); }

const _BuildInfo* GameCfg::getBuildInfo(int buildingId, int level) const {
    return findRow(m_buildInfos, levelKey(buildingId, level));
}

int GameCfg::getCanBuildCount(int baseLevel, int buildingId) const {
    const std::vector<int>* counts = findRow(m_canBuildCounts, buildingId);
    // Levels start at 1 and the vector at 0. A level of 0 or less is taken as 1, and a level past
    // the last column fails the size test below and gives 0, as an unknown building does.
    const size_t index = std::max(baseLevel, 1) - 1;
    return counts && index < counts->size() ? (*counts)[index] : 0;
}

// Gives the caller its own copy, with base level 1 at index 0, or an empty vector for a building
// without a row.
std::vector<int> GameCfg::getCanBuildData(int buildingId) const {
    const std::vector<int>* counts = findRow(m_canBuildCounts, buildingId);
    return counts ? *counts : std::vector<int>();
}

// The loader makes an entry only where some count rises, so null is the normal answer for a level
// that unlocks nothing.
const std::vector<_baseUnlockInfo>* GameCfg::getBaseUnlockInfo(int baseLevel) const {
    return findRow(m_baseUnlocks, baseLevel);
}
