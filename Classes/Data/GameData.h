#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/Kinds.h"
#include "Data/Numbers.h"
#include "Data/PlayerStdData.h"
#include "Data/RoleData.h"
#include "Data/StationData.h"

namespace engine {
struct Vec2;
}

/// The values that the server reports through reqGetParam's answer, asked or not.
enum ServerParam : int {
    SERVER_PARAM_TASK = 2,
    SERVER_PARAM_RECHARGE_PACK_TIME = 3,
    SERVER_PARAM_SHOP_REFRESH_TIME = 4,
    SERVER_PARAM_ATTACK_MON_COUNT = 6,
    SERVER_PARAM_BOX_COUNT = 30,
};

/// Where a resource or an item came from: p3 of EVT_RES_DELTA and EVT_ITEM_DELTA.
enum GainSource : int { GAIN_SOURCE_BUILDING = 3, GAIN_SOURCE_MONSTER = 4 };

/// The player's account as the client knows it. Screens read it; the reply handlers of GameNetMessage write it through
/// the `on...` operations, and every change is announced on the event bus. Main thread only.
///
/// Each section below is implemented in the GameData<Topic>.cpp of its name. A pointer to a record is good until the
/// next replies are handled.
class GameData {
public:
    // ---- Core
    static GameData* getInstance();
    static void freeInstance();

    /// Once the account is loaded: reads the stored values and starts `update`.
    void start();
    /// Does its work once in each second of server time.
    void update(float dt);
    void onPause();
    /// False, after raising EVT_SCENE_RESTART, when the game was away for too long.
    bool onResume();

    /// Milliseconds of the monotonic clock since the first use of this clock.
    static int64_t getTickCount();
    /// Server time: "now" for every timer of the game.
    static int getTimeSecondNow();
    static int64_t getTimeMilliSecondNow();
    static void setServerTime(unsigned seconds);
    /// As local date and time.
    static std::string tick2TimeString(int seconds);

    int getNewUUID();
    /// Keeps the ids of getNewUUID above an id of the server's.
    void updateMaxID(unsigned id);
    int getSN() { return ++m_stdData.m_sn; }

    int loadGemeServer();
    void saveGameServer();

    struct _alertMsgData {
        int code = 0;
        std::string text;
    };
    void onAlertS(int code, const std::string& text);
    void onGetParam(int type, int value);

    int64_t m_nextUpdateTime = 0;
    bool m_paused = false;
    int64_t m_pauseTime = 0;  // wall-clock seconds
    bool m_loginStarted = false;
    int m_gameServerIndex = 0;
    int m_gameServerLineIndex = 0;
    int m_uuidCounter = 10000;
    std::string m_account;
    int m_adBtnShowTime = 0;                 // kept by the town HUD
    std::vector<_alertMsgData> m_alertMsgs;  // until the town HUD has shown them

    // ---- Stats
    int getGold() const { return m_stdData.m_gold; }
    int getWood() const { return m_stdData.m_wood; }
    int getStone() const { return m_stdData.m_stone; }
    int getSteel() const { return m_stdData.m_steel; }
    int getGameGold() const { return m_stdData.m_gameGold; }
    /// By ResKind; 0 for any other number.
    int getResource(int kind) const;
    int getResourceCap(int kind) const;
    int getHumCount() const { return m_stdData.m_humCount; }
    int getHumCountMax() const { return m_stdData.m_humCountMax; }
    int getFarmerInc() const { return m_stdData.m_farmerInc; }
    /// A level's price in diamonds, with the whole cost of each resource that the player is short of.
    int getBuildingNeedGameGold(int type, int level) const;

    void onResChange(int8_t kind, int value, short sourceKind, int sourceId);
    void onExpChange(int level, int exp);
    void setChrName(const std::string& name);
    void setGold(unsigned value, bool = false, int = -1);
    void setWood(unsigned value, bool = false, int = -1);
    void setStone(unsigned value, bool = false, int = -1);
    void setSteel(unsigned value, bool = false, int = -1);
    void setGameGold(unsigned value, bool = false, int = -1);
    void setHeart(int value, bool = false, int = -1);
    void setHappiness(int value, bool = false, int = -1);
    void setVipPoint(int value);
    void checkFulledWood();
    void checkFulledStone();
    void checkFulledSteel();
    /// Works out the caps, the population and the farmers' income from the buildings and the survivors.
    void initStdData();

    PlayerStdData m_stdData;
    bool m_woodFull = false;
    bool m_stoneFull = false;
    bool m_steelFull = false;
    bool m_stdDataDirty = false;  // the next update runs initStdData

    // ---- Items
    /// A held item, with a copy of its row.
    struct ItemData {
        int count = 0;
        int itemId = 0;
        std::string name;  // a text key, as is desc
        int iconId = 0;
        int sellPrice = 0;
        bool flag = false;
        int buyPrice = 99999999;
        int adFlag = 0;
        int durability = 0;
        int paramValue = 0;
        int altParamValue = 0;
        std::string desc;
    };
    ItemData* getItem(int itemId);
    int getItemCount(int itemId) const;
    /// Whether the player holds any equipment.
    bool haveCanUseItem() const;

    void initItem(int itemId, int count, short sourceKind, int sourceId);
    void onBuyItem(int itemId, int count, int result);
    void onUseItem(int itemId, int result);

    std::map<int, ItemData> m_items;  // by item id; every count is 1 or more

    // ---- Buildings
    bool canUpgrade(int type, int level) const;
    bool canBuild_checklevel(int type) const;
    bool canBuild_checkcount(int type) const;
    int canBuildCount(int type) const;
    /// The lowest level of the base that allows one more of the type, or kNoBuildLevel.
    int canBuildNextLevel(int type) const;
    static constexpr int kNoBuildLevel = 99999;
    bool isUnlockedBuilding(int type) const;
    BuildData* getUpgradingBuilding() const { return m_station.getUpgradingBuildData(); }
    int getUpgradingBuildDataCount() const { return m_station.getUpgradingBuildDataCount(); }

    /// Asks to finish at once the work that would end first: mode 1 after an ad, any other with diamonds.
    void fastCurrentBuildOrUpgrade(int mode);
    /// A move counts at once; the server's answer only takes it back.
    void buildingMoved(unsigned uid, int x, int y);

    void onBuildingData(unsigned uid, int type, int level, int x, int y, int state, unsigned stateTime, int seed,
                        int plantTime, int value3, int value4);
    void onBuildingNew(int type, unsigned uid, int x, int y, int result);
    void onBuildingUpgrade(unsigned uid, int result);
    void onBuildingUpgradeNow(unsigned uid, int result);
    void onBuildingStateChange(unsigned uid, int state, unsigned stateTime, int level, int seed, int plantTime,
                               int value3, int value4);
    void onBuildingRemove(unsigned uid, int result);
    void onBuildingMove(unsigned uid, int x, int y, int result);
    void onPlantRes(int id, int result);
    void onGetRes(unsigned uid, int result);
    void onUnlockBuild(int type, int flag, int value);

    StationData m_station;        // the own town
    StationData m_battleStation;  // the town of the running battle

    // ---- Roles
    using RoleMap = std::map<uint32_t, std::unique_ptr<RoleData>>;  // by role id

    RoleData* getRole(unsigned id) const;
    RoleData* getGuest(unsigned id) const;
    /// Definition 0 stands for any, in these two.
    RoleData* getRoleByDef(int def) const;
    int getRoleCountByDef(int def) const;
    bool haveWounded();
    int getRoleTreatmentTimeSum();
    int getRoleTreatmentTimeTop();
    /// Only looks the role up: positions are not kept.
    RoleData* roleMove(unsigned id, const engine::Vec2& /*pos*/) const { return getRole(id); }
    void roleSetHp(unsigned id, int hp);

    /// Names the guest and asks to take it in.
    void hire(unsigned guestId, bool pay);
    /// Starts loading m_battleRoles.
    void reqRoleData();
    void removeAllGuest();

    void onRoleData(RoleRecord record);
    void onRoleDataNew(RoleRecord record);
    void onRoleRes(int code) { m_battleRoleResult = code; }
    void onRoleLoaded() { m_battleRolesLoaded = true; }
    void onGuestRoleCome(unsigned id, int def, int level);
    void onGuestRoleLeave(unsigned id);
    void onRoleHire(unsigned id, int result);
    void onRoleFire(unsigned id, int result);
    void onRoleDeath(unsigned id);
    void onRoleDel(unsigned id);
    void onSurvivorLeavel(unsigned id);
    void onSetRoleItem(unsigned roleId, int slot, int itemId, int result);
    void onHeroUnlock(int heroId, int level, int result);
    void onTreatmentAllRoles(int result);
    void onRoleExp(unsigned id, int level, int exp, int extraValue, int doubleExpTime);

    RoleMap m_roles;   // the own survivors and heroes
    RoleMap m_guests;  // waiting to be hired
    RoleMap m_battleRoles;
    int m_battleRoleResult = 0;
    bool m_battleRolesLoaded = false;
    bool m_survivorLeft = false;  // since the log-in

    // ---- Towns

private:
    GameData() = default;
    ~GameData();

    /// Raises an event with the model as its sender.
    void announce(int eventId, int64_t p1 = 0, int p2 = 0, int p3 = 0, int p4 = 0);

    void checkFulled(int kind, int stock, int cap, bool& full);
    void takeFromShopStock(int itemId, int count);
    /// The level that decides what may be built: the player's for the base, the base's for everything else.
    int decidingLevel(int type) const;

    static GameData* m_Instance;
    // The clock outlives a restart. The instants are milliseconds of the monotonic clock.
    static int64_t monotonicNow();
    static uint32_t m_serverTime;
    static int64_t m_serverTimeUpdateT;
    static int64_t m_startT;
};
