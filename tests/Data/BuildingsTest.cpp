/*
 * Follows buildings from the server's record through construction, upgrading, growing, harvesting,
 * moving and removal, and checks the rules for what may be built. The fixture fills in the rows,
 * adds buildings by the same reply the server uses, and can run the town second by second. Events
 * and sent messages are emptied when read, so leftovers have to be discarded before an expectation
 * about a later step.
 */
#include "tests/Net/ProtocolTest.h"

namespace {

using testing::ElementsAre;

constexpr int UID = 7;

class BuildingsTest : public ProtocolTest {
public:
    BuildingsTest() {
        // Level 1 takes 10 seconds and level 2 takes 30. Level 3 has no row on purpose: several
        // tests use it as the level that must be refused.
        for (const int type : {0, 1, 5, 6, 9, 300}) {
            buildingRow(type, 1).buildTime = 10;
            buildingRow(type, 2).buildTime = 30;
        }
        cfg.m_seedInfos[12] = {.id = 12, .artId = 4, .growTime = 90, .seedItem = 2012, .product = 2112, .yield = 6};
        data.initStdData();
    }

    // The key is type times 1000 plus level, so type 9 at level 1 is 9001. A missing row makes
    // at() throw instead of adding an empty one.
    _BuildInfo& row(int type, int level) { return cfg.m_buildInfos.at(type * 1000 + level); }

    // The building has level 1 and its times are NOW, even when the clock has moved on since. Its
    // arrival events are thrown away so that a test sees only those it causes itself.
    BuildData& add(int type, int state, int uid = UID, int seed = 0) {
        reply(0x3c04, uid, type, 40, 42, 1, NOW, state, seed, NOW);
        events();
        return *data.m_station.getBuildData(uid);
    }

    using Timeline = std::vector<std::pair<int, Event>>;
    /// Runs the town once a second, and notes each event with the seconds since NOW.
    Timeline run(int seconds) {
        // Calls carry on from each other: after run(99), run(2) covers seconds 100 and 101. Going
        // second by second matters, since a single jump would lose the moment at which an event
        // was raised.
        Timeline timeline;
        for (int i = 0; i < seconds; ++i) {
            clock.advance(1);
            data.m_station.run(GameData::getTimeSecondNow());
            for (const Event& event : events()) timeline.emplace_back(GameData::getTimeSecondNow() - NOW, event);
        }
        return timeline;
    }

    // The order is that of the server's record, so a reply's numbers can be compared directly. The
    // values are widened to 64 bits to fit one list with the times.
    static std::vector<int64_t> fields(const BuildData& b) {
        return {b.m_uid,   b.m_id,   b.m_x,         b.m_y,           b.m_level,      b.m_stateTime,
                b.m_state, b.m_seed, b.m_plantTime, b.m_stateValue3, b.m_stateValue4};
    }
};

TEST_F(BuildingsTest, ARecordIsTakenOnceAndOnlyWithARow) {
    events();
    reply(0x3c04, 20000, 1, 40, 42, 2, NOW, 5, 11, 12, 13, 14);
    EXPECT_EQ(events(), (Events{{EVT_BUILDING_LEVEL_CHANGED, 1, 2}, {EVT_BUILDING_DATA, 20000}}));
    EXPECT_EQ(lastSender, data.m_station.getBuildData(20000));
    // A server uid above the game's own counter pushes the counter past it.
    EXPECT_EQ(data.getNewUUID(), 20001);

    // This repeats a known uid with another type, and the next record has a level without a row.
    // Both must be dropped without an event.
    reply(0x3c04, 20000, 9, 0, 0, 1);
    reply(0x3c04, 8, 1, 0, 0, 3);
    // Emptying the pool before the checks shows that the kept building outlives it.
    engine::Ref::drainPool();
    EXPECT_EQ(events(), Events{});
    ASSERT_EQ(data.m_station.m_buildings.size(), 1u);
    EXPECT_THAT(fields(*data.m_station.getBuildData(20000)), ElementsAre(20000, 1, 40, 42, 2, NOW, 5, 11, 12, 13, 14));
}

TEST_F(BuildingsTest, ANewBuildingAsksEveryFourSecondsOnceItsTimeIsUp) {
    reply(0x4201, 1, UID, i16(40), i16(42), 1);
    EXPECT_EQ(events().back(), (Event{EVT_BUILDING_NEW, UID}));
    BuildData& house = *data.m_station.getBuildData(UID);
    EXPECT_THAT(fields(house), ElementsAre(UID, 1, 40, 42, 1, NOW, 1, 0, 0, 0, 0));
    EXPECT_EQ(house.getBuildingTime(), 10);

    std::vector<int> asked;
    for (int second = 1; second <= 19; ++second) {
        run(1);
        if (sent() == Messages{Message(0x4204, UID)}) asked.push_back(second);
    }
    // The first question goes out when the 10 seconds are up, and while no answer comes it is
    // repeated after four more: 10, 14, 18. The next would be 22, past the end of the loop.
    EXPECT_THAT(asked, ElementsAre(10, 14, 18));

    reply(0x4205, UID, 2, NOW + 10, 1);
    EXPECT_EQ(events(), (Events{{EVT_BUILDING_STATE_CHANGED, 2, 1}, {EVT_PLAYER_INFO_CHANGED}}));
    // The clock stands at second 19, so the first tick is 20. There state 2 turns into -1 locally,
    // and the second tick must not announce it again. The start time stays as the server gave it.
    EXPECT_EQ(run(2), (Timeline{{20, {EVT_BUILDING_STATE_CHANGED, -1, 2}}}));
    EXPECT_EQ(house.m_stateTime, NOW + 10);
}

TEST_F(BuildingsTest, AStateChangeAppliesTheLevelFirstAndKeepsWhatItLeavesOut) {
    row(1, 2).population = 8;
    BuildData& house = add(1, -1, UID, 12);
    house.m_resReady = true;
    clock.advance(5);
    // A time of 0 is replaced by the current server time, NOW + 5, and a seed of -1 keeps the old
    // 12. The planting time has no such exception: its 0 is stored.
    reply(0x4205, UID, 5, 0, 1, -1, 0, 3, 4);
    EXPECT_EQ(events(), (Events{{EVT_BUILDING_STATE_CHANGED, 5, -1}, {EVT_BUILDING_HARVESTED, UID}}));
    EXPECT_THAT(fields(house), ElementsAre(UID, 1, 40, 42, 1, NOW + 5, 5, 12, 0, 3, 4));
    // State 5 is timed by the row of the next level, hence level 2's 30 seconds, whereas the new
    // building above used its own level's 10.
    EXPECT_EQ(house.getBuildingTime(), 30);

    reply(0x4205, UID, 6, NOW, 2);
    EXPECT_EQ(
        events(),
        (Events{{EVT_BUILDING_LEVEL_CHANGED, 1, 2}, {EVT_BUILDING_STATE_CHANGED, 6, 5}, {EVT_PLAYER_INFO_CHANGED}}));
    EXPECT_EQ(data.getHumCountMax(), 8);

    reply(0x4205, UID, 5, NOW, 3);  // a level without a row
    EXPECT_EQ(house.getLevel(), 2);
    // The level stays 2, and as there is no row for level 3 the next step has no duration.
    EXPECT_EQ(house.getBuildingTime(), 0);
}

TEST_F(BuildingsTest, ACropGrowsInThreeStages) {
    BuildData& plot = add(300, -1, UID, 12);
    const auto stage = [](int n) { return Event{EVT_PLANT_STAGE, UID, 12, n, 4}; };
    // The 90 seconds of growth split into three stages of 30. A stage is announced on the tick
    // after its boundary, so 31, 61 and 91 and not 30, 60 and 90.
    EXPECT_EQ(run(99), (Timeline{{1, stage(1)}, {31, stage(2)}, {61, stage(3)}, {91, {EVT_BUILDING_RES_READY, UID}}}));
    EXPECT_EQ(plot.m_resCount, 6);
    EXPECT_EQ(plot.getResourceType(), 2112);

    // The answer puts the plot back to stage 0. As 100 seconds have already passed, a single tick
    // then jumps from stage 1 to stage 3 and ripens the crop, leaving out stage 2.
    reply(0x4219, UID, 1);
    EXPECT_EQ(events(), (Events{stage(0), {EVT_PLANT_RESULT, 1, UID}}));
    // Its planting time still lies a whole growth back, as for a plot that ripened while the player was away.
    EXPECT_EQ(run(2), (Timeline{{100, stage(1)}, {100, stage(3)}, {100, {EVT_BUILDING_RES_READY, UID}}}));

    reply(0x4219, UID, 100);  // cleared
    EXPECT_FALSE(plot.m_resReady);
}

TEST_F(BuildingsTest, ResearchAndProductionBecomeReadyOnce) {
    // At 0.1 a second the minimum of 10 is reached after 100 seconds. The stock goes on growing to
    // the capacity of 50, reached at 500, and 600 seconds must not exceed it.
    row(9, 1) = {.id = 9, .level = 1, .resType = 2, .producePerSecond = 0.1f, .capacity = 50, .minProduce = 10};
    BuildData& camp = add(9, -1);
    BuildData& lab = add(6, -1, 8, 12);
    EXPECT_EQ(run(600), (Timeline{{90, {EVT_BUILDING_RES_READY, 8}}, {100, {EVT_BUILDING_RES_READY, UID}}}));
    EXPECT_EQ(camp.m_resCount, 50);
    EXPECT_EQ(camp.getResourceType(), 2);
    // The lab gives the seed item 2012, where the plot gave the product 2112.
    EXPECT_EQ(lab.getResourceType(), 2012);

    reply(0x4221, UID, 1);
    EXPECT_FALSE(camp.m_resReady);
}

TEST_F(BuildingsTest, APlantingAnswerGoesToTheListenersOfItsBuilding) {
    // The uid equals the type, so the second number in a message below also tells the kind of
    // building.
    for (const int type : {1, 5, 6, 300}) add(type, -1, type);
    cfg.m_mapInfos[0].guestSpawnPos = {70, 80};
    // One message code serves several features. The target -3 stands for a broadcast and no
    // building; otherwise the building's type picks the event. Type 1 and the unknown uid 77 raise
    // none.
    const std::pair<Message, Events> cases[] = {
        {Message(0x4219, -3, 1), {{EVT_BROADCAST_RESULT, 1}, {EVT_MOVE_VIEW_TO, 70, 80}}},
        {Message(0x4219, -3, -1), {{EVT_BROADCAST_RESULT, -1}}},
        {Message(0x4219, 300, 100), {{EVT_BUILDING_HARVESTED, 300}}},
        {Message(0x4219, 300, -2), {{EVT_PLANT_RESULT, -2, 300}}},
        {Message(0x4219, 5, -4), {{EVT_ITEM_MAKE_RESULT, -4}}},
        {Message(0x4219, 6, 1), {{EVT_RESEARCH_RESULT, 1}}},
        {Message(0x4219, 1, 1), {}},
        {Message(0x4219, 77, 1), {}},
    };
    for (const auto& [message, expected] : cases) {
        reply(message);
        EXPECT_EQ(events(), expected) << message;
    }
}

TEST_F(BuildingsTest, ARefusedMoveGoesBackAndARefusedRemovalStays) {
    BuildData& house = add(1, -1);
    data.buildingMoved(UID, 50, 52);
    reply(0x4211, UID, i16(2), i16(4), 1);
    EXPECT_EQ(std::pair(house.m_x, house.m_y), std::pair(50, 52));
    // A refusal carries the position to return to, so the house goes to 2, 4 whatever the client
    // had stored.
    reply(0x4211, UID, i16(2), i16(4), 0);
    EXPECT_EQ(std::pair(house.m_x, house.m_y), std::pair(2, 4));

    reply(0x4207, UID, -1);
    EXPECT_TRUE(data.m_station.getBuildData(UID));
    reply(0x4207, UID, 1);
    EXPECT_FALSE(data.m_station.getBuildData(UID));
    EXPECT_EQ(events(), (Events{{EVT_BUILDING_REMOVED, UID}}));
}

TEST_F(BuildingsTest, OrnamentsMustBeUnlocked) {
    // Ids 1000 to 1999 need unlocking; 999 and 2000 lie just outside that range.
    EXPECT_TRUE(data.isUnlockedBuilding(999) && data.isUnlockedBuilding(2000));
    reply(0x4122, 1000, 1);
    // Unlocking twice must not be counted twice, or the single lock below would leave the ornament
    // open.
    reply(0x4122, 1000, 1);
    EXPECT_TRUE(data.isUnlockedBuilding(1000));
    reply(0x4122, 1000, 0);
    EXPECT_FALSE(data.isUnlockedBuilding(1000) || data.isUnlockedBuilding(1999));
    EXPECT_EQ(events().back(), (Event{EVT_BUILD_UNLOCK_CHANGED, 1000, 0}));
}

TEST_F(BuildingsTest, TheBaseDecidesWhatMayBeBuiltAndThePlayersLevelDecidesForTheBase) {
    row(1, 1).needLevel = row(1, 2).needLevel = 2;
    row(0, 2).needLevel = 5;
    cfg.m_canBuildCounts[1] = {1, 1, 2, 3};
    data.m_stdData.m_level = 4;
    EXPECT_TRUE(data.canBuild_checklevel(1)) << "a town without a base passes";
    EXPECT_FALSE(data.canBuild_checklevel(77));

    BuildData& base = add(0, -1);
    // The base has level 1 where type 1 needs 2, and the base's own upgrade needs player level 5
    // against the current 4.
    EXPECT_FALSE(data.canBuild_checklevel(1) || data.canUpgrade(1, 1) || data.canUpgrade(0, 1));
    data.m_stdData.m_level = 5;
    base.setLevel(2);
    EXPECT_TRUE(data.canBuild_checklevel(1) && data.canUpgrade(1, 1) && data.canUpgrade(0, 1));
    // The base is high enough now, but type 1 has no row for level 3.
    EXPECT_FALSE(data.canUpgrade(1, 2));

    int uid = 100;
    // The counts 1, 1, 2, 3 belong to base levels 1 to 4. With one house built, level 3 is the
    // first to allow a second; with two, level 4. With three, none does, and 99999 is returned.
    // The base has level 2, so only the first house fits.
    for (const int nextLevel : {1, 3, 4, 99999}) {
        EXPECT_EQ(data.canBuildNextLevel(1), nextLevel);
        EXPECT_EQ(data.canBuild_checkcount(1), nextLevel == 1);
        add(1, -1, ++uid);
    }
}

TEST_F(BuildingsTest, FinishingAtOnceTakesTheWorkThatEndsFirst) {
    const auto requests = [&] {
        data.fastCurrentBuildOrUpgrade(0);
        data.fastCurrentBuildOrUpgrade(1);
        return sent();
    };
    add(1, -1, 1);
    EXPECT_EQ(requests(), Messages{});
    add(1, 4, 2);
    EXPECT_EQ(requests(), (Messages{Message(0x4216, 2), Message(0x425e, 2)}));
    add(1, 1, 3);
    // Both works started at NOW, and the 10 seconds of construction end before the upgrade, so
    // building 3 goes first although it was added last.
    EXPECT_EQ(requests(), (Messages{Message(0x4214, 3), Message(0x425c, 3)}));
    EXPECT_EQ(data.getUpgradingBuildDataCount(), 2);
}

TEST_F(BuildingsTest, TheSaveRecordHas48BytesAndReadsBack) {
    const BuildData* saved = BuildData::create(1, 2, UID, 40, 42, NOW, 5, 11, 12, 13, 14);
    // A record takes 48 of the 60 bytes. The 12 left over are too few for another, so the second
    // load must return null.
    std::string bytes(60, '\0');
    FILE* file = fmemopen(bytes.data(), bytes.size(), "r+");
    EXPECT_TRUE(saved->saveToFile(file));
    // Rewinding also flushes the stream, without which the bytes might not have reached the string
    // yet.
    std::rewind(file);
    // Five ints, an 8-byte time and five more ints make 48 bytes. The leading 0 is the message
    // code, which is not part of bytes.
    EXPECT_EQ(bytes.substr(0, 48), Message(0, UID, 1, 40, 42, 2, int64_t{NOW}, 5, 11, 12, 13, 14).bytes);
    EXPECT_EQ(fields(*BuildData::loadFromFile(file)), fields(*saved));
    EXPECT_FALSE(BuildData::loadFromFile(file));
    std::fclose(file);
}

}  // namespace
