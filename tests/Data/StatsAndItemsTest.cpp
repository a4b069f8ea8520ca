/*
 * Checks the numbers the model derives from server totals and from table rows: resources,
 * happiness, level, population, prices and the item bag. The server sends new totals, not
 * differences, so the model compares each with what it held in order to announce the change. Tests
 * first write the table rows they need, then feed in buildings, people or replies, and where
 * derived values matter they call initStdData before reading them.
 */
#include "tests/Net/ProtocolTest.h"

namespace {

using StatsTest = ProtocolTest;
using ItemsTest = ProtocolTest;

// Closes the expected list wherever a change makes the model work out the player's values again.
const Event RECOMPUTED{EVT_PLAYER_INFO_CHANGED};

TEST_F(StatsTest, AResourceTotalReplacesTheStockAndAnnouncesTheDifference) {
    // The caps differ from each other, so a mix-up between wood, stone and steel would show in the
    // expected events.
    _BuildInfo& store = buildingRow(8, 1);
    store.woodCap = 400;
    store.stoneCap = 410;
    store.steelCap = 420;
    data.onBuildingData(7, 8, 1, 0, 0, -1, NOW, 0, 0, 0, 0);
    data.initStdData();
    PlayerStdData& p = data.m_stdData;
    // Each row refers to the live field, so the loop can set it to 30 and read it back. What is
    // stored may differ from what was sent: -5 gold becomes 0 and 150 happiness becomes 100, while
    // the last kind has a cap of 0 and still keeps its 80.
    const struct {
        int kind;
        int& stat;
        int value, stored, cap;
    } cases[] = {
        {1, p.m_gold, -5, 0, 2100000000},  {2, p.m_wood, 399, 399, 400},        {3, p.m_stone, 50, 50, 410},
        {4, p.m_steel, 60, 60, 420},       {5, p.m_gameGold, 9, 9, 2100000000}, {6, p.m_heart, 70, 70, 2100000000},
        {7, p.m_happiness, 150, 100, 100}, {8, p.m_vipPoint, 80, 80, 0},
    };
    for (const auto& c : cases) {
        c.stat = 30;
        events();
        reply(0x4101, i8(c.kind), c.value, i16(3), 7);
        EXPECT_EQ(c.stat, c.stored);
        // The events carry the total as it was sent, not as stored. For gold that means a
        // difference of -5 - 30 = -35 and a value of -5, although the field ends at 0.
        EXPECT_EQ(events(), (Events{{EVT_RES_DELTA, c.kind, c.value - 30, 3, 7},
                                    {EVT_RES_VALUE, c.kind, c.value, c.cap, 30},
                                    RECOMPUTED}));
    }

    // Wood counts as full on reaching its cap of 400; the 399 in the table above was not enough.
    // The change of state is announced before the difference and the value.
    reply(0x4101, i8(2), 400);
    EXPECT_EQ(events().front(), (Event{EVT_RES_FULL_CHANGED, 2, 1}));
    reply(0x4101, i8(2), 10);
    EXPECT_EQ(events().front(), (Event{EVT_RES_FULL_CHANGED, 2, 0}));
    // An unknown kind has no field to compare with, so the whole 10 is reported as the difference.
    reply(0x4101, i8(-9), 10);
    EXPECT_EQ(events(), (Events{{EVT_RES_DELTA, -9, 10}, {EVT_RES_VALUE, -9, 10}, RECOMPUTED}));
}

TEST_F(StatsTest, FallingHappinessCallsTheHelper) {
    // The low warning belongs to crossing the line, not to being below it: 51 to 50 raises it, 50
    // to 30 does not, and 90 to 51 stays above. Any of these falls brings talk 21, and a rise is
    // silent.
    const std::tuple<int, int, Events> cases[] = {
        {51, 50, {{EVT_HELP_TALK, 21}, {EVT_HAPPINESS_LOW}, {EVT_HELP_TALK, 22}}},
        {50, 30, {{EVT_HELP_TALK, 21}}},
        {90, 51, {{EVT_HELP_TALK, 21}}},
        {30, 80, {}},
    };
    for (const auto& [from, to, expected] : cases) {
        data.m_stdData.m_happiness = from;
        data.setHappiness(to);
        EXPECT_EQ(events(), expected) << from << " to " << to;
    }
}

TEST_F(StatsTest, OnlyANewLevelRecomputes) {
    data.initStdData();
    events();
    reply(0x4213, 2, 15);
    EXPECT_EQ(events(), (Events{{EVT_EXP_CHANGED, 15}, {EVT_LEVEL_CHANGED, 2}, RECOMPUTED}));
    // The level is unchanged, so nothing is recomputed, and the negative experience is announced
    // as 0.
    reply(0x4213, 2, -4);
    EXPECT_EQ(events(), (Events{{EVT_EXP_CHANGED, 0}}));
}

TEST_F(StatsTest, ThePopulationCountsFinishedHousesAndNeitherHeroesNorDogs) {
    buildingRow(1, 1).population = 4;
    // Five houses of 4 places, one in each state, give a maximum of 12, so three of these states
    // count as finished.
    for (const int state : {0, 1, 2, 5, -1}) data.onBuildingData(100 + state, 1, 1, 0, 0, state, NOW, 0, 0, 0, 0);
    roleRow(1, 1).attack = 7;
    roleRow(2, 1) = {.id = 2, .level = 1, .roleClass = 1, .attack = 50};
    roleRow(3, 1) = {.id = 3, .level = 1, .roleClass = 100, .attack = 50};
    roleRow(4, 1) = {.id = 4, .level = 1, .roleClass = 100, .isHero = 1};
    uint32_t id = 0;
    // The two people of row 1 and the one of row 2 make up the count of 3. Only row 1 adds to the
    // farmers' increase, 2 * 7 = 14; the attack of 50 in rows 2 and 3 must not slip in.
    for (const int def : {1, 1, 2, 3, 4}) data.onRoleData({.id = ++id, .def = def, .level = 1});
    data.initStdData();
    EXPECT_EQ(data.getHumCountMax(), 12);
    EXPECT_EQ(data.getHumCount(), 3);
    EXPECT_EQ(data.getFarmerInc(), 14);
    EXPECT_TRUE(data.m_woodFull && data.m_stoneFull && data.m_steelFull) << "there is no storehouse";
}

TEST_F(StatsTest, ALevelsDiamondPriceCoversWhatIsShort) {
    _BuildInfo& row = buildingRow(1, 2);
    row.gameGold = 20;
    row.wood = 450;
    // With 450 in stock the row's own 20 is the whole price. One short at a rate of 100 adds 4,
    // which is 450 / 100 rounded down, and at 1000 it still adds 1. A rate of 0 or below also adds
    // 1 instead of being divided by.
    const std::array<int, 3> cases[] = {{450, 100, 20}, {449, 100, 24}, {449, 1000, 21}, {0, 0, 21}, {0, -1, 21}};
    for (const auto& [stock, rate, price] : cases) {
        data.setWood(stock);
        GameCfg::gamegold2woodval = rate;
        EXPECT_EQ(data.getBuildingNeedGameGold(1, 2), price) << stock << " at " << rate;
    }
    // Level 3 has no row, and the answer is a price far out of reach instead of 0.
    EXPECT_EQ(data.getBuildingNeedGameGold(1, 3), 999999999);
}

TEST_F(ItemsTest, ATotalMakesChangesAndRemovesTheRecord) {
    itemRow(3001) = {3001, "S_VEST", 2, 3, true, 4, 5, 6, 7, 8, "S_VEST_DESC"};
    reply(0x3c01, 3001, 5, i16(3), 7);
    EXPECT_THAT(data.getItem(3001),
                testing::Pointee(testing::FieldsAre(5, 3001, "S_VEST", 2, 3, true, 4, 5, 6, 7, 8, "S_VEST_DESC")));
    EXPECT_EQ(events(), (Events{{EVT_ITEM_DELTA, 3001, 5, 3, 7}, {EVT_ITEM_VALUE, 3001, 5, 3, 7}}));

    // The reply is the new total: 2 after 5 is announced as -3.
    reply(0x3c01, 3001, 2);
    EXPECT_EQ(data.getItemCount(3001), 2);
    EXPECT_EQ(events(), (Events{{EVT_ITEM_DELTA, 3001, -3}, {EVT_ITEM_VALUE, 3001, 2}}));

    // A total of 0 deletes the record and reports a difference of 0, not -2. Item 9999 has no
    // table row, so it is neither stored nor announced.
    reply(0x3c01, 3001, 0);
    reply(0x3c01, 9999, 1);
    EXPECT_TRUE(data.m_items.empty());
    EXPECT_EQ(events(), (Events{{EVT_ITEM_DELTA, 3001, 0}, {EVT_ITEM_VALUE, 3001, 0}}));
}

TEST_F(ItemsTest, OnlyTheThreeThousandsCanBePutOn) {
    // The check runs before each item is added, so 2999 and 4000 are both shown not to count
    // before 3999, the last id that does, goes in.
    for (const int id : {2999, 4000, 3999}) {
        EXPECT_FALSE(data.haveCanUseItem());
        itemRow(id);
        reply(0x3c01, id, 1);
    }
    EXPECT_TRUE(data.haveCanUseItem());
}

TEST_F(ItemsTest, APurchaseComesOutOfTheMerchantsStock) {
    data.m_shopSellItems = {{4001, 3}, {4002, 1}};
    // The rows build on each other and must keep their order: 3 - 1 leaves 2, then 5 out of 2
    // stops at 0 and removes the entry, so the last purchase has no stock to change and raises
    // only its result.
    const std::pair<Message, Events> cases[] = {
        {Message(0x4113, -1, 4001, 1), {{EVT_BUY_ITEM_RESULT, -1}}},
        {Message(0x4113, 1, 4001, 1), {{EVT_SHOP_ITEM_CHANGED, 4001, 2}, {EVT_BUY_ITEM_RESULT, 1}}},
        {Message(0x4113, 1, 4001, 5), {{EVT_SHOP_ITEM_CHANGED, 4001, 0}, {EVT_BUY_ITEM_RESULT, 1}}},
        {Message(0x4113, 1, 4001, 1), {{EVT_BUY_ITEM_RESULT, 1}}},
    };
    for (const auto& [message, expected] : cases) {
        reply(message);
        EXPECT_EQ(events(), expected) << message;
    }
    EXPECT_THAT(data.m_shopSellItems, testing::ElementsAre(testing::FieldsAre(4002, 1)));
}

}  // namespace
