/*
 * Checks what the player is given: tasks, achievements, lucky draws, boxes and rewards for ads.
 * Most steps send a server reply and then compare the events and stored values, and others move
 * the clock to find the exact second at which a request may be repeated.
 */
#include <set>

#include "tests/Net/ProtocolTest.h"

using testing::ElementsAre;
using testing::FieldsAre;
using RewardsTest = ProtocolTest;

TEST_F(RewardsTest, TheTaskIsAskedForOnceAndTheNextFiveMinutesAfterItsAcceptance) {
    const Message request(0x4131, 2);
    EXPECT_TRUE(updateSends(request, 0));
    EXPECT_FALSE(updateSends(request, 10));
    reply(0x4132, 2, 17);
    // A refused acceptance keeps task 17, so it can still be accepted below.
    reply(0x4237, 17, i8(-1));
    data.acceptTask();
    EXPECT_EQ(sent(), Messages{Message(0x4236, 17)});
    reply(0x4237, 17, i8(1));
    EXPECT_EQ(events(), (Events{{EVT_TASK_LOADED},
                                {EVT_PARAM_LOADED, 2, 17},
                                {EVT_ACCEPT_TASK_RESULT, 17, -1},
                                {EVT_ACCEPT_TASK_RESULT, 17, 1}}));
    // Exactly 300 seconds after the acceptance nothing is sent; one second more brings the
    // request.
    EXPECT_FALSE(updateSends(request, 300));
    EXPECT_TRUE(updateSends(request, 1));
}

TEST_F(RewardsTest, AchievementsAreUpdatedOneByOneAndReloadedOnceAMinute) {
    data.loadAchieveData();
    Events expected;
    // A second value for 8 replaces the first in place, id 0 is ignored, and -1 removes 7.
    // Removing the unknown 99 changes nothing in the list but is still announced.
    for (const auto& [id, value] : {std::pair{7, 1}, {8, 2}, {6, 0}, {8, 3}, {0, 5}, {7, -1}, {99, -1}}) {
        reply(0x423d, id, value);
        if (id != 0) expected.push_back({EVT_ACHIEVE_CHANGED, id, value});
    }
    EXPECT_EQ(events(), expected);

    data.loadAchieveData();
    // The second load came within the minute, so it sent nothing and left the list alone. A load
    // that does go out empties the list before the answer arrives.
    EXPECT_THAT(data.m_achieves, ElementsAre(FieldsAre(8, 3), FieldsAre(6, 0)));
    clock.advance(61);
    data.loadAchieveData();
    EXPECT_TRUE(data.m_achieves.empty());
    EXPECT_EQ(sent(), (Messages{Message(0x423c, 0), Message(0x423c, 0)}));
}

TEST_F(RewardsTest, TheDrawAndAdStatesAreReplacedWhole) {
    reply(0x4247, 1, 2, 3, 4, 5, 6);
    EXPECT_THAT((std::array{data.m_luckDrawValue1, data.m_luckDrawValue2, data.m_luckDrawGoldCost,
                            data.m_luckDrawValue4, data.m_luckDrawGoldRuns, data.m_luckDrawTicketItem}),
                ElementsAre(1, 2, 3, 4, 5, 6));

    // The tie holds references, and each call builds a new one, so it shows the state after the
    // latest reply.
    const auto adState = [&] {
        return std::tie(data.m_adWatchCount, data.m_adDailyLimit, data.m_adCooldown, data.m_adRewardKind,
                        data.m_adRewardCount);
    };
    // Kinds and counts arrive in pairs, 1 with 100, 5 with 2 and 3001 with 3, and are stored in
    // two separate arrays.
    reply(0x4249, 4, i16(20), i16(300), 1, 100, 5, 2, 3001, 3);
    EXPECT_THAT(adState(), FieldsAre(4, 20, 300, ElementsAre(1, 5, 3001), ElementsAre(100, 2, 3)));
    reply(0x4249, 5);
    EXPECT_THAT(adState(), FieldsAre(5, 0, 0, ElementsAre(0, 0, 0), ElementsAre(0, 0, 0)));
    EXPECT_EQ(events(), (Events{{EVT_LUCKDRAW_PASSERBY_LOADED}, {EVT_AD_STATE_LOADED}, {EVT_AD_STATE_LOADED}}));
}

TEST_F(RewardsTest, AnOpeningIsCreditedToTheBoxThatWasAsked) {
    data.newBox(20000, 1, 30, 40);
    // The id is already taken, so the first box stays as it was.
    data.newBox(20000, 2, 0, 0);
    EXPECT_THAT(data.m_boxes, ElementsAre(FieldsAre(20000, 1, 30, 40)));
    EXPECT_EQ(data.getNewUUID(), 20001);

    data.openBox(20000);
    // The request names no box, so the game must remember which one was asked. A refusal keeps
    // that memory, and a success uses it up, which is why the last answer is credited to box 0.
    EXPECT_EQ(sent(), Messages{Message(0x4031)});
    reply(0x4032, -1, 0);
    reply(0x4032, 1, 50);
    reply(0x4032, 1, 8);
    EXPECT_EQ(events(),
              (Events{{EVT_BOX_CHANGED, 20000, 1}, {EVT_BOX_CHANGED, 20000, -1, 50}, {EVT_BOX_CHANGED, 0, -1, 8}}));
}

TEST_F(RewardsTest, AnAdDrawsAmongTheItemsMarkedForIt) {
    // This item carries no ad mark, so there is nothing to draw and no event.
    itemRow(2001);
    data.onADVideoReward();
    data.getADReward();
    EXPECT_EQ(events(), Events{});

    itemRow(2002).adFlag = 1;
    itemRow(2003).adFlag = 2;
    std::set<int> drawn;
    for (int i = 0; i < 100; ++i) {
        data.onADVideoReward();
        data.getADReward();
        const int item = data.m_adRewardItem;
        ASSERT_EQ(events(), (Events{{EVT_AD_REWARD_ITEM, item, 1}, {EVT_AD_REWARD_READY, item, 1, 1}}));
        drawn.insert(item);
    }
    EXPECT_THAT(drawn, ElementsAre(2002, 2003));

    // Starting another video leaves nothing to collect until it has been rewarded.
    data.playADVideo();
    data.getADReward();
    EXPECT_EQ(events(), Events{});
}
