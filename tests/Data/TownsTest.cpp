/*
 * Follows the towns from the first paged load, through exploring and taxes, to an attack. Replies
 * fill the town map by id, and later answers read or replace those records. An attack also resets
 * the battle state, whatever the server answers.
 */
#include "tests/Net/ProtocolTest.h"

using testing::FieldsAre;
using TownsTest = ProtocolTest;

TEST_F(TownsTest, AreLoadedPageByPageUntilAnEmptyOne) {
    reply(0x3c08, i16(0));  // the survivors are complete
    EXPECT_EQ(sent(), Messages{Message(0x3c09, i16(0), i16(10))});
    for (int id = 1; id <= 10; ++id) reply(0x3c0a, id, i8(1), i16(3), 0, 0);
    events();

    // The count tells how many towns the page held. Ten move the offset from 0 to 10 and ask
    // again; 0 ends the loading.
    reply(0x3c0b, i16(10));
    EXPECT_EQ(sent(), Messages{Message(0x3c09, i16(10), i16(10))});
    EXPECT_EQ(events(), Events{});

    reply(0x3c0b, i16(0));
    EXPECT_EQ(sent(), Messages{});
    EXPECT_EQ(events(), (Events{{EVT_INITIAL_DATA_LOADED}}));
    EXPECT_EQ(data.m_towns.size(), 10u);
}

TEST_F(TownsTest, AnExploredTownIsFilledInByItsMessage) {
    reply(0x4233, 7, i8(-1));
    EXPECT_TRUE(data.m_towns.empty());
    reply(0x4233, 7, i8(1));
    // A granted exploration leaves a bare record whose own id is still 0, until the town's message
    // overwrites it.
    EXPECT_THAT(data.m_towns.at(7), FieldsAre(0, 1, 0, 0, 0, 0));
    reply(0x3c0a, 7, i8(2), i16(300), 44, 55);
    EXPECT_THAT(data.m_towns.at(7), FieldsAre(7, 2, 0, 300, 44, 55));
    EXPECT_EQ(events(),
              (Events{{EVT_EXPLORE_TOWN_RESULT, 7, -1}, {EVT_EXPLORE_TOWN_RESULT, 7, 1}, {EVT_TOWN_DATA, 7}}));
}

TEST_F(TownsTest, OnlyGuardedTownsPayTax) {
    reply(0x424f, 9, 20, 350);
    EXPECT_EQ(events(), (Events{{EVT_WORLDMAP_LOADED}}));
    EXPECT_EQ(data.m_worldMapValue0, 9);
    EXPECT_EQ(data.m_worldMapValue2, 350);

    reply(0x3c0a, 1, i8(2), i16(3), 0, 77);
    // Town 1 pays 3 * 20 = 60 and town 2 adds 0. Town 3, whose last value is 0, would have added
    // 100.
    reply(0x3c0a, 2, i8(2), i16(0), 0, 78);
    reply(0x3c0a, 3, i8(2), i16(5), 0, 0);
    int tax = -1;
    EXPECT_EQ(data.getExpectTax(tax), 2);
    EXPECT_EQ(tax, 60);

    // Three times INT32_MAX does not fit an int, so the sum must stop at the limit instead of
    // wrapping.
    reply(0x424f, 0, INT32_MAX, 0);
    data.getExpectTax(tax);
    EXPECT_EQ(tax, INT32_MAX);
}

TEST_F(TownsTest, AnAttackPreparesTheBattleAndOnlyAnAcceptedOneLoadsTheFighters) {
    for (const i8 result : {-1, 1}) {
        // Leftovers are planted in each round, so the checks below show that a refused attack
        // clears them as well.
        data.m_visitTown.m_townId = 42;
        data.m_battleType = 3;
        data.m_dropItems[2001] = {2001, 1};
        data.m_deadRoles[5] = {};

        reply(0x4231, 7, result);
        EXPECT_EQ(events(), (Events{{EVT_ATTACK_TOWN_RESULT, 7, result}}));
        EXPECT_EQ(sent(), result == 1 ? Messages{Message(0x3c10)} : Messages{});
        EXPECT_EQ(data.m_visitTown.m_townId, 0u);
        EXPECT_EQ(data.m_battleId, 7);
        EXPECT_EQ(data.m_battleType, 0);
        // The station's id is 2100000000 plus the attacked town's 7.
        EXPECT_EQ(data.m_battleStation.m_stationId, 2100000007);
        EXPECT_EQ(data.m_battleStation.m_mapId, 2);
        EXPECT_TRUE(data.m_dropItems.empty() && data.m_deadRoles.empty());
    }
}
