#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Common/Kinds.h"
#include "Data/BattleData.h"
#include "Data/Numbers.h"
#include "Data/PlayerStdData.h"
#include "Data/RoleData.h"
#include "Data/StationData.h"
#include "Data/VisitTownData.h"

namespace engine {
struct Vec2;
}

/// The values that the server reports through reqGetParam's answer, asked or not.
enum ServerParam : int {
    SERVER_PARAM_TASK = 2,
    SERVER_PARAM_RECHARGE_PACK_TIME = 3,
    SERVER_PARAM_SHOP_REFRESH_TIME = 4,
    SERVER_PARAM_ATTACK_MON_COUNT = 6,
    SERVER_PARAM_TASK_DONE = 7,  // how much of a picture task is done, up to its target
    SERVER_PARAM_BOX_COUNT = 30,
    SERVER_PARAM_UNSEEN_RAIDS = 31,  // raids on the town since the raid list was last opened: the Raids button's mark
};

/// Where a resource or an item came from: p3 of EVT_RES_DELTA and EVT_ITEM_DELTA.
enum GainSource : int { GAIN_SOURCE_BUILDING = 3, GAIN_SOURCE_MONSTER = 4, GAIN_SOURCE_HARVEST = 5 };

/// _townData::state.
enum TownState : uint8_t { TOWN_UNEXPLORED = 0, TOWN_MONSTERS = 1, TOWN_HELD = 2 };

/// The receivers of a chat line that are no players. GameData::m_friends holds a record for each.
enum ChatChannel : int { CHAT_CONTACT_US = -1, CHAT_WORLD = 0 };

/// p2 of EVT_BOX_CHANGED.
enum BoxChange : int { BOX_OPENED = -1, BOX_ADDED = 1 };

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
    /// What the stores had no room for, by resource kind, since the last call. A screen that reports an answer's gains
    /// takes it there; what nobody takes is told at the end of the frame (SceneManager).
    std::map<int, int> takeLeftOut() { return std::exchange(m_leftOut, {}); }
    /// The same, left for whoever takes it.
    const std::map<int, int>& leftOut() const { return m_leftOut; }
    void onLeftOut(int kind, int count);
    /// What a producer brought in, and what waits in it because the stores were full, of one collection.
    struct StoreKept {
        int kind = 0;
        int cameIn = 0;
        int waits = 0;
        std::string building;  // the producer's name key
    };
    /// Since the last call; told at the end of the frame (SceneManager), as what was left out is.
    std::vector<StoreKept> takeKept() { return std::exchange(m_kept, {}); }
    void onKept(int kind, int count);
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
    /// The last ALERT_WARNING, of an enemy far stronger than the squad; a visit starts without one.
    std::string m_fightWarning;
    std::map<int, int> m_leftOut;
    std::vector<StoreKept> m_kept;
    StoreKept m_lastFromBuilding;  // the latest gain that a building brought in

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
    /// The lowest level of the base that allows one more of the type, or NO_BUILD_LEVEL.
    int canBuildNextLevel(int type) const;
    static constexpr int NO_BUILD_LEVEL = 99999;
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

    RoleMap m_roles;                    // the own survivors and heroes
    RoleMap m_guests;                   // waiting to be hired
    std::set<unsigned> m_hiresAwaited;  // guests whose hire has been asked for and not yet answered
    RoleMap m_battleRoles;
    int m_battleRoleResult = 0;
    bool m_battleRolesLoaded = false;
    bool m_survivorLeft = false;  // since the log-in

    // ---- Towns
    /// A town of the world map.
    struct _townData {
        int townId = 0;  // still 0 in a record that an explore answer made: go by the map's key
        uint8_t state = TOWN_UNEXPLORED;
        uint8_t spare = 0;
        int16_t monLevel = 0;  // also the town's weight in the tax
        int extraValue = 0;  // the server second at which its round of tax began
        int protect = 0;  // the rounds that its guard lasts from then; above 0 while it is guarded, and so pays tax
    };
    void exploredTown(int townId, bool pay);
    void attackTown(int townId, bool pay);
    /// Returns the number of guarded towns.
    int getExpectTax(int& taxSum) const;

    void onExplorerTown(int townId, int result);
    void onAttackTown(int townId, int result);
    void onLoadWorldMap(int first, int taxRate, int taxReady);

    std::map<int, _townData> m_towns;  // by town id
    int m_worldMapValue0 = 0;
    int m_worldMapTaxRate = 0;  // for each monster level of a guarded town
    int m_worldMapValue2 = 0;   // the tax that is ready to collect

    // ---- Visits
    /// A raid that the player suffered.
    struct _PVPResultData {
        int id = 0;
        int time = 0;    // server seconds
        int townId = 0;  // the raider's, as is the name
        std::string name;
        int result = 0;             // 1: the raider won
        std::array<int, 4> lost{};  // gold, wood, stone, steel
    };
    /// A stranger whose town is offered for a visit.
    struct _PasserbyData {
        int id = 0;
        std::string name;
        int level = 0;
        std::array<int, 4> amounts{};
    };
    /// Asks for a visit or a raid (a VisitMode). EVT_SCENE_VISIT, EVT_SCENE_PVP or EVT_VISIT_TOWN_FAIL follows.
    void visitTown(int townId, int mode);
    void clearVisitTown();
    /// A visit has been asked for, and is neither complete nor refused.
    bool isVisitLoading() const;
    /// These two ask the server at most once a minute.
    void loadPVPData();
    void loadPasserbyList();
    _PVPResultData* getPVPData(int id);

    void onVisitTown(int townId, int code, int time, int raidFlag);
    /// The first summary of a visit loads the town; one asked again once it stands (after a harvest) brings its
    /// counters up to date. One of a town that is no longer visited is dropped.
    void onVisitTownData(uint32_t ownerId, const std::string& name, const VisitTownData::Summary& summary,
                         bool canHarvest);
    void onVisitTownBuilding(const VisitTownData::_buildingData& building, bool more);
    void onVisitTownRole(const VisitTownData::_roleData& role, bool more);
    void onVisitTownHarvest(int result);
    void onPVPResult(const BattleResult& result);
    void onLoadPVPData(const _PVPResultData& raid);
    void onPasserbyData(const _PasserbyData& passerby);

    VisitTownData m_visitTown;
    bool m_visitLoaded = false;     // its last defender has arrived
    bool m_visitCanAttack = false;  // the visit offers a raid
    std::vector<_PVPResultData> m_pvpList;
    std::vector<_PasserbyData> m_passerbyList;
    int64_t m_pvpLoadTime = 0;  // the wall-clock second after which the list may be loaded again, in these two
    int64_t m_passerbyLoadTime = 0;

    // ---- Battles
    struct _DropItem {
        int itemId = 0;
        int count = 0;
    };
    /// The progress in a dungeon stage.
    struct _FubenData {
        int id = 0;
        int lastAttackTime = 0;  // server seconds
    };
    /// A monster that attacks the own town.
    struct _attackTownMonData {
        int roleId = 0;  // the town layer's to give
        int kind = 101;  // a role definition
        int level = 1;
        int x = 0;  // a point of the town layer
        int y = 0;
    };
    /// Reports the running raid, dungeon or town battle with a BattleOutcome. EVT_BATTLE_RESULT follows.
    void battleOver(int result);
    void clearBattle();
    int getBattleHeart() const { return m_battleHeart; }
    /// The count replaces an earlier one of the item, as it does in onWinRewardItem.
    void dropItem(int itemId, int count, float x, float y);
    /// Records and reports that one of the player's own people fell.
    void roleDeath(unsigned roleId);
    /// Asks at most once a minute, or at once after an attack.
    void loadFubenData();
    _FubenData* getFubenData(int stageId);
    _attackTownMonData getRandAttackTownMonData() const;
    /// The ads shown around battles on this day of the server's clock.
    int getBattleShowAdCount() const;
    void onBattleShowAd();

    void onBattleOver(const BattleResult& result);
    void onWinRewardItem(int itemId, int count);
    void onFubenAttack(int stageId, int result);
    /// Asks how a fight would stand; EVT_FIGHT_ODDS tells when m_fightOdds holds the answer.
    void askFightOdds(int kind, int id);
    void onFightOdds(FightOdds odds);
    void onFubenData(int stageId, int lastAttackTime);
    void onAttackMonCountChange(int count);

    int m_battleId = -1;  // the attacked town's id, or the stage's id + DUNGEON_BATTLE_ID_BASE
    int m_battleType = BATTLE_TYPE_TOWN;
    BattleResult m_battleResult{};
    int m_battleHeart = 0;                    // no message sets it
    std::map<int, _DropItem> m_dropItems;     // of the running battle, by item id
    std::map<int, RoleShowData> m_deadRoles;  // of the running battle, by role id
    std::map<int, _FubenData> m_fubenData;    // by stage id
    FightOdds m_fightOdds;                    // the last that the server told
    FightLook m_lastFightLook;                // the squad as the last question before a fight showed it
    int64_t m_fubenLoadTime = 0;              // the wall-clock second of the last load
    int m_attackMonCount = 0;
    int m_battleShowAdCount = 0;  // the first second of a day, plus that day's count

    // ---- Social
    struct _friendRequest {
        int chrId = 0;
        std::string name;
    };
    struct _friendMsg {
        int mine = 0;
        std::string text;
    };
    struct _friendData {
        int chrId = 0;
        std::string name;
        int kind = 0;  // chooses the icon
        std::vector<_friendMsg> msgs;
        bool newMsg = false;
    };
    struct _chatMsgData {
        int seq = 0;
        int fromId = 0;
        std::string fromName;
        int toId = 0;  // a player or a ChatChannel
        std::string text;
        bool shownBefore = false;  // on the town's chat line at an earlier sitting, or read there
    };
    struct _MailData {
        int mailId = 0;
        int kind = 0;
        std::string fromName;
        std::array<int, 4> items{};  // item ids; 0 for none
    };
    /// A player whom the server suggested as a friend.
    struct _localNewFriendData {
        int chrId = 0;
        std::string name;
        int x = 0;  // from the home town on the world map
        int y = 0;
    };
    _friendRequest* getFriendRequest(int id);
    void removeFriendRequest(int id);
    _friendData* getFriendData(int id);
    void removeFriendData(int id);
    /// Brings m_hasNewFriendMsg up to date.
    void checkNewFriendMsg();
    void readPrivateChatMsg(int id);
    void pushChatMsg(int fromId, const std::string& fromName, int toId, const std::string& text);
    /// The town's chat line has shown it: at a later sitting, when the server gives the kept lines again, it and those
    /// before it in its conversation are not shown there again.
    void chatLineShown(const _chatMsgData& line);
    _chatMsgData* getChatMsgData(int seq);
    _MailData* getLastMail();
    _MailData* getMail(int id);
    void openLastMail();

    /// The suggestions and their time are kept in the settings. A seventh one pushes out one at random; one that is
    /// held already changes nothing.
    void pushLocalNewFriendData(const _localNewFriendData& suggestion);
    _localNewFriendData* getLocalNewFriendData(int id);
    void removeLocalNewFriendData(int id);
    void setLocalNewFriendRefreshTime(int time);
    void loadLocalNewFriendData();
    void saveLocalNewFriendData() const;
    /// Deletes the stored suggestions and their time, so that the next account starts without them.
    static void forgetLocalNewFriendData();

    /// Sends a friend request, and remembers for this session that it has gone to that player.
    void askToBeFriends(int id);
    bool hasAskedToBeFriends(int id) const { return m_askedFriends.contains(id); }

    void onFriendRequest(int code, int id, const std::string& name);
    void onFriendChange(int code, int id, const std::string& name, int kind);
    /// Makes a stranger the found player and a suggestion; ignores the player and the player's friends.
    void onPlayerFound(int id, const std::string& name, int level = 0);
    void onWorldChatMsg(int fromId, const std::string& name, const std::string& text);
    void onPrivateChatMsg(int fromId, int toId, const std::string& text);
    void onFriendMail(const _MailData& mail);
    void onMailOpened(int mailId);

    std::map<int, _friendRequest> m_friendRequests;  // by player id, as are the friends
    std::map<int, _friendData> m_friends;
    std::set<int> m_askedFriends;  // the players asked to be friends since the log-in, until they are
    int m_chatLineSeq = 0;  // the newest chat message that the town's chat line has shown
    bool m_hasNewFriendMsg = false;        // a request is pending or a friend has unread messages
    std::vector<_chatMsgData> m_chatMsgs;  // oldest first, as are the mails
    int m_chatMsgSeq = 0;
    std::vector<_MailData> m_mails;
    _MailData m_openedMail;
    int m_foundFriendId = 0;  // 0 when the last search found nobody new
    std::string m_foundFriendName;
    int m_foundFriendLevel = 0;  // 0: not known
    std::vector<_localNewFriendData> m_localNewFriends;
    int m_localNewFriendTime = 0;  // the server second after which the next suggestion is asked for

    // ---- Shop
    struct _rankingData {
        int chrId = 0;
        std::string name;
        int heart = 0;
    };
    struct _shopSellItem {
        int itemId = 0;
        int count = 0;
    };
    /// The first two states of a server parameter that is asked for once.
    static constexpr int PARAM_UNKNOWN = -1;
    static constexpr int PARAM_ASKED = -2;

    /// Asks for the next ten places, or with `reset` starts again from the top.
    void loadHeartRankingList(bool reset);
    void refreshShopItem();
    void setRefreshShopTime(int time) { m_refreshShopTime = time; }
    _shopSellItem* getShopSellItem(int itemId);
    bool shopSellItem(int itemId) { return getShopSellItem(itemId) != nullptr; }
    /// Asks the server the first time, and is PARAM_ASKED until EVT_RECHARGE_PACK_LOADED.
    int getRechargePackTime();
    bool canBuyRechargePackTime();
    /// Where a purchase with money would start. It starts none and grants nothing.
    void pay(const std::string& productId, const std::string& productName, int count, int amount);

    void onHeartRankingList(int id, const std::string& name, int heart);
    void onHeartRankingListSelf(int place, int reward);
    void onLoadShop(int itemId, short count);

    std::vector<_rankingData> m_rankingList;  // best first
    int m_heartRank = 10000;                  // the player's own place
    int m_heartRankReward = 0;
    std::vector<_shopSellItem> m_shopSellItems;  // the merchant's stock
    int m_refreshShopTime = -1;                  // the server second after which it is loaded again
    int m_rechargePackTime = PARAM_UNKNOWN;      // the server second of the last purchase

    // ---- Rewards
    struct _AchieveData {
        int id = 0;
        int value = 0;
    };
    struct _boxData {
        int id = 0;
        int value = 0;
        int16_t x = 0;
        int16_t y = 0;
    };
    /// A value for each of the three rewards that an ad offers.
    using AdRewards = std::array<int, 3>;

    /// Asks for the current task when none is known and its time has come.
    void updateTask();
    void acceptTask();
    /// Whether the current task's needs are met, as far as the client can tell: the held goods, or for a picture
    /// task the count that the server tells.
    bool isTaskReady() const;
    /// Asks at most once a minute.
    void loadAchieveData();
    _AchieveData* getAchieve(int id);
    void newBox(int id, int value, short x, short y);
    void openBox(int id);
    _boxData* getBox(int id);
    /// The plain ad dialog's item: forgotten when an ad starts, drawn when it ends, offered on request.
    void playADVideo();
    void onADVideoReward();
    void getADReward();

    void onAcceptTask(int taskId, int result);
    void onAchieve(int id, int value);
    void onAchieveComplete(int id, int result);
    void onLoadLuckDraw(int value1, int value2, int goldCost, int value4, int goldRuns, int ticketItem);
    void onLuckDraw(int result);
    void onOpenBoxResult(int result, int amount);
    void onLoadAd(int watched, int dailyLimit, int cooldown, const AdRewards& kinds, const AdRewards& counts);

    int m_taskId = PARAM_UNKNOWN;
    int m_taskDone = 0;          // of a picture task, whose deeds only the server counts
    int64_t m_taskPollTime = 0;  // the wall-clock second after which the server may be asked again, in these two
    int64_t m_achieveLoadTime = 0;
    std::vector<_AchieveData> m_achieves;
    int m_luckDrawValue1 = 0;
    int m_luckDrawValue2 = 0;
    int m_luckDrawGoldCost = 0;
    int m_luckDrawValue4 = 0;
    int m_luckDrawGoldRuns = 0;  // draws left that gold can pay for
    int m_luckDrawTicketItem = 0;
    std::vector<_boxData> m_boxes;
    int m_openingBoxId = 0;
    int m_boxCount = 0;
    int m_unseenRaids = 0;  // SERVER_PARAM_UNSEEN_RAIDS
    int m_adWatchCount = 0;      // today
    int m_adDailyLimit = 30;     // 0 or less: none
    int m_adCooldown = 60;       // seconds
    AdRewards m_adRewardKind{};  // a ResKind or an item id
    AdRewards m_adRewardCount{};
    int m_adRewardItem = 0;

private:
    GameData() = default;
    ~GameData();

    /// Raises an event with the model as its sender.
    void announce(int eventId, int64_t p1 = 0, int p2 = 0, int p3 = 0, int p4 = 0);

    void checkFulled(int kind, int stock, int cap, bool& full);
    void takeFromShopStock(int itemId, int count);
    /// The level that decides what may be built: the player's for the base, the base's for everything else.
    int decidingLevel(int type) const;
    void prepareBattle(BattleType type, int battleId, int stationId, int mapId);
    void endRefusedVisit();
    std::string chatNameOf(int playerId);
    void askForParamOnce(int& value, ServerParam param);

    /// The visit from which a raid was asked, until the server has answered.
    std::optional<VisitTownData> m_visitBeforeRaid;

    static constexpr const char* BATTLE_AD_COUNT_KEY = "battleShowAdCount";
    static GameData* m_Instance;
    // The clock outlives a restart. The instants are milliseconds of the monotonic clock.
    static int64_t monotonicNow();
    static uint32_t m_serverTime;
    static int64_t m_serverTimeUpdateT;
    static int64_t m_startT;
};
