#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string>

#include "Data/BattleData.h"
#include "Net/Msg.h"
#include "Net/NetMsgPackBase.h"
#include "Net/Pager.h"
#include "Net/TCPSocket.h"
#include "engine/core/Ref.h"

/// The codes of EVT_NET_ERROR that the client raises.
inline constexpr int NET_ERROR_CONNECTION_LOST = -1003;
inline constexpr int NET_ERROR_SESSION_CLOSED = -1004;

/// What the log-in and the enter-game answers report for success.
inline constexpr int SESSION_RESULT_OK = 100;

/// What reqBuildingPlant orders.
enum PlantMode : int8_t {
    PLANT_MODE_SEED = 0,       // a plot's uid or -1 for all; a seed, or -1 to clear the plot
    PLANT_MODE_RESEARCH = 1,   // the lab's uid; a seed, or -1 to cancel
    PLANT_MODE_MAKE = 2,       // the workshop's uid; the product
    PLANT_MODE_BROADCAST = 3,  // uid 0; 1 pays diamonds to skip the wait
    PLANT_MODE_MAKE_MAX = 4,
};

/// What pays for reqLuckDraw.
enum LuckDrawMode : int8_t { LUCK_DRAW_GOLD = 0, LUCK_DRAW_ONE_TICKET = 101, LUCK_DRAW_TEN_TICKETS = 110 };

/// The client of the game server. Screens ask through the request builders, `req...`; the reply handlers, `on...`,
/// write GameData and raise events. Net/Msg.h lists each message's fields.
///
/// A receive thread only cuts and queues frames. Everything else is for the main thread.
class GameNetMessage : public TCPSocket, public engine::Ref {
public:
    static GameNetMessage* getInstance();
    /// Disconnects and lets the client go; the next getInstance makes a fresh one.
    static void freeInstance();

    GameNetMessage();
    ~GameNetMessage() override;
    bool init();

    /// Starts an attempt and returns at once. Requests may follow at once; a failure comes as EVT_NET_ERROR.
    bool Connect(const char* host, int port, int timeoutSeconds, bool flag) override;
    /// Closes the link without reporting its loss.
    void disconnect() override;

    /// Every frame: handles all that has arrived, pings when it is time, and sends what waits.
    void update(float dt);

    int getMessageLen() override;
    void onMessage(char* frame, int length) override;
    void onDisconnect() override;
    /// Hands a decoded frame to its reply handler.
    void onMessage(NetMsgPackBase* frame);

    /// Since the last Connect. The link is idle when both equal the server's own counts.
    uint64_t framesSent() const { return m_framesSent; }
    uint64_t framesHandled() const { return m_framesHandled; }

    struct Reply {
        Msg code;
        void (GameNetMessage::*handler)(NetMsgPackBase&);
    };
    /// Every message that the client handles.
    static std::span<const Reply> replies();

    uint32_t m_avgHalfRtt = 0;  // milliseconds, over the last six pings

    // ---- Requests: the session
    void reqLogin(const std::string& account, const std::string& key);
    void reqEnterGame(int version);
    void reqEnterGameSuccess();
    void reqChangeName(const std::string& name);
    void reqPing();
    void reqGetParam(int type);
    void reqSetParam(int type, int value);
    /// A message that is only its code.
    void req(int code);
    void req(Msg code);

    // ---- Requests: items. `pay` is the player's consent to cover a shortfall with diamonds, here and below.
    void reqGetItemData(short start, short count);
    void reqBuyItem(int itemId, int count, bool pay);
    void reqSellItem(int itemId, int count);
    void reqUseItem(int itemId);

    // ---- Requests: buildings
    void reqGetBuildingData(short start, short count);
    void reqBuildingNew(int type, int x, int y, bool pay);
    void reqBuildingMove(int uid, short x, short y);
    void reqBuildingRemove(unsigned uid, bool pay);
    void reqBuildingUpgrade(int uid, bool pay);
    void reqBuildingUpgradeNow(int uid);
    void reqBuildingStateChange(int uid);
    void reqBuildingFastSuccess(int uid);
    void reqBuildingUpgradeFastSuccess(int uid);
    void reqBuildingFastSuccessByAD(int uid);
    void reqBuildingUpgradeFastSuccessByAD(int uid);
    void reqBuildingPlant(int uid, int id, int8_t mode);  // a PlantMode
    void reqBuildingGetRes(int uid);
    void reqUnlockBuild(int type);

    // ---- Requests: survivors, guests and heroes
    void reqGetSurvivorData(short start, short count);
    void reqRoleReq();
    void reqRoleHire(int guestId, bool pay, const std::string& name);
    void reqRoleFire(int roleId);
    void reqSetRoleItem(int roleId, int slot, int itemId);
    void reqHeroUnlock(int heroId, int level, bool pay, bool adRetry);
    void reqRoleDeath(int roleId);
    void reqTreatmentAllRoles(int mode);  // 0 with diamonds, 1 after an ad
    void reqGetRoleExp(int roleId);
    void reqRoleExpDouble(int roleId);

    // ---- Requests: towns and the world map
    void reqGetTownData(short start, short count);
    void reqLoadWorldMap();
    void reqProtectTown(int roleId, int townId);
    void reqGetWorldMapTax();
    void reqExploredTown(int townId, bool pay);
    void reqAttackTown(int townId, bool pay);

    // ---- Requests: visits, passers-by and raids
    void reqVisitTown(int townId, int mode);  // a VisitMode
    void reqVisitTownData();
    void reqVisitTownBuilding(short start, short count);
    void reqVisitTownRole(short start, short count);
    void reqVisitTownEnter();
    void reqVisitTownHarvest();
    void reqPVPResult(int townId, int8_t result);  // a BattleOutcome
    void reqLoadPVPData(int start);
    void reqGetPvpRewardDouble();
    void reqGetPasserby();

    // ---- Requests: battles, dungeons and monsters
    void reqBattleOver(int battleId, bool won);
    void reqFubenAttack(int stageId);
    void reqFightOdds(int kind, int id);
    void reqFubenOver(int stageId, bool won);
    void reqGetFubenData(int start);
    void reqKillAttackMon();
    void reqMonDeath(int monsterUid);

    // ---- Requests: friends, chat and mail
    void reqFindFriend();
    void reqFriendAdd(int playerId);
    void reqFriendDel(int playerId);
    void reqFriendResponse(int playerId, bool accept);
    void reqPrivateChat(int toId, const std::string& text);  // to a friend or a ChatChannel
    void reqOpenMail(int mailId);
    void reqSendMail(int friendId, int item1, int item2, int item3, int item4);

    // ---- Requests: the ranking, the merchant and packs
    void reqHeartRankingList(int page);
    void reqGetRankingListReward();
    void reqLoadShop();
    void reqBuyResPack(int packId);
    void reqBuyRolePack(int packId);
    void reqGetTimeLimit();
    void reqBuyTimeLimit(int offerId);

    // ---- Requests: tasks, achievements, the lucky draw, boxes and ads
    void reqAcceptTask(int taskId);
    void reqAchieve();
    void reqAchieveComplete(int id);
    void reqGetAchieve(int id);
    void reqLoadLuckDraw();
    void reqLuckDraw(int8_t mode);  // a LuckDrawMode
    void reqOpenBox();
    void reqMasterBox();
    void reqMasterBoxOpen();
    void reqMasterBoxFast();
    void reqFindBoxDlg();
    void reqFindBox();
    void reqLoadAd();
    void reqPlayAdEnd();
    void reqGetAdReward(int slot);  // 0 to 2

protected:
    static engine::RefPtr<GameNetMessage> _instance;

private:
    // ---- Replies: the session
    void onConnectionLost(NetMsgPackBase& in);
    void onIgnored(NetMsgPackBase& in);
    void onMsgAuth(NetMsgPackBase& in);
    void onMsgEnterGame(NetMsgPackBase& in);
    void onChrLoaded(NetMsgPackBase& in);
    void onPing(NetMsgPackBase& in);
    void onSessionClosed(NetMsgPackBase& in);
    void onAlert(NetMsgPackBase& in);
    void onAlertS(NetMsgPackBase& in);
    void onChangeNameResult(NetMsgPackBase& in);
    void onGetParam(NetMsgPackBase& in);

    // ---- Replies: stats and items
    void onResChange(NetMsgPackBase& in);
    void onExpChange(NetMsgPackBase& in);
    void onItemNtfy(NetMsgPackBase& in);
    void onItemDataNum(NetMsgPackBase& in);
    void onBuyItemResult(NetMsgPackBase& in);
    void onSellItemResult(NetMsgPackBase& in);
    void onUseItem(NetMsgPackBase& in);

    // ---- Replies: buildings
    void onBuildingNtfy(NetMsgPackBase& in);
    void onBuildingDataNum(NetMsgPackBase& in);
    void onBuildingNew(NetMsgPackBase& in);
    void onBuildingUpgrade(NetMsgPackBase& in);
    void onBuildingStateChange(NetMsgPackBase& in);
    void onBuildingRemove(NetMsgPackBase& in);
    void onBuildingUpgradeNow(NetMsgPackBase& in);
    void onBuildingMove(NetMsgPackBase& in);
    void onBuildingPlantRes(NetMsgPackBase& in);
    void onBuildingGetRes(NetMsgPackBase& in);
    void onUnlockBuild(NetMsgPackBase& in);

    // ---- Replies: survivors, guests and heroes
    void onSurvivorNtfy(NetMsgPackBase& in);
    void onSurvivorDataNum(NetMsgPackBase& in);
    void onSurvivorLeaveNtfy(NetMsgPackBase& in);
    void onRoleResNtfy(NetMsgPackBase& in);
    void onRoleDataNtfy(NetMsgPackBase& in);
    void onRoleLoadedNtfy(NetMsgPackBase& in);
    void onGuestRoleCome(NetMsgPackBase& in);
    void onGuestRoleLeave(NetMsgPackBase& in);
    void onRoleHire(NetMsgPackBase& in);
    void onRoleFire(NetMsgPackBase& in);
    void onSetRoleItem(NetMsgPackBase& in);
    void onHeroUnlock(NetMsgPackBase& in);
    void onRoleDeath(NetMsgPackBase& in);
    void onTreatmentAllRoles(NetMsgPackBase& in);
    void onRoleDel(NetMsgPackBase& in);
    void onRoleExp(NetMsgPackBase& in);

    // ---- Replies: towns and the world map
    void onTownNtfy(NetMsgPackBase& in);
    void onTownDataNum(NetMsgPackBase& in);
    void onLoadWorldMap(NetMsgPackBase& in);
    void onProtectTown(NetMsgPackBase& in);
    void onExplorerTown(NetMsgPackBase& in);
    void onAttackTown(NetMsgPackBase& in);

    // ---- Replies: visits, passers-by and raids
    void onVisitTown(NetMsgPackBase& in);
    void onVisitTownData(NetMsgPackBase& in);
    void onVisitTownBuilding(NetMsgPackBase& in);
    void onVisitTownRole(NetMsgPackBase& in);
    void onVisitTownHarvest(NetMsgPackBase& in);
    void onPVPResult(NetMsgPackBase& in);
    void onLoadPVPData(NetMsgPackBase& in);
    void onGetPasserby(NetMsgPackBase& in);

    // ---- Replies: battles, dungeons and monsters
    void onBattleOver(NetMsgPackBase& in);
    void onWinRewardItem(NetMsgPackBase& in);
    void onFubenAttack(NetMsgPackBase& in);
    void onFightOdds(NetMsgPackBase& in);
    void onFubenData(NetMsgPackBase& in);

    // ---- Replies: friends, chat and mail
    void onFriendRequest(NetMsgPackBase& in);
    void onFriendChange(NetMsgPackBase& in);
    void onFindFriend(NetMsgPackBase& in);
    void onPrivateChat(NetMsgPackBase& in);
    void onWorldChat(NetMsgPackBase& in);
    void onFriendSendMail(NetMsgPackBase& in);
    void onFriendMail(NetMsgPackBase& in);
    void onFriendOpenMail(NetMsgPackBase& in);

    // ---- Replies: the ranking, the merchant and packs
    void onHeartRankingList(NetMsgPackBase& in);
    void onHeartRankingList_Self(NetMsgPackBase& in);
    void onLoadShop(NetMsgPackBase& in);
    void onBuyResPack(NetMsgPackBase& in);
    void onBuyRolePack(NetMsgPackBase& in);
    void onGetTimeLimit(NetMsgPackBase& in);
    void onBuyTimeLimit(NetMsgPackBase& in);

    // ---- Replies: tasks, achievements, the lucky draw, boxes and ads
    void onAcceptTask(NetMsgPackBase& in);
    void onAchieve(NetMsgPackBase& in);
    void onAchieveComplete(NetMsgPackBase& in);
    void onLoadLuckDraw(NetMsgPackBase& in);
    void onLuckDraw(NetMsgPackBase& in);
    void onBoxData(NetMsgPackBase& in);
    void onOpenBoxResult(NetMsgPackBase& in);
    void onMasterBox(NetMsgPackBase& in);
    void onMasterBoxOpen(NetMsgPackBase& in);
    void onMasterBoxFast(NetMsgPackBase& in);
    void onFindBoxDlg(NetMsgPackBase& in);
    void onFindBox(NetMsgPackBase& in);
    void onLoadAD(NetMsgPackBase& in);
    void onAdPlayEnd(NetMsgPackBase& in);
    void onGetAdReward(NetMsgPackBase& in);

    // ---- What the builders and handlers share
    /// Sends a message. Each field goes out in the width of its C++ type.
    template <class... Fields>
    void send(Msg code, const Fields&... fields) {
        NetMsgPackBase frame;
        frame.compose(code, fields...);
        sendFrame(code, frame);
    }
    void sendFrame(Msg code, const NetMsgPackBase& frame);
    /// Raises an event with the client as its sender.
    void announce(int eventId, int64_t p1 = 0, int p2 = 0, int p3 = 0, int p4 = 0);
    /// The end of the answers to both a battle and a raid.
    static BattleResult readBattleResult(NetMsgPackBase& in);

    /// The account is loaded as a chain of paged lists: items, buildings, survivors, towns.
    using PageRequest = void (GameNetMessage::*)(short start, short count);
    void loadFirstPage(PageRequest request);
    /// Asks for what follows a page of `records`. False when that page was empty: the list is complete.
    bool loadNextPage(PageRequest request, int16_t records);

    // ---- The link
    void _threadFunc(const std::string& host, int port, int timeoutSeconds, bool flag);
    bool connectCancelled() const override { return m_stopThread; }
    void enqueue(NetMsgPackBase* frame);
    NetMsgPackBase* dequeue();

    struct ReceiveThread;
    std::atomic<bool> m_stopThread = false;
    std::unique_ptr<ReceiveThread> m_recvThread;
    std::mutex m_queueMutex;
    std::deque<NetMsgPackBase*> m_queue;  // oldest first; the buffers belong to the frame pool

    bool m_inGame = false;  // enables the keep-alive
    uint32_t m_lastPingSent = 0;
    int32_t m_pongCount = 0;
    uint32_t m_halfRttSum = 0;

    Pager m_loadPager{10};
    uint64_t m_framesSent = 0;
    uint64_t m_framesHandled = 0;
};
