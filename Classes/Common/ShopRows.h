#pragma once

#include <array>
#include <string>

// A `kind` is a ResKind or an item id.

/// A row of respack.csv.
struct _ResPackInfo {
    int id = 0;
    int kind = 0;
    int count = 0;
    int price = 0;  // diamonds
};

/// A row of timelimit.csv. The server says which one is on sale.
using _TimeLimitInfo = _ResPackInfo;

/// A row of rolepack.csv.
struct _RolePackInfo {
    int id = 0;
    int roleId = 0;
    int level = 0;
    int price = 0;  // diamonds
};

/// A row of rechargepack.csv: a pack sold for money.
struct _RechargePackInfo {
    static constexpr int FIRST_PURCHASE_ID = 0;
    static constexpr int HERO_REWARD = 100000000;  // a reward kind whose value is a role id

    int id = 0;
    int price = 0;                    // hundredths of the money unit
    std::array<int, 4> rewardKind{};  // below 1 the slot is empty
    std::array<int, 4> rewardValue{};
    std::string text;
};

/// A row of zp.csv: a prize of the lucky draw.
struct _LuckDrawInfo {
    int id = 0;
    int kind = 0;
    int count = 0;
    int value3 = 0;
    int value4 = 0;
};
