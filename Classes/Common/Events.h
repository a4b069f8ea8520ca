#pragma once

/// Every event on the bus, with what it carries. A parameter that is not named is 0. A result is 1 for success and
/// negative for a refusal, unless its line says otherwise. Building uids and role ids are unsigned.
enum EventId : int {
    EVT_WORLDMAP_MOVED = 100,  // sender the world-map layer; p1 x, p2 y of its new position

    // Changes of the account and the server's answers.
    EVT_BUILDING_NEW = 1000,              // p1 building uid
    EVT_BUILDING_NEW_FAIL = 1002,         // p1 result
    EVT_BUILDING_STATE_CHANGED = 1003,    // sender the BuildData; p1 new state, p2 old state
    EVT_EXP_CHANGED = 1004,               // p1 experience
    EVT_LEVEL_CHANGED = 1005,             // p1 new level
    EVT_ITEM_DELTA = 1006,                // p1 item id, p2 difference, p3 source kind, p4 source id
    EVT_RES_DELTA = 1007,                 // p1 resource kind, p2 difference, p3 source kind, p4 source id
    EVT_RES_VALUE = 1008,                 // p1 resource kind, p2 new value, p3 cap, p4 old value
    EVT_BUILDING_RES_READY = 1009,        // sender the BuildData; p1 building uid
    EVT_BUILDING_HARVESTED = 1010,        // p1 building uid
    EVT_PLANT_STAGE = 1011,               // sender the BuildData; p1 plot uid, p2 seed id, p3 stage 0..3, p4 art id
    EVT_ITEM_VALUE = 1012,                // p1 item id, p2 new count, p3 source kind, p4 source id
    EVT_GUEST_LEAVE = 1023,               // p1 role id
    EVT_GUEST_COME = 1024,                // sender the guest's record; p1 role id, p2 definition id, p3 level
    EVT_RESERVED_1026 = 1026,             // never raised
    EVT_ROLE_HIRE_RESULT = 1027,          // p1 result, p2 role id
    EVT_ROLE_DATA = 1028,                 // a survivor was added; p1 role id
    EVT_EXPLORE_TOWN_RESULT = 1029,       // p1 town id, p2 result
    EVT_ATTACK_TOWN_RESULT = 1030,        // p1 town id, p2 result
    EVT_BUILDING_UPGRADE_RESULT = 1031,   // a refusal, or the answer to finishing at once; p1 result, p2 building uid
    EVT_PLACE_BUILDING = 1032,            // p1 building type, p2 1 = pay what is missing with diamonds
    EVT_DROP_ITEM = 1033,                 // p1 item id, p2 count, p3 x, p4 y
    EVT_BATTLE_RESULT = 1034,             // p1 1 = won
    EVT_SCENE_BATTLE_EXIT = 1035,         // a town battle's result was closed: go to the world map
    EVT_TOWN_STATE_CHANGED = 1036,        // never raised; p1 town id, p2 new state
    EVT_BATTLE_RETREAT = 1037,            // the player confirmed leaving a battle
    EVT_BUILDING_DATA = 1038,             // sender the BuildData; p1 building uid
    EVT_FRIEND_REQUEST = 1039,            // p1 0 = added (sender the request), else removed; p2 player id
    EVT_FRIEND_CHANGED = 1040,            // p1 negative = removed, else changed (sender the friend); p2 player id
    EVT_CHAT_MSG = 1041,                  // p1 sequence number
    EVT_BUILDING_REMOVED = 1042,          // p1 building uid
    EVT_NEED_GOLD = 1043,                 // never raised
    EVT_MOVE_VIEW_TO = 1044,              // p1 x, p2 y of a map point
    EVT_MAIL_SEND_RESULT = 1045,          // p1 result, p2 the answer's first field
    EVT_MAIL_OPEN_RESULT = 1046,          // p1 result, p2 mail id
    EVT_MAIL_NEW = 1047,                  // p1 mail id
    EVT_BUY_ITEM_RESULT = 1048,           // p1 result
    EVT_SELL_ITEM_RESULT = 1049,          // p1 result
    EVT_BROADCAST_RESULT = 1050,          // p1 result
    EVT_ROLE_FIRED = 1051,                // p1 role id
    EVT_TREAT_ALL_RESULT = 1052,          // p1 result
    EVT_ROLE_DEATH = 1053,                // p1 role id
    EVT_PLANT_RESULT = 1054,              // p1 result, p2 plot uid
    EVT_BUILDER_BUSY = 1055,              // a building was asked for while the build queue is full
    EVT_UPGRADE_BUILDING = 1056,          // never raised; p1 1 = pay with diamonds
    EVT_REQUEST_GAMEGOLD_SHOP = 1057,     // not enough diamonds: offer the diamond shop
    EVT_PLAYER_INFO_CHANGED = 1058,       // the player's stats or name
    EVT_ITEM_MAKE_RESULT = 1059,          // p1 result
    EVT_ROLE_ITEM_RESULT = 1060,          // p1 result of equipping a survivor
    EVT_RESEARCH_RESULT = 1061,           // p1 result
    EVT_HELP_TALK = 1062,                 // p1 talk id
    EVT_SHOP_REFRESHED = 1063,            // the merchant's refresh time arrived and his list was cleared
    EVT_BOX_CHANGED = 1064,               // p1 box id, p2 1 = added, -1 = opened, p3 diamonds won
    EVT_AD_REWARD_ITEM = 1065,            // p1 item id, p2 1
    EVT_AD_REWARD_READY = 1066,           // p1 item id, p2 1, p3 1
    EVT_RES_FULL_CHANGED = 1067,          // p1 resource kind, p2 1 = full
    EVT_HAPPINESS_LOW = 1069,             // happiness fell to 50 or below
    EVT_SURVIVOR_LEAVE = 1070,            // p1 role id of the unhappy survivor
    EVT_NEW_FRIEND_MSG = 1071,            // p1 1 = there are unread messages
    EVT_CHANGE_NAME_RESULT = 1072,        // p1 result, 0 = changed
    EVT_ACCEPT_TASK_RESULT = 1073,        // p1 task id, p2 result
    EVT_TASK_LOADED = 1074,               // the current task id arrived
    EVT_ATTACK_MON_COUNT_CHANGED = 1075,  // the number of monsters attacking the town
    EVT_RANKING_LIST_CHANGED = 1076,      // an entry was appended
    EVT_RANKING_SELF_LOADED = 1078,       // the player's own rank arrived
    EVT_BUILD_UNLOCK_CHANGED = 1079,      // p1 building type, p2 1 = unlocked
    EVT_RESERVED_1080 = 1080,             // never raised
    EVT_BUY_RES_PACK_RESULT = 1081,       // p1 pack id, p2 result
    EVT_BUY_ROLE_PACK_RESULT = 1082,      // p1 pack id, p2 result
    EVT_TIME_LIMIT_LOADED = 1083,         // p1 offer id, p2 time, p3 flag
    EVT_BUY_TIME_LIMIT_RESULT = 1084,     // p1 offer id, p2 result
    EVT_BUILDING_LEVEL_CHANGED = 1085,    // sender the BuildData; p1 building type, p2 new level
    EVT_HERO_UNLOCK_RESULT = 1088,        // p1 result (-100 = the attempt failed), p2 definition id, p3 new level
    EVT_RECHARGE_PACK_LOADED = 1089,      // the recharge packs' rotation counter arrived
    EVT_LUCK_DRAW_RESULT = 1090,          // p1 the prize drawn, negative = refused
    EVT_ACHIEVE_CHANGED = 1091,           // p1 achievement id, p2 progress, -1 = removed
    EVT_PVP_LIST_CHANGED = 1092,          // p1 id of the opponent appended, 0 = cleared
    EVT_PARAM_LOADED = 1093,              // after the parameter's own event; p1 parameter type, p2 value
    EVT_SHOP_ITEM_CHANGED = 1094,         // p1 item id, p2 count left
    EVT_VISIT_TOWN_FAIL = 1095,           // p1 code, p2 seconds
    EVT_VISIT_HARVEST_RESULT = 1096,      // p1 result
    EVT_LUCKDRAW_PASSERBY_LOADED = 1097,  // p1 passer-by id, 0 = their list was cleared or the draw's state arrived
    EVT_VISIT_TOWN_LOADED = 1098,         // the visited town's summary arrived
    EVT_AD_STATE_LOADED = 1099,           // the rewarded-ad state arrived
    EVT_AD_PLAY_END = 1100,               // the server accepted a watched ad
    EVT_GET_AD_REWARD_RESULT = 1101,      // p1 resource kind, negative = refused; p2 amount
    EVT_SHOW_UPGRADABLE = 1102,           // move the view to a building that can be upgraded
    EVT_NO_UPGRADABLE = 1103,             // there is no such building
    EVT_SHOW_PROWLERS = 1140,             // move the view to the zombies at the fence
    EVT_WORLDMAP_LOADED = 1104,           // the world-map values arrived
    EVT_PROTECT_TOWN_REQUEST = 1105,      // p1 town id
    EVT_PROTECT_TOWN_RESULT = 1106,       // p1 result
    EVT_ROLE_DELETED = 1107,              // p1 role id
    EVT_SELECT_BUILDING = 1108,           // a bubble was tapped; p1 building uid, p2 1 = resource, 0 = message
    EVT_FUBEN_ATTACK_RESULT = 1109,       // p1 dungeon id, p2 result
    EVT_WIN_REWARD_ITEM = 1110,           // p1 item id, p2 count
    EVT_FUBEN_PROGRESS = 1111,            // p1 dungeon id, p2 progress
    EVT_ROLE_EXP_CHANGED = 1112,          // p1 role id, p2 level, p3 experience, p4 experience gained
    EVT_USE_ITEM_RESULT = 1113,           // p1 item id, p2 result
    EVT_MASTER_BOX_LOADED = 1114,         // p1 start in server seconds, p2 seconds to wait
    EVT_MASTER_BOX_OPEN_RESULT = 1115,    // p1 result
    EVT_MASTER_BOX_FAST_RESULT = 1116,    // p1 result
    EVT_FIND_BOX_LOADED = 1117,           // p1 1 = available
    EVT_FIND_BOX_RESULT = 1118,           // p1 result
    EVT_BOX_COUNT_CHANGED = 1119,         // p1 new count, p2 old count
    EVT_FRIEND_ASKED = 1120,              // a friend request has gone out; p1 player id
    EVT_RES_LEFT_OUT = 1121,              // p1 kind, p2 how much found no room (GameData::takeLeftOut, takeKept)
    EVT_FIGHT_ODDS = 1122,                // p1 FightKind, p2 enemy's id: GameData::m_fightOdds has arrived

    // Requests from the town layer to its HUD. MENU is a building's action bar.
    EVT_MENU_AD = 2010,       // p1 building uid
    EVT_MERCHANT_TAP = 3000,  // the merchant was tapped
    EVT_MENU_INFO = 3001,     // p1 building uid, p2 building type
    EVT_MENU_PLANT = 3002,    // p1 plot uid, p2 1 = all plots
    EVT_GUEST_TAP = 3003,     // p1 role id
    EVT_MENU_UPGRADE = 3004,  // p1 building uid, p2 building type
    EVT_MENU_CLEAR = 3005,    // p1 building uid
    EVT_MENU_SPEEDUP = 3006,  // p1 building uid
    EVT_MENU_PRODUCE = 3008,  // p1 building uid, p2 building type
    EVT_BATTLE_OVER = 3009,   // p1 1 = won, p2 battle id

    // Scene switches, all handled by SceneManager. They carry nothing.
    EVT_SCENE_WORLDMAP = 3300,
    EVT_SCENE_RESTART = 3301,
    EVT_SCENE_VISIT = 3302,
    EVT_SCENE_HOME_FROM_VISIT = 3303,
    EVT_SCENE_PVP = 3304,
    EVT_SCENE_HOME_FROM_PVP = 3305,  // also after a dungeon battle

    // The link, the log-in and alerts.
    EVT_NET_ERROR = 100000,            // p1 error code
    EVT_LOGIN_AUTH_RESULT = 100001,    // p1 result (100 = ok, 2 = wrong password), p2 latest, p3 oldest version
    EVT_ENTER_GAME_RESULT = 100002,    // p1 result, 100 = ok
    EVT_INITIAL_DATA_LOADED = 100003,  // items, buildings, survivors and towns have all arrived
    EVT_FIND_PLAYER_RESULT = 100004,   // p1 result, p2 id of the player suggested
    EVT_TOWN_DATA = 100005,            // p1 town id
    EVT_SERVER_ALERT = 100006,         // p1 the answer's first field, p2 alert number
    EVT_SERVER_ALERT_TEXT = 100007,    // p1 its code: a text was appended to the alert list, or is the fight warning
    EVT_REQUEST_FAILED = 100008,       // p1 the code of a request that the server refused because it failed there
};
