#pragma once

#include "Town/Animal.h"
#include "tests/support/Ui.h"

/// The role ids of role.csv.
namespace Who {
enum : int { SOLDIER = 1, GUNNER = 3, DOCTOR = 7, FARMER = 20, DOG = 21 };
enum : int { SHAMBLER = 101, RUNNER = 102, BLOATER = 103, HARDHAT = 104, BRUTE = 121 };
enum : int { MARA = 10000, GUS = 10001, WREN = 10002, LIN = 10003 };
}  // namespace Who

/// The town layer alone, with the real tables and art, on a model that is filled by hand. There is no server, so
/// whole battles take a moment and repeat exactly.
class Field : public UiTest {
public:
    static constexpr int PLAYER = 7, ENEMY = 8;
    static constexpr int EMPTY_FIELD_SIDE = 40;  // cells: more than a real battlefield, to stand out of sight

    Field();
    ~Field() override;
    void TestBody() override {}

    // Before opening
    /// A survivor at full health, who also goes into the next battle. Returns the record of the battle.
    RoleData& haveRole(int def, int level = 1);
    uint32_t haveBuilding(int type, int x, int y);

    /// Each replaces the layer with a loaded and started one.
    void open(int mode);
    void openBattleFor(int townId);
    /// A battlefield on which nobody stands and whose battle never ends.
    void openEmptyField();
    void close();

    /// A unit of a battle, with its bar.
    Animal* spawn(int def, engine::Vec2 cell, int owner = PLAYER);
    /// The world point of a unit's chest.
    engine::Vec2 pointOn(const Animal& unit) const;

    GameData& data = *GameData::getInstance();
    GameLayer* layer = nullptr;

private:
    uint32_t m_lastId = 0;
};
