#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/BuildingRows.h"
#include "Common/ItemRows.h"
#include "Common/Kinds.h"
#include "Common/ProgressRows.h"
#include "Common/RoleRows.h"
#include "Common/ShopRows.h"
#include "engine/core/Geometry.h"

class TableFile;

struct _GameServerLineInfo {
    std::string host;
    int port = 0;
};

/// An entry of the server list.
struct GameServerInfo {
    int sid = 0;
    std::string title;
    std::string interfacehost;  // of its web interface
    std::vector<_GameServerLineInfo> lines;
};

/// The tables of "data.dat". Only the server list changes after loading, so a row lives as long as its store.
/// A look-up that finds nothing gives null, unless it says otherwise.
class GameCfg {
public:
    static GameCfg* getInstance();
    static void freeInstance();

    GameCfg() = default;
    GameCfg(const GameCfg&) = delete;
    GameCfg& operator=(const GameCfg&) = delete;

    /// The client's load: the level gates, then the tables of the "data.dat" on the search path.
    void load();
    /// Replaces the tables with those of one archive. It touches nothing but this object and the log, so a store of
    /// one's own works on any thread (but for the getRandom... calls and getItemParamName, which are the client's).
    void loadTables(const std::string& archivePath);
    /// Appends "b.csv", which load() leaves alone.
    void loadBoxPos();
    static void loadClientConfig();
    /// A member of "data.dat" without its byte-order mark; empty when it is missing.
    static std::string loadStringDataFromFile(const std::string& name);

    const _mapInfo* getMapInfo(int mapId) const;
    const _BuildInfo* getBuildInfo(int buildingId, int level) const;
    int getCanBuildCount(int baseLevel, int buildingId) const;
    std::vector<int> getCanBuildData(int buildingId) const;
    const std::vector<_baseUnlockInfo>* getBaseUnlockInfo(int baseLevel) const;

    const _itemInfo* getItemInfo(int itemId) const;
    /// The name's language key; empty for an unknown item.
    std::string getItemName(int itemId) const;
    /// The label of the item's param1, already translated.
    static std::string getItemParamName(int itemId);
    const _seedinfo* getSeedInfo(int seedId) const;
    const _itemMakeInfo* getItemMakeInfo(int productItemId) const;
    const _StorageCapacityInfo* getStorageCapacityInfo(int key) const;

    const RoleInfo* getRoleInfo(int roleId, int level) const;
    int getRoleMaxLevel(int roleId) const;
    const std::vector<const RoleInfo*>* getRoleInfoListByClass(int roleClass) const;
    const RoleInfo* getRandomHumanRoleInfo() const;
    const RoleInfo* getRandomMonRoleInfo() const;
    const std::vector<_monGenInfo>* getMonGenList(int groupId) const;
    /// Item id -> count, summed over the first drop of each of the group's monsters.
    std::map<int, int> getDropItemListWithMonGenID(int groupId) const;
    /// A point of the town layer; (50, 50) for a map that has none.
    engine::Vec2 getRandomZombieGenPos(int mapId) const;

    const _LevelUpInfo* getLevelUpInfo(int level) const;
    /// UNREACHABLE_EXP beyond the table.
    int getLevelUpNeedExp(int level) const;
    const _townInfo* getTownInfo(int townId) const;
    const _taskInfo* getTaskInfo(int taskId) const;
    const _taskInfo* getRandomTaskInfoByLevel(int level) const;
    const _FubenInfo* getFuben(int id) const;
    const _AchieveInfo* getAchieveInfo(int id) const;
    engine::Vec2 getRandomBoxPos() const;

    const _ResPackInfo* getResPack(int id) const;
    const _RolePackInfo* getRolePack(int id) const;
    const _TimeLimitInfo* getTimeLimit(int id) const;
    const _RechargePackInfo* getRechargePackInfo(int id) const;
    /// The pack whose turn it is by the server's counter. The first row never has a turn.
    const _RechargePackInfo* getRechargePackInfoWithTime(int counter) const;
    const _LuckDrawInfo* getLuckDrawInfo(int id) const;

    const GameServerInfo* getServerInfo(int sid) const;
    void clearServerList();

    static constexpr int UNREACHABLE_EXP = 2140000000;
    static constexpr int KEYS_PER_ID = 1000;  // buildings and roles are kept under id * 1000 + level

    // The whole tables, for reading. Lists are in file order.
    std::map<int, _mapInfo> m_mapInfos;
    std::map<int, _BuildInfo> m_buildInfos;
    std::vector<const _BuildInfo*> m_firstLevelBuildings;
    std::map<int, std::vector<int>> m_canBuildCounts;           // by building type; index 0 is base level 1
    std::map<int, std::vector<_baseUnlockInfo>> m_baseUnlocks;  // by base level
    std::map<int, _seedinfo> m_seedInfos;
    std::map<int, _LevelUpInfo> m_levelUpInfos;
    std::map<int, _itemInfo> m_itemInfos;
    std::map<int, _StorageCapacityInfo> m_storageCapacities;
    std::map<int, _townInfo> m_towns;
    std::vector<_townInfo> m_decorTowns;
    _guardInfo m_guard;
    std::map<int, RoleInfo> m_roleInfos;
    std::vector<const RoleInfo*> m_humanRoles;  // level 1, no heroes or dogs
    std::vector<const RoleInfo*> m_monRoles;    // level 1, no zombies
    std::map<int, std::vector<const RoleInfo*>> m_roleInfosByClass;
    std::map<int, std::vector<_monGenInfo>> m_monGens;
    std::vector<_FubenInfo> m_fubenList;
    std::vector<_itemMakeInfo> m_itemMakeList;
    std::map<int, const _itemMakeInfo*> m_itemMakeInfos;  // the last recipe of each product
    std::vector<engine::Vec2> m_boxPosList;
    std::map<int, std::vector<const _taskInfo*>> m_tasksByLevel;
    std::map<int, _taskInfo> m_taskInfos;
    std::map<int, std::vector<engine::Vec2>> m_zombieGenPos;    // by map
    std::vector<std::unique_ptr<GameServerInfo>> m_serverList;  // filled by the start screen
    std::vector<_RolePackInfo> m_rolePackList;
    std::vector<_ResPackInfo> m_resPackList;
    std::vector<_TimeLimitInfo> m_timeLimitList;
    std::vector<_RechargePackInfo> m_rechargePackList;
    std::vector<_LuckDrawInfo> m_luckDrawList;
    std::vector<_AchieveInfo> m_achieveList;

    // From the language table: the player levels at which features open, and a battle item's cooldown in seconds.
    static inline int btnshowshop = 1;
    static inline int adlevel = 6;
    static inline int btnshowrole = 2;
    static inline int achievelevel = 10;
    static inline int respacklevel = 2;
    static inline int mboxlevel = 9;
    static inline int findboxlevel = 9;
    static inline int logindaylevel = 10;
    static inline int skillcd = 3;

    // From the enter-game reply: what one diamond buys, the speed of healing, and more level gates.
    static inline int gamegold2timeval = 0;
    static inline int gamegold2goldval = 0;
    static inline int gamegold2woodval = 0;
    static inline int gamegold2stoneval = 0;
    static inline int gamegold2steelval = 0;
    static inline int treatmentspeedval = 0;  // hundredths of a hit point per second
    static inline int chatminlevel = 20;
    static inline int worldchatminlevel = 20;
    static inline int worldmaplevel = 99;
    static inline int herolevel = 99;
    static inline int luckdrawlevel = 99;
    static inline int rankinglistlevel = 99;
    static inline int fubenlevel = 99;

    static constexpr int allowBuildCount = 2;  // buildings that may be going up at once
    static constexpr const char* GoldName = "金币";
    static constexpr const char* GameGoldName = "钻石";
    static constexpr const char* GameServerHost = "__GAMESERVERHOST__";

private:
    // Each replaces the tables that it fills.
    void loadMapInfo(const TableFile& file);
    void loadBuildings(const TableFile& file);
    void loadCanBuildCounts(const TableFile& file);
    void loadItems(const TableFile& file);
    void loadSeeds(const TableFile& file);
    void loadItemMakes(const TableFile& file);
    void loadStorageCapacities(const TableFile& file);
    void loadRoles(const TableFile& file);
    void loadMonGens(const TableFile& file);
    void loadZombieGenPos(const TableFile& file);
    void loadLevels(const TableFile& file);
    void loadTowns(const TableFile& file);
    void loadGuard(const TableFile& file);
    void loadTasks(const TableFile& file);
    void loadAchieveList(const TableFile& file);
    void loadfuben(const TableFile& file);
    void loadResPackList(const TableFile& file);
    void loadRolePackList(const TableFile& file);
    void loadTimeLimitList(const TableFile& file);
    void loadRechargePackList(const TableFile& file);
    void loadLuckDrawList(const TableFile& file);

    static GameCfg* m_Instance;
};
