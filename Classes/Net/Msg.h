#pragma once

#include <cstdint>

/// The message codes. The server sends those that begin with "On", and GameNetMessage handles `OnX` in `onX`; the
/// client sends the others, `X` with `reqX`. Beside each stand its fields in wire order. A field without a width has
/// that of the one before it; a flag is one byte; a result is 1 for success unless it says otherwise.
enum class Msg : uint16_t {
    ConnectionLost = 4,  // never on the wire: the client queues it for itself

    // The session
    Login = 0x3000,               // i32 101, str account, str key
    OnMsgAuth = 0x3001,           // i32 result (100 accepted), latest version, minimum version
    OnChrLoaded = 0x3003,         // the player's record: see GameNetMessage::onChrLoaded
    EnterGame = 0x3040,           // i32 client version
    OnMsgEnterGame = 0x3041,      // u32 server time, i32 result (100 ok), 6 x i32 rates, 7 x i16 level gates
    Ignored = 0x3042,             // from the server; accepted and dropped
    OnAlert = 0x3044,             // i32 value, alert number
    ChangeName = 0x3045,          // str name
    OnChangeNameResult = 0x3046,  // i16 result (0 changed), str name
    OnAlertS = 0x3047,  // i32 code (ALERT_TICKER scrolls, ALERT_WARNING stays, others toast), str text: see ALERT_ARGS
    Ping = 0x3b10,
    OnPing = 0x3b11,  // u32 server time
    EnterGameSuccess = 0x3b12,
    OnSessionClosed = 0x3f51,  // str reason
    GetParam = 0x4131,         // i32 type
    OnGetParam = 0x4132,       // i32 type, value
    SetParam = 0x4133,         // i32 type, value

    // The player's stats
    OnResChange = 0x4101,  // i8 kind, i32 new total, i16 source kind, i32 source id
    OnExpChange = 0x4213,  // i32 level, experience

    // Items
    GetItemData = 0x3c00,       // i16 start, count
    OnItemNtfy = 0x3c01,        // i32 item, new total, i16 source kind, i32 source id
    OnItemDataNum = 0x3c02,     // i16 records in the page
    BuyItem = 0x4112,           // i32 item, count, flag pay with diamonds
    OnBuyItemResult = 0x4113,   // i32 result, item, count
    SellItem = 0x4114,          // i32 item, count
    OnSellItemResult = 0x4115,  // i32 result
    UseItem = 0x4270,           // i32 item
    OnUseItem = 0x4271,         // i32 item, result

    // Buildings
    GetBuildingData = 0x3c03,                 // i16 start, count
    OnBuildingNtfy = 0x3c04,                  // i32 uid, type, x, y, level, u32 state time, i32 state, 4 state values
    OnBuildingDataNum = 0x3c05,               // i16 records in the page
    UnlockBuild = 0x4121,                     // i32 type
    OnUnlockBuild = 0x4122,                   // i32 type, unlocked (1), unused
    BuildingNew = 0x4200,                     // i32 type, x, y, flag pay with diamonds
    OnBuildingNew = 0x4201,                   // i32 type, uid, i16 x, y, i32 result
    BuildingUpgrade = 0x4202,                 // i32 uid, flag pay with diamonds
    OnBuildingUpgrade = 0x4203,               // i32 uid, result
    BuildingStateChange = 0x4204,             // i32 uid
    OnBuildingStateChange = 0x4205,           // i32 uid, state, u32 state time, i32 level, 4 state values
    BuildingRemove = 0x4206,                  // u32 uid, flag pay with diamonds
    OnBuildingRemove = 0x4207,                // i32 uid, result
    BuildingUpgradeNow = 0x4208,              // i32 uid
    OnBuildingUpgradeNow = 0x4209,            // i32 uid, result
    BuildingMove = 0x4210,                    // i32 uid, i16 x, y
    OnBuildingMove = 0x4211,                  // i32 uid, i16 x, y, i32 result
    BuildingFastSuccess = 0x4214,             // i32 uid
    BuildingUpgradeFastSuccess = 0x4216,      // i32 uid
    BuildingPlant = 0x4218,                   // i32 uid, id, i8 mode
    OnBuildingPlantRes = 0x4219,              // i32 uid (-3 the broadcast), result
    BuildingGetRes = 0x4220,                  // i32 uid
    OnBuildingGetRes = 0x4221,                // i32 uid, result
    BuildingFastSuccessByAD = 0x425c,         // i32 uid
    BuildingUpgradeFastSuccessByAD = 0x425e,  // i32 uid

    // Survivors, guests and heroes
    GetSurvivorData = 0x3c06,      // i16 start, count
    OnSurvivorNtfy = 0x3c07,       // a RoleRecord
    OnSurvivorDataNum = 0x3c08,    // i16 records in the page
    OnSurvivorLeaveNtfy = 0x3c0d,  // i32 role
    RoleReq = 0x3c10,
    OnRoleResNtfy = 0x3c11,        // i32 result
    OnRoleDataNtfy = 0x3c12,       // a RoleRecord
    OnRoleLoadedNtfy = 0x3c14,     // i32 unused
    OnGuestRoleCome = 0x4222,      // i32 guest, definition, level
    OnGuestRoleLeave = 0x4223,     // i32 guest
    RoleHire = 0x4224,             // i32 guest, flag pay with diamonds, str name
    OnRoleHire = 0x4225,           // i32 guest, result
    RoleFire = 0x4226,             // i32 role
    OnRoleFire = 0x4227,           // i32 role, result
    SetRoleItem = 0x4228,          // i32 role, slot, item
    OnSetRoleItem = 0x4229,        // i32 role, slot, item, result
    HeroUnlock = 0x422c,           // i32 definition, level, flag pay with diamonds, flag retry after an ad
    OnHeroUnlock = 0x422d,         // i32 definition, level, result
    RoleDeath = 0x422e,            // i32 role
    OnRoleDeath = 0x422f,          // i32 role, unused
    TreatmentAllRoles = 0x4238,    // i32 mode (0 diamonds, 1 after an ad)
    OnTreatmentAllRoles = 0x4239,  // i8 result
    OnRoleDel = 0x4253,            // i32 role
    GetRoleExp = 0x426c,           // i32 role
    OnRoleExp = 0x426d,            // i32 role, level, experience, extra value, end of double experience
    RoleExpDouble = 0x426e,        // i32 role

    // Towns and the world map
    GetTownData = 0x3c09,     // i16 start, count
    OnTownNtfy = 0x3c0a,      // i32 town, u8 state, i16 monster level, i32 start of its tax round, guard
    OnTownDataNum = 0x3c0b,   // i16 records in the page
    AttackTown = 0x4230,      // i32 town, flag pay with diamonds
    OnAttackTown = 0x4231,    // i32 town, i8 result
    ExploredTown = 0x4232,    // i32 town, flag pay with diamonds
    OnExplorerTown = 0x4233,  // i32 town, i8 result
    LoadWorldMap = 0x424e,
    OnLoadWorldMap = 0x424f,  // i32 value, tax rate, tax ready
    ProtectTown = 0x4250,     // i32 role, town
    OnProtectTown = 0x4251,   // i8 result
    GetWorldMapTax = 0x4258,

    // Visits, passers-by and raids
    VisitTown = 0x3d00,    // i32 town, mode
    OnVisitTown = 0x3d01,  // i32 town, code (0 accepted), i8 raid, i32 time
    VisitTownData = 0x3d02,
    OnVisitTownData = 0x3d03,      // u32 owner, str name, 13 x i32 summary, i8 may harvest
    VisitTownBuilding = 0x3d04,    // i16 start, count
    OnVisitTownBuilding = 0x3d05,  // i16 index, more, i32 uid, type, level, x, y
    VisitTownRole = 0x3d06,        // i16 start, count
    OnVisitTownRole = 0x3d07,      // i16 index, more, i32 role, definition, level
    VisitTownEnter = 0x3d08,
    PVPResult = 0x3d0a,    // i32 town, i8 result
    OnPVPResult = 0x3d0b,  // as OnBattleOver
    VisitTownHarvest = 0x3d0c,
    OnVisitTownHarvest = 0x3d0d,  // i8 result
    GetPasserby = 0x3d0e,
    OnGetPasserby = 0x3d0f,  // i32 id, str name, i32 level, 4 amounts
    LoadPVPData = 0x4240,    // i32 start
    OnLoadPVPData = 0x4241,  // i32 id, time, town, str name, i32 result, 4 amounts lost
    GetPvpRewardDouble = 0x4254,

    // Battles, dungeons and monsters
    KillAttackMon = 0x422a,
    BattleOver = 0x4234,       // i32 battle, flag won
    OnBattleOver = 0x4235,     // i32 unused, i8 result, i32 gold, wood, stone, steel, happiness, heart
    MonDeath = 0x4244,         // i32 monster uid
    FubenAttack = 0x4260,      // i32 stage
    OnFubenAttack = 0x4261,    // i32 stage, i8 result
    FubenOver = 0x4262,        // i32 stage, flag won
    OnWinRewardItem = 0x4265,  // i32 item, count
    GetFubenData = 0x4266,     // i32 0
    OnFubenData = 0x4267,      // i32 stage, time of the last attack
    FightOdds = 0x4268,        // i8 kind (FightKind), i32 town, player or stage
    // i8 kind, i32 id, i8 result, i32 squad's power, enemy's, i8 estimate (FightEstimate), i8 price kind, i32 price,
    // happiness at stake, i8 a survivor at stake, i16 n, n x i32 role going, i16 m, m x i32 role staying wounded
    OnFightOdds = 0x4269,

    // Friends, chat and mail
    PrivateChat = 0x3110,     // i32 receiver (0 the world, -1 customer service), str text
    OnPrivateChat = 0x3111,   // i32 sender, receiver, str text
    OnWorldChat = 0x3113,     // i32 sender, str name, text
    OnFriendChange = 0x3901,  // i32 code (below 0 removed), player, str name, i32 kind
    FriendList = 0x3910,      // sent with GameNetMessage::req
    FindFriend = 0x4011,
    OnFindFriend = 0x4012,      // i32 code; when it is 0: i32 player, str name, i32 level (0 or missing: unknown)
    FriendAdd = 0x4013,         // i32 player
    FriendDel = 0x4015,         // i32 player
    SendMail = 0x4019,          // i32 friend, 4 items
    OnFriendSendMail = 0x4020,  // i32 value, result
    OnFriendMail = 0x4022,      // i32 mail, kind, str sender, 4 x i32 items
    OpenMail = 0x4023,          // i32 mail
    OnFriendOpenMail = 0x4024,  // i32 mail, result
    OnFriendRequest = 0x4026,   // i32 code (0 new, 1 answered, 2 the player's own, awaiting the answer), player, str name
    FriendResponse = 0x4027,    // i32 player, accept (1 or 0)

    // Rankings, the shop and packs
    HeartRankingList = 0x4117,         // i32 page
    OnHeartRankingList = 0x4118,       // i32 player, str name, i32 heart
    OnHeartRankingList_Self = 0x4120,  // i32 place, i8 reward
    BuyResPack = 0x4123,               // i32 pack
    OnBuyResPack = 0x4124,             // i32 pack, result
    BuyRolePack = 0x4125,              // i32 pack
    OnBuyRolePack = 0x4126,            // i32 pack, result
    GetTimeLimit = 0x4127,
    OnGetTimeLimit = 0x4128,  // i32 offer, seconds left, i8 can be bought
    BuyTimeLimit = 0x4129,    // i32 offer
    OnBuyTimeLimit = 0x4130,  // i32 offer, result
    LoadShop = 0x4242,
    OnLoadShop = 0x4243,  // i32 item, i16 count
    GetRankingListReward = 0x4256,

    // Rewards
    OnBoxData = 0x3c0c,  // accepted and dropped
    OpenBox = 0x4031,
    OnOpenBoxResult = 0x4032,    // i32 result, amount
    AcceptTask = 0x4236,         // i32 task
    OnAcceptTask = 0x4237,       // i32 task, i8 result
    LuckDraw = 0x423a,           // i8 mode (0 gold, 101 one ticket, 110 ten tickets)
    OnLuckDraw = 0x423b,         // i8 prize, or a refusal below 0
    Achieve = 0x423c,            // i32 0
    OnAchieve = 0x423d,          // i32 achievement, progress (-1 removed)
    AchieveComplete = 0x423e,    // i32 achievement
    OnAchieveComplete = 0x423f,  // i32 achievement, i8 result
    LoadLuckDraw = 0x4246,
    OnLoadLuckDraw = 0x4247,  // i32 value, value, gold price, value, gold draws left, ticket item
    LoadAd = 0x4248,
    OnLoadAD = 0x4249,  // i32 watched, i16 daily limit, cooldown, 3 x (i32 kind, amount)
    PlayAdEnd = 0x424a,
    OnAdPlayEnd = 0x424b,    // i32 result
    GetAdReward = 0x424c,    // i32 slot
    OnGetAdReward = 0x424d,  // i32 kind (below 0 refused), amount
    GetAchieve = 0x425a,     // i32 achievement
    MasterBox = 0x4272,
    OnMasterBox = 0x4273,  // i32 start time, seconds to wait
    MasterBoxOpen = 0x4274,
    OnMasterBoxOpen = 0x4275,  // i32 result
    MasterBoxFast = 0x4276,
    OnMasterBoxFast = 0x4277,  // i32 result
    FindBoxDlg = 0x4278,
    OnFindBoxDlg = 0x4279,  // i32 state (1 a box is waiting)
    FindBox = 0x427a,
    OnFindBox = 0x427b,  // i32 result
};

inline constexpr Msg MSG_CONNECTION_LOST = Msg::ConnectionLost;

/// The code of a text alert that scrolls across the top of the town; a text of any other code is a toast.
inline constexpr int32_t ALERT_TICKER = 1;
/// The code of a warning about the fight that the player is about to begin, which stays in view until it is done.
inline constexpr int32_t ALERT_WARNING = 2;
/// A text alert is shown as it stands, unless it begins with a key of the client's texts. Then this character
/// parts the key from each of the texts that fill its "%s", so that every player reads it in their own language.
inline constexpr char ALERT_ARGS = '\x1f';
/// The alerts whose value is how much wood, stone or steel the stores had no room for, and which is lost. The client
/// gathers them and says it once (GameData::takeLeftOut).
inline constexpr int32_t ALERT_WOOD_LEFT_OUT = 11;
inline constexpr int32_t ALERT_STEEL_LEFT_OUT = 13;
/// The alerts whose value is how much wood, stone or steel a collection left in its producer because the stores were
/// full. They follow the gain that did come in (GameData::takeKept).
inline constexpr int32_t ALERT_WOOD_KEPT = 14;
inline constexpr int32_t ALERT_STEEL_KEPT = 16;
/// The text of the alert that answers a request which failed inside the server, whose code is then the alert's code.
/// Nothing of that request was done.
inline constexpr const char* REQUEST_FAILED_ALERT = "S_REQUEST_FAILED";
