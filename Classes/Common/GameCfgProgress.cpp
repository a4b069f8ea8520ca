// Player levels, world-map towns, tasks, dungeons, achievements and box positions.

#include "Common/Common.h"
#include "Common/TableFile.h"
#include "Common/TableLookup.h"

// Loads and looks up the tables that drive a player's progress: levels, towns, guard rounds,
// tasks, dungeons, achievements and box positions. Levels, towns and tasks are stored under their
// keys, while dungeons and achievements stay in lists in file order and are searched by id. Tasks
// have a second index by level, made of pointers into the main store, from which a random one is
// drawn. Pointers given out by the getters last only until their table is loaded again.
void GameCfg::loadLevels(const TableFile& file) {
    m_levelUpInfos.clear();
    for (Fields& in : file.rowsOfExactly(3)) {
        _LevelUpInfo row;
        in.read(row.level, row.exp, row.title);
        m_levelUpInfos[row.level] = row;
    }
}

void GameCfg::loadTowns(const TableFile& file) {
    m_towns.clear();
    m_decorTowns.clear();
    for (Fields& in : file.rows({.minFields = 13, .maxFields = 13, .complaint = "读取文件%s,解析错误行%s\n"})) {
        _townInfo row;
        in.read(row.id, row.type, row.name, row.x, row.y, row.monGenId, row.needLevel, row.price);
        in.read(row.rewardGold, row.rewardWood, row.rewardStone, row.rewardSteel);
        // A negative id marks a town that goes to the decor list, where getTownInfo doesn't look.
        // The twelve cells before this are read for both sorts, but the thirteenth, the links, is
        // left unread here.
        if (row.id < 0) {
            m_decorTowns.push_back(row);
            continue;
        }
        // The last cell holds the ids of linked towns with bars between them: "3|7|12" gives the
        // links 3, 7 and 12.
        for (const std::string& link : Common::split(in.text(), "|")) {
            row.links.push_back(Common::getIntFromStr(link.c_str()));
        }
        m_towns[row.id] = row;
    }
}

void GameCfg::loadGuard(const TableFile& file) {
    m_guard = {};
    // Every row is read into the same object, so with several rows the last one counts, and with
    // none the reset values above remain.
    for (Fields& in : file.rowsOfExactly(3)) in.read(m_guard.roundSeconds, m_guard.rounds, m_guard.roundsPerLevel);
}

void GameCfg::loadTasks(const TableFile& file) {
    // This index points into m_taskInfos, so it must be emptied along with it.
    m_tasksByLevel.clear();
    m_taskInfos.clear();
    for (Fields& in : file.rowsOfAtLeast(18)) {
        _taskInfo row;
        in.read(row.id, row.level, inTurn(row.needItem, row.needCount));
        in.read(row.heart, row.gold, inTurn(row.rewardItem, row.rewardCount), row.desc, row.title);
        // emplace keeps the first row of an id and ignores later ones, unlike the level and town
        // tables, where the later row wins. The flag keeps a repeated id from being listed again,
        // which would make that task likelier to be drawn or file it under a wrong level.
        const auto [stored, isFirst] = m_taskInfos.emplace(row.id, row);
        if (isFirst) m_tasksByLevel[row.level].push_back(&stored->second);
    }
}

void GameCfg::loadfuben(const TableFile& file) {
    m_fubenList.clear();
    for (Fields& in : file.versionedRows(5)) {
        _FubenInfo& row = m_fubenList.emplace_back();
        in.read(row.id, row.mapId, row.monGenId, row.value3, row.cooldown);
    }
}

void GameCfg::loadAchieveList(const TableFile& file) {
    m_achieveList.clear();
    for (Fields& in : file.versionedRows(11)) {
        _AchieveInfo& row = m_achieveList.emplace_back();
        in.read(row.id, row.kind, row.next, row.count, row.target, inTurn(row.rewardKind, row.rewardCount));
    }
}

void GameCfg::loadBoxPos() {
    // Opens its table itself, where the other loaders here are handed one.
    for (Fields& in : TableFile(dataArchivePath(), "b.csv").rowsOfAtLeast(2)) {
        engine::Vec2& point = m_boxPosList.emplace_back();
        in.read(point.x, point.y);
    }
}

const _LevelUpInfo* GameCfg::getLevelUpInfo(int level) const { return findRow(m_levelUpInfos, level); }

int GameCfg::getLevelUpNeedExp(int level) const {
    const _LevelUpInfo* row = getLevelUpInfo(level);
    // A level without a row, such as the one after the last, costs UNREACHABLE_EXP instead of 0,
    // which any player would already have.
    return row ? row->exp : UNREACHABLE_EXP;
}

const _townInfo* GameCfg::getTownInfo(int townId) const { return findRow(m_towns, townId); }

const _taskInfo* GameCfg::getTaskInfo(int taskId) const { return findRow(m_taskInfos, taskId); }

// For a level without tasks findRow gives null, so drawFrom has to accept a null list.
const _taskInfo* GameCfg::getRandomTaskInfoByLevel(int level) const { return drawFrom(findRow(m_tasksByLevel, level)); }

const _FubenInfo* GameCfg::getFuben(int id) const { return findRow(m_fubenList, id); }

const _AchieveInfo* GameCfg::getAchieveInfo(int id) const { return findRow(m_achieveList, id); }

engine::Vec2 GameCfg::getRandomBoxPos() const { return drawFrom(&m_boxPosList); }
