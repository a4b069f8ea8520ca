/*
 * Creates and frees the shared store of game tables and fills a store, each table from its own csv
 * member of one archive. load sets the static level gates and then the tables, while loadTables
 * can also fill a separate object. The server list stands apart: the code here only searches and
 * clears it.
 */
#include "Common/GameCfg.h"

#include <utility>

#include "Common/LStrings.h"
#include "Common/TableFile.h"

GameCfg* GameCfg::m_Instance = nullptr;

GameCfg* GameCfg::getInstance() {
    if (!m_Instance) m_Instance = new GameCfg;
    return m_Instance;
}

// The pointer is already null when the destructor runs, and a second call deletes null, which does
// nothing. The next getInstance makes a new store with empty tables.
void GameCfg::freeInstance() { delete std::exchange(m_Instance, nullptr); }

void GameCfg::load() {
    loadClientConfig();
    loadTables(dataArchivePath());
}

void GameCfg::loadTables(const std::string& archivePath) {
    // Each TableFile is a temporary that ends with its statement, so a loader must not keep a
    // reference to it.
    loadMapInfo({archivePath, "mapinfo.csv"});
    loadBuildings({archivePath, "building.csv"});
    loadSeeds({archivePath, "seeds.csv"});
    loadCanBuildCounts({archivePath, "canBuildCount.csv"});
    loadLevels({archivePath, "level.csv"});
    loadItems({archivePath, "item.csv"});
    loadStorageCapacities({archivePath, "store.csv"});
    loadRoles({archivePath, "role.csv"});
    loadMonGens({archivePath, "mongen.csv"});
    loadTowns({archivePath, "town.csv"});
    loadGuard({archivePath, "guard.csv"});
    loadItemMakes({archivePath, "itemmake.csv"});
    loadTasks({archivePath, "task.csv"});
    loadZombieGenPos({archivePath, "zombie.csv"});
    loadResPackList({archivePath, "respack.csv"});
    loadRolePackList({archivePath, "rolepack.csv"});
    loadTimeLimitList({archivePath, "timelimit.csv"});
    loadRechargePackList({archivePath, "rechargepack.csv"});
    loadLuckDrawList({archivePath, "zp.csv"});
    loadAchieveList({archivePath, "achieve.csv"});
    loadfuben({archivePath, "fuben.csv"});
}

// These members are static, so the values outlast freeInstance and are shared by all GameCfg
// objects.
void GameCfg::loadClientConfig() {
    btnshowshop = LStrings::getIntVal("S_G_SHOP", 2);
    adlevel = LStrings::getIntVal("S_G_ADLEVEL", 6);
    btnshowrole = LStrings::getIntVal("S_G_SHOWROLE", 6);
    achievelevel = LStrings::getIntVal("S_G_ACHIEVELEVEL", 10);
    respacklevel = LStrings::getIntVal("S_G_RESPACKLEVEL", 2);
    mboxlevel = LStrings::getIntVal("S_G_MBOXLEVEL", 9);
    findboxlevel = LStrings::getIntVal("S_G_FINDBOXLEVEL", 9);
    logindaylevel = LStrings::getIntVal("S_G_LOGINDAYLEVEL", 10);
    skillcd = LStrings::getIntVal("S_G_SKILLCD", 3);
}

std::string GameCfg::loadStringDataFromFile(const std::string& name) {
    return TableFile(dataArchivePath(), name).text();
}

const GameServerInfo* GameCfg::getServerInfo(int sid) const {
    for (const auto& server : m_serverList) {
        // The list holds its entries by unique_ptr, so this pointer stays valid while the list
        // grows, until clearServerList destroys the entry.
        if (server->sid == sid) return server.get();
    }
    return nullptr;
}

void GameCfg::clearServerList() { m_serverList.clear(); }
