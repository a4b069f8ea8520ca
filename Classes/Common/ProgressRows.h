#pragma once

#include <array>
#include <string>
#include <vector>

/// A row of level.csv.
struct _LevelUpInfo {
    int level = 0;
    int exp = 0;        // what fills the bar at this level
    std::string title;  // language key
};

/// A row of town.csv: a place on the world map.
struct _townInfo {
    int id = 0;        // 0 is the home town; a negative id is a decoration
    int type = 0;      // "ui_map_t_%d.png"
    std::string name;  // language key
    int x = 0;
    int y = 0;
    int monGenId = 0;
    int needLevel = 0;  // of the radar
    int price = 0;      // gold, to explore it
    int rewardGold = 0;
    int rewardWood = 0;
    int rewardStone = 0;
    int rewardSteel = 0;
    std::vector<int> links;  // its neighbours
};

/// The row of guard.csv: how long a guard keeps a town of the world map, in rounds of the town's tax.
struct _guardInfo {
    int roundSeconds = 0;    // a round of tax
    int rounds = 0;          // from any guard
    int roundsPerLevel = 0;  // and more for each level of the guard
    int roundsOf(int level) const { return rounds + roundsPerLevel * level; }
};

/// A row of task.csv.
struct _taskInfo {
    int id = 0;
    int level = 0;                  // the player's level that offers it
    std::array<int, 4> needItem{};  // resource kinds or item ids
    std::array<int, 4> needCount{};
    int heart = 0;  // heart and gold are rewards
    int gold = 0;
    std::array<int, 2> rewardItem{};
    std::array<int, 2> rewardCount{};
    std::string desc;  // desc and title are language keys
    std::string title;

    /// Such a task shows "ui/task_%d.png" in place of a list of what it needs.
    bool isPictureTask() const { return needItem[0] >= 100 && needItem[0] <= 999; }
    /// The picture task of tapping away the zombies at the fence, who come by themselves now and then.
    bool isProwlerTask() const { return needItem[0] == PROWLERS_KILLED; }
    static constexpr int PROWLERS_KILLED = 101;  // what the server counts for it
};

/// A row of fuben.csv: a dungeon stage.
struct _FubenInfo {
    int id = 0;
    int mapId = 0;
    int monGenId = 0;
    int value3 = 0;
    int cooldown = 0;  // seconds between two attacks
};

/// A row of achieve.csv.
struct _AchieveInfo {
    static constexpr int LOGIN_CHAIN = 1;

    int id = 0;
    int kind = 0;   // LOGIN_CHAIN, or anything else for an ordinary achievement
    int count = 0;  // the number that its row shows
    int target = 0;
    int next = 0;                     // an id without a row ends the chain
    std::array<int, 3> rewardKind{};  // resource kinds or item ids; below 1 the slot is empty
    std::array<int, 3> rewardCount{};
};
