/*
 * Checks the game data's general upkeep: server time, own ids, the return from a pause, the stored
 * server choice and the work done once a second. The clock moves only when told to, so limits can
 * be tested to the second.
 */
#include "engine/core/Scheduler.h"
#include "engine/io/Settings.h"
#include "tests/Net/ProtocolTest.h"

namespace {

using GameDataTest = ProtocolTest;

TEST_F(GameDataTest, ServerTimeRunsOnFromTheLastOneReceived) {
    clock.advance(0.75);
    EXPECT_EQ(GameData::getTimeSecondNow(), NOW);
    EXPECT_EQ(GameData::getTimeMilliSecondNow(), 1'700'000'000'750);
    // A new server time also drops the 0.75 seconds already run up, so a further 0.75 still reads
    // 1000.
    GameData::setServerTime(1000);
    clock.advance(0.75);
    EXPECT_EQ(GameData::getTimeSecondNow(), 1000);
    clock.advance(0.25);
    EXPECT_EQ(GameData::getTimeSecondNow(), 1001);
    // Day, hour and minute depend on the machine's time zone, so the pattern leaves them open.
    EXPECT_THAT(GameData::tick2TimeString(NOW), testing::MatchesRegex("2023-11-1[45] ..:..:20"));
}

TEST_F(GameDataTest, OwnIdsStayAboveTheServers) {
    data.updateMaxID(9000);
    data.updateMaxID(0x80000001);  // below 0 as a signed number
    // The counter begins at 10000: 9000 is too low to raise it, and the number with the top bit
    // set must be ignored.
    EXPECT_EQ(data.getNewUUID(), 10001);
    data.updateMaxID(20000);
    EXPECT_EQ(data.getNewUUID(), 20001);
}

TEST_F(GameDataTest, MoreThanThreeMinutesAwayRestartsTheGame) {
    EXPECT_TRUE(data.onResume());
    data.onPause();
    clock.advance(180);
    EXPECT_TRUE(data.onResume());
    // The pause ended with the resume before, so these 500 seconds do not count as time away.
    clock.advance(500);
    EXPECT_TRUE(data.onResume());
    EXPECT_EQ(events(), Events{});
    data.onPause();
    clock.advance(181);
    EXPECT_FALSE(data.onResume());
    EXPECT_EQ(events(), Events{{EVT_SCENE_RESTART}});
}

TEST_F(GameDataTest, TheChosenServerIsStored) {
    data.m_gameServerIndex = 3;
    data.saveGameServer();
    EXPECT_EQ(engine::settings().getInt("gameServer_index"), 3);
    data.m_gameServerIndex = 0;
    EXPECT_EQ(data.loadGemeServer(), 3);
    EXPECT_EQ(data.m_gameServerIndex, 3);
}

TEST_F(GameDataTest, OnceStartedItWorksOnceASecondUntilItIsFreed) {
    engine::settings().setInt("showadbtn_lasttime", 11);
    engine::settings().setInt("battleShowAdCount", 12);
    // With no stored time the friend data is due at once, and the next time is set an hour ahead.
    engine::settings().remove("frienddatatime");
    data.start();
    EXPECT_EQ(data.m_adBtnShowTime, 11);
    EXPECT_EQ(data.m_battleShowAdCount, 12);
    EXPECT_EQ(data.m_friends.at(-1).chrId, -1);
    EXPECT_TRUE(data.m_friends.contains(0));

    // The clock and the scheduler are separate, so both must be moved by the same amount.
    const auto after = [&](float seconds) {
        clock.advance(seconds);
        engine::scheduler().step(seconds);
        return sent();
    };
    EXPECT_EQ(after(0), (Messages{Message(0x4011), Message(0x4242), Message(0x4131, 2)}));
    EXPECT_EQ(engine::settings().getInt("frienddatatime"), NOW + 3600);

    data.m_stdDataDirty = true;
    after(0.5);
    EXPECT_TRUE(data.m_stdDataDirty);
    after(0.5);
    EXPECT_FALSE(data.m_stdDataDirty);
    EXPECT_EQ(events().back(), Event{EVT_PLAYER_INFO_CHANGED});

    // Sixty seconds after the start is still too soon; the 61st sends the request again.
    EXPECT_EQ(after(59), Messages{});
    EXPECT_EQ(after(1), Messages{Message(0x4242)});
    // A scheduled call left behind would reach a freed object in the step below.
    GameData::freeInstance();
    EXPECT_EQ(after(4000), Messages{});
}

}  // namespace
