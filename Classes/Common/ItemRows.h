#pragma once

#include <array>
#include <string>

/// A row of item.csv.
struct _itemInfo {
    int id = 0;
    std::string name;   // language key
    int icon = 0;       // "ui_i_%d.png"
    int sellPrice = 0;  // gold per unit
    bool sellable = false;
    int buyPrice = 99999999;
    int adFlag = 0;      // above 0: an ad may give it
    int durability = 0;  // of equipment; for a battle item the number of "effect%d_anim"
    int param1 = 0;      // the bonus of equipment; for a battle item the role definition that may use it
    int param2 = 0;      // the base strength of a battle item
    std::string desc;    // language key
};

/// A row of seeds.csv: what a plot grows and the research building prepares.
struct _seedinfo {
    int id = 0;
    std::string name;  // language key
    int value2 = 0;
    int artId = 0;  // "plant%d"
    int researchLevel = 0;
    int value5 = 0;
    int value6 = 0;
    int growTime = 0;  // seconds, of growth and of research
    int seedItem = 0;  // what research makes and planting uses
    int product = 0;   // the item that a plot yields
    int yield = 0;     // how many, from a plot and from research
    std::string text11;
};

/// A row of itemmake.csv: a recipe of the workshop.
struct _itemMakeInfo {
    int itemId = 0;
    int workshopLevel = 0;
    std::array<int, 5> material{};
    std::array<int, 5> materialCount{};
    int tab = 0;  // of the item-making dialog
};

/// A row of store.csv. The client gives its values no meaning.
struct _StorageCapacityInfo {
    int id = 0;
    std::array<int, 4> values{};
};
