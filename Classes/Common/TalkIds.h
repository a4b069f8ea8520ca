#pragma once

/// p1 of EVT_HELP_TALK: the talks of helptalk.csv, by what brings each of them on.
enum TalkId : int {
    TALK_WELCOME = 1,
    TALK_FIRST_PLOT = 2,
    TALK_SEED_CHOSEN = 3,
    TALK_HARVEST = 4,
    TALK_MERCHANT = 5,
    TALK_FIRST_HOUSE = 6,
    TALK_FIRST_BROADCAST_STATION = 7,
    TALK_BROADCAST_SENT = 8,
    TALK_FIGHTER_HIRED = 9,
    TALK_FARMER_HIRED = 10,
    TALK_BASE_LEVEL_2 = 11,
    TALK_FIRST_RADAR = 12,
    TALK_VICTORY = 13,
    TALK_FIRST_LAB = 14,
    TALK_FIRST_WORKSHOP = 15,
    TALK_ITEM_MADE = 16,  // equipment; other products have talks of their own
    TALK_EQUIPPED = 17,
    TALK_FIRST_KENNEL = 18,
    TALK_FIRST_SAWMILL = 19,
    TALK_WORLD_MAP = 20,
    TALK_HAPPINESS_FELL = 21,
    TALK_HAPPINESS_LOW = 22,
    TALK_LEVEL_4 = 23,
    TALK_LEVEL_8 = 24,
    TALK_LEVEL_12 = 25,
    TALK_LEVEL_14 = 26,
    TALK_GUARD_PICKED = 27,
    TALK_BATTLE_ITEM_MADE = 28,
    TALK_GOODS_MADE = 29,
    TALK_FENCE_TASK = 30,    // the task of tapping away the zombies at the fence is given
    TALK_RAID_VICTORY = 31,  // a raid on another mayor's town is won; TALK_VICTORY is for zombies
    TALK_LAST = TALK_RAID_VICTORY,
};
