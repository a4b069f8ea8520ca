/*
 * Drives the battle side of the game data with calls and server replies, then compares the
 * messages sent, the events raised and the stored state. Reading sent() or events() also empties
 * the queue, so an expectation covers just what happened since the previous read. Time comes from
 * a clock that is moved by hand.
 */
#include <set>

#include "engine/io/Settings.h"
#include "tests/Net/ProtocolTest.h"

using testing::ElementsAre;
using testing::FieldsAre;
using testing::Pair;
using BattlesTest = ProtocolTest;

TEST_F(BattlesTest, TheEndIsReportedByTheKindOfBattle) {
    // A raid on a visited town reports the town and the raw outcome, -1 included. The other kinds
    // report a battle id and turn -1 into 0. Ids above 2110000000 go out under 0x4262 with that
    // base taken off, so 2110000003 becomes 3, while the base itself still counts as an ordinary
    // battle.
    const struct {
        int visitedTown;
        bool raid;
        int battleId;
        int outcome;
        Message expected;
    } cases[] = {
        {42, true, 0, -1, Message(0x3d0a, 42, i8(-1))},
        {0, true, 7, 1, Message(0x4234, 7, i8(1))},
        {42, false, 7, -1, Message(0x4234, 7, i8(0))},
        {0, false, 2110000003, 1, Message(0x4262, 3, i8(1))},
        {0, false, 2110000003, -1, Message(0x4262, 3, i8(0))},
        {0, false, 2110000000, 0, Message(0x4234, 2110000000, i8(0))},
    };
    for (const auto& battle : cases) {
        data.m_visitTown.m_townId = battle.visitedTown;
        data.m_visitTown.m_isPVP = battle.raid;
        data.m_battleId = battle.battleId;
        data.battleOver(battle.outcome);
        EXPECT_EQ(sent(), Messages{battle.expected});
    }
}

TEST_F(BattlesTest, AResultReplacesTheLastOneWhole) {
    for (const int code : {0x4235, 0x3d0b}) {
        reply(code, 7, i8(1), 10, 20, 30, 40, -5, 6);
        EXPECT_THAT(data.m_battleResult, ElementsAre(1, 10, 20, 30, 40, -5, 6));
        // The shorter answer leaves out five values, which must read as 0 and not keep 20 to 6
        // from before.
        reply(code, 7, i8(-1), 11);
        EXPECT_THAT(data.m_battleResult, ElementsAre(-1, 11, 0, 0, 0, 0, 0));
        EXPECT_EQ(events(), (Events{{EVT_BATTLE_RESULT, 1}, {EVT_BATTLE_RESULT, -1}}));
    }
}

TEST_F(BattlesTest, DropsAndRewardsReplaceTheCount) {
    // The position is cut towards zero for the event: 10.9 gives 10 and -4.9 gives -4.
    data.dropItem(2001, 3, 10.9f, -4.9f);
    data.dropItem(2001, 2, 0, 0);
    EXPECT_THAT(data.m_dropItems, ElementsAre(Pair(2001, FieldsAre(2001, 2))));
    reply(0x4265, 2001, 5);
    EXPECT_THAT(data.m_dropItems, ElementsAre(Pair(2001, FieldsAre(2001, 5))));
    EXPECT_EQ(events(),
              (Events{{EVT_DROP_ITEM, 2001, 3, 10, -4}, {EVT_DROP_ITEM, 2001, 2}, {EVT_WIN_REWARD_ITEM, 2001, 5}}));
}

TEST_F(BattlesTest, OnlyTheOwnFallenAreReportedAndTheServerSaysWhoIsLost) {
    RoleData& role = *(data.m_roles[5] = std::make_unique<RoleData>());
    role.m_def = 100;
    role.m_level = 3;
    role.m_name = "Ada";
    // No role 6 exists here, so this call neither sends nor records anything.
    data.roleDeath(6);
    data.roleDeath(5);
    // The record copies the role's values, so it can outlive the role. Its last field turns true
    // once the server confirms the loss, and by then the role itself is gone.
    EXPECT_THAT(data.m_deadRoles, ElementsAre(Pair(5, FieldsAre(5, 100, 3, "Ada", false))));
    EXPECT_EQ(sent(), Messages{Message(0x422e, 5)});
    EXPECT_EQ(events(), (Events{{EVT_ROLE_DEATH, 5}}));

    reply(0x422f, 6, 0);
    reply(0x422f, 5, 0);
    EXPECT_THAT(data.m_deadRoles, ElementsAre(Pair(5, FieldsAre(5, 100, 3, "Ada", true))));
    EXPECT_FALSE(data.getRole(5));
}

TEST_F(BattlesTest, ADungeonAttackNeedsAKnownStage) {
    cfg.m_fubenList.push_back({.id = 3, .mapId = 9});
    // Stage 4 has no row, so even a result of 1 starts no battle and raises no event.
    reply(0x4261, 4, i8(1));
    EXPECT_EQ(data.m_battleId, -1);
    reply(0x4261, 3, i8(-2));
    EXPECT_EQ(sent(), Messages{});
    reply(0x4261, 3, i8(1));
    EXPECT_EQ(sent(), Messages{Message(0x3c10)});
    EXPECT_EQ(events(), (Events{{EVT_FUBEN_ATTACK_RESULT, 3, -2}, {EVT_FUBEN_ATTACK_RESULT, 3, 1}}));
    // The battle id is the dungeon base plus the stage: 2110000000 + 3.
    EXPECT_EQ(data.m_battleId, 2110000003);
    EXPECT_EQ(data.m_battleType, 3);
    EXPECT_EQ(data.m_battleStation.m_stationId, 2110000003);
    EXPECT_EQ(data.m_battleStation.m_mapId, 9);
}

TEST_F(BattlesTest, DungeonProgressIsAskedOnceAMinuteOrAfterAnAttack) {
    const auto asks = [&] {
        data.loadFubenData();
        return sent() == Messages{Message(0x4266, 0)};
    };
    EXPECT_TRUE(asks());
    // Exactly 60 seconds is still too soon; the 61st lets the request out.
    clock.advance(60);
    EXPECT_FALSE(asks());
    clock.advance(1);
    EXPECT_TRUE(asks());
    // An attack answer lifts the wait at once, even with a result of -1.
    reply(0x4261, 4, i8(-1));
    EXPECT_TRUE(asks());

    reply(0x4267, 3, 100);
    reply(0x4267, 3, NOW);
    EXPECT_EQ(events().back(), (Event{EVT_FUBEN_PROGRESS, 3, NOW}));
    EXPECT_THAT(data.getFubenData(3), testing::Pointee(FieldsAre(3, NOW)));
    EXPECT_FALSE(data.getFubenData(4));
}

TEST_F(BattlesTest, TheRadarDecidesWhichMonstersAttack) {
    data.m_station.m_mapId = 1;
    cfg.m_zombieGenPos[1] = {{10.7f, 20.2f}};
    // With no monster table filled in yet, monster 101 of level 1 is the fallback, and the spawn
    // point 10.7, 20.2 is cut to 10, 20.
    EXPECT_THAT(data.getRandAttackTownMonData(), FieldsAre(0, 101, 1, 10, 20));

    cfg.m_monGens[1] = {{.roleId = 201, .level = 2}, {.roleId = 202, .level = 3}};
    // An empty table must be survived by the draw.
    cfg.m_monGens[2] = {};
    cfg.m_monGens[3] = {{.roleId = 203, .level = 4}};
    // This table lies above the radar's level 3, so monster 204 must not turn up.
    cfg.m_monGens[4] = {{.roleId = 204, .level = 5}};
    buildingRow(BuildingType::Radar, 3);
    data.onBuildingData(1, BuildingType::Radar, 3, 0, 0, -1, NOW, 0, 0, 0, 0);
    // The set drops repeats and sorts the pairs, which gives the random draws a fixed order to
    // compare.
    std::set<std::pair<int, int>> drawn;
    for (int i = 0; i < 500; ++i) {
        const auto monster = data.getRandAttackTownMonData();
        drawn.emplace(monster.kind, monster.level);
    }
    EXPECT_THAT(drawn, ElementsAre(Pair(101, 1), Pair(201, 2), Pair(202, 3), Pair(203, 4)));
}

TEST_F(BattlesTest, TheAdCountSurvivesARestartButNotMidnight) {
    constexpr int MIDNIGHT = 20000 * 86400;
    GameData::setServerTime(MIDNIGHT - 1);
    data.onBattleShowAd();
    data.onBattleShowAd();
    // Clearing the field imitates a restart: the 2 below can then come only from the settings.
    data.m_battleShowAdCount = 0;
    data.start();
    EXPECT_EQ(data.getBattleShowAdCount(), 2);

    clock.advance(1);
    EXPECT_EQ(data.getBattleShowAdCount(), 0);
    data.onBattleShowAd();
    // The stored number is the day's midnight plus the count, so one integer tells both the day
    // and how many ads were shown.
    EXPECT_EQ(engine::settings().getInt("battleShowAdCount"), MIDNIGHT + 1);
}
