/*
 * Plays the server against the client's data model and checks the ranking list, the merchant's
 * stock and the daily recharge pack. A reply goes in, and the outcome is read from the model's
 * fields, from the requests it sends and from the events it raises. Reading sent() or events()
 * also empties them, so a bare events() call drops earlier events before the step under test.
 */
#include "tests/Net/ProtocolTest.h"

using testing::ElementsAre;
using testing::FieldsAre;
using RankingTest = ProtocolTest;
using ShopTest = ProtocolTest;

TEST_F(RankingTest, APageAskedAgainAddsOnlyNewPlayersEvenWhenScoresTie) {
    data.loadHeartRankingList(true);
    // With thirteen players held the next request is for page 1, and its answer can repeat players
    // that are already listed.
    for (int id = 1; id <= 13; ++id) reply(0x4118, id, "P", 50);
    data.loadHeartRankingList(false);
    EXPECT_EQ(sent(), (Messages{Message(0x4117, 0), Message(0x4117, 1)}));
    events();

    // Five replies raise a single change event. Ids 11 to 13 are known, and id 14 arrives with 51,
    // above the last held score of 50, so only id 15 joins: 13 + 1 = 14 entries.
    for (int id = 11; id <= 13; ++id) reply(0x4118, id, "P", 50);
    reply(0x4118, 14, "Risen", 51);
    reply(0x4118, 15, "Ada", 49);
    EXPECT_EQ(events(), (Events{{EVT_RANKING_LIST_CHANGED}}));
    ASSERT_EQ(data.m_rankingList.size(), 14u);
    EXPECT_THAT(data.m_rankingList.back(), FieldsAre(15, "Ada", 49));

    data.loadHeartRankingList(true);
    EXPECT_EQ(sent(), Messages{Message(0x4117, 0)});
    EXPECT_TRUE(data.m_rankingList.empty());
}

TEST_F(RankingTest, TheOwnPlaceComesWithASignedReward) {
    reply(0x4120, 300, i8(-1));
    EXPECT_EQ(data.m_heartRank, 300);
    EXPECT_EQ(data.m_heartRankReward, -1);
    EXPECT_EQ(events(), (Events{{EVT_RANKING_SELF_LOADED}}));
}

TEST_F(ShopTest, TheStockIsAskedForAtStartThenEveryMinuteOrWhenTheServerSays) {
    const Message request(0x4242);
    EXPECT_TRUE(updateSends(request, 0));
    EXPECT_FALSE(updateSends(request, 60));
    EXPECT_TRUE(updateSends(request, 1));
    // The clock stands at NOW + 61 here. Another 500 seconds reach the announced NOW + 561
    // exactly, which is still too early; one second more sends the request.
    reply(0x4132, 4, NOW + 561);
    EXPECT_FALSE(updateSends(request, 500));
    EXPECT_TRUE(updateSends(request, 1));
}

TEST_F(ShopTest, ARenewalReplacesTheStockAndPurchasesUseItUp) {
    reply(0x4243, 2000, i16(1));
    events();
    // Parameter 4 empties the stock, so item 2000 can no longer be found afterwards.
    reply(0x4132, 4, NOW);
    reply(0x4243, 2001, i16(300));
    reply(0x4243, 2001, i16(4));
    EXPECT_FALSE(data.shopSellItem(2000));
    EXPECT_EQ(events(), (Events{{EVT_SHOP_REFRESHED},
                                {EVT_PARAM_LOADED, 4, NOW},
                                {EVT_SHOP_ITEM_CHANGED, 2001, 300},
                                {EVT_SHOP_ITEM_CHANGED, 2001, 4}}));

    // A refused purchase takes nothing. Granted ones come off the first entry for 2001: 300 - 100
    // = 200, then 250 out of 200 stops at 0 and drops that entry. The second entry, with 4, stays.
    reply(0x4113, -1, 2001, 100);
    reply(0x4113, 1, 2001, 100);
    reply(0x4113, 1, 2001, 250);
    EXPECT_EQ(events(), (Events{{EVT_BUY_ITEM_RESULT, -1},
                                {EVT_SHOP_ITEM_CHANGED, 2001, 200},
                                {EVT_BUY_ITEM_RESULT, 1},
                                {EVT_SHOP_ITEM_CHANGED, 2001, 0},
                                {EVT_BUY_ITEM_RESULT, 1}}));
    EXPECT_THAT(data.m_shopSellItems, ElementsAre(FieldsAre(2001, 4)));
}

TEST_F(ShopTest, TheRechargePackIsForVipsOnceADay) {
    EXPECT_FALSE(data.canBuyRechargePackTime());
    EXPECT_EQ(sent(), Messages{});

    data.m_stdData.m_vipPoint = 1;
    // Both calls find the time unknown, yet a single request goes out. Until the answer comes the
    // time reads -2, which does not allow buying.
    EXPECT_FALSE(data.canBuyRechargePackTime());
    EXPECT_EQ(data.getRechargePackTime(), -2);
    EXPECT_EQ(sent(), Messages{Message(0x4131, 3)});

    reply(0x4132, 3, 0);
    EXPECT_EQ(events(), (Events{{EVT_RECHARGE_PACK_LOADED}, {EVT_PARAM_LOADED, 3, 0}}));
    EXPECT_EQ(data.getRechargePackTime(), 1);
    EXPECT_TRUE(data.canBuyRechargePackTime());
    reply(0x4132, 3, NOW);
    EXPECT_FALSE(data.canBuyRechargePackTime());
    clock.advance(86400);
    EXPECT_TRUE(data.canBuyRechargePackTime());
}
