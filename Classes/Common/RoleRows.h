#pragma once

#include <array>
#include <string>

/// A row of role.csv: a survivor, hero, dog or monster at one level.
struct RoleInfo {
    int id = 0;
    int level = 0;
    std::string name;   // name, desc and title are language keys
    int roleClass = 0;  // RoleClass
    int artId = 0;      // "hum%d"
    int needLevel = 0;  // the player's level, for a hero to reach this one
    int gold = 0;       // to hire a guest, or to bring a hero to this level
    int value7 = 0;
    int itemId = 0;  // what else a hero needs to reach this level
    int itemCount = 0;
    int value10 = 0;
    int speed = 0;      // points per second
    int viewRange = 0;  // points
    int hp = 0;
    int attackRange = 0;     // cells
    int attackInterval = 0;  // milliseconds
    int attack = 0;          // for a farmer also the income he adds
    int defense = 0;
    std::string desc;
    int isHero = 0;  // HeroKind
    std::string title;
    int exp = 0;  // to rise to this level from the one below
    int value22 = 0;
    int upgradeRate = 0;  // the chance that a hero's rise to this level succeeds

    /// The level, out of `maxLevel` when that is above 0, and the figures that matter for the class.
    std::string getAttribText(int maxLevel) const;
    std::string getTypeTitle() const;
    /// The key of a format that takes, as texts, the first few of level, HP, attack, defence, speed and range.
    static const char* getAttribKey(int roleClass);
};

/// A row of mongen.csv: one monster of a group.
struct _monGenInfo {
    int roleId = 0;
    int level = 0;
    std::string text3;
    int value4 = 0;
    int value5 = 0;
    std::array<int, 3> dropItem{};
    std::array<int, 3> dropCount{};
    std::array<int, 3> dropValue{};
};
