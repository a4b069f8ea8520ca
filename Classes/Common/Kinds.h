#pragma once

// The numbers that tables, messages and events share. They travel as plain ints, so the enums convert freely.

inline constexpr int CLIENT_VERSION = 2021080101;

/// What a reward or a cost is counted in. A number above LAST_RESOURCE_ID is an item id.
namespace ResKind {
enum : int { Gold = 1, Wood, Stone, Steel, Diamonds, Heart, Happiness, VipPoints };
}

inline constexpr int LAST_RESOURCE_ID = 1000;
constexpr bool isItemId(int kindOrItem) { return kindOrItem > LAST_RESOURCE_ID; }

/// _BuildInfo::id of the buildings that have rules of their own.
namespace BuildingType {
enum : int {
    Base = 0,
    House = 1,
    NoInfo = 2,  // has no information dialog
    Broadcast = 3,
    Radar = 4,
    Workshop = 5,
    Research = 6,
    DogHouse = 7,
    Storehouse = 8,
    WoodProducer = 9,
    StoneProducer = 10,
    SteelProducer = 11,
    CropPlot = 300,
    AdBoard = 1101,  // its action bar offers an ad
};
}

/// Whether the type has to be unlocked with diamonds before it can be built.
constexpr bool isLockableBuilding(int type) { return type >= 1000 && type < 2000; }

/// _BuildInfo::category: the build menu's tab.
namespace BuildingCategory {
enum : int { Tree = -1, Town = 0, Production = 1, Ornament = 2, Obstacle = 3 };
}

/// RoleInfo::roleClass. Any other class is a plain walking animal.
namespace RoleClass {
enum : int {
    Farmer = 0,
    Dog = 1,
    Soldier = 100,
    Gunner = 101,
    Doctor = 120,
    Zombie = 10000,  // every class below it is human
    FirstMonster = 10001,
    LastMonster = 19999,
};
}

/// Farmers and dogs never go into battle.
constexpr bool isFighterClass(int roleClass) {
    return roleClass >= RoleClass::Soldier && roleClass <= RoleClass::Zombie;
}

/// RoleInfo::isHero.
namespace HeroKind {
enum : int { Survivor = 0, Hero = 1, HiddenHero = 2 };  // a hidden hero is listed only while owned
}

/// What an item does with its param1, which its id decides.
enum class ItemKind { Plain, HpGear, DefenseGear, SpeedGear, AttackGear, BattleHeal, BattleDamage };

constexpr ItemKind itemKindOf(int itemId) {
    switch (itemId / 100) {
        case 30: return ItemKind::HpGear;
        case 31: return ItemKind::DefenseGear;
        case 32: return ItemKind::SpeedGear;
        case 33: return ItemKind::AttackGear;
        case 41: return ItemKind::BattleHeal;
        case 42: return ItemKind::BattleDamage;
        default: return ItemKind::Plain;
    }
}

constexpr bool isEquipment(int itemId) {
    return itemKindOf(itemId) >= ItemKind::HpGear && itemKindOf(itemId) <= ItemKind::AttackGear;
}

constexpr bool isBattleItem(int itemId) { return itemKindOf(itemId) >= ItemKind::BattleHeal; }

/// The feature that an item serves, when that opens at a level of its own.
enum class ItemFeature { None, Heroes, LuckDraw };

inline constexpr int DRAW_TICKET = 6001;

constexpr ItemFeature itemFeatureOf(int itemId) {
    // A battle item is used by a hero, and 5001-5004 recruit and promote them.
    if (isBattleItem(itemId) || itemId / 100 == 50) return ItemFeature::Heroes;
    return itemId == DRAW_TICKET ? ItemFeature::LuckDraw : ItemFeature::None;
}
