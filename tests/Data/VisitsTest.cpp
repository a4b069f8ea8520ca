/*
 * Follows a visit to another player's town and the lists around it. Asking for a town starts a
 * chain in which each answer triggers the next request: the entry, the summary, the buildings page
 * by page, then the defenders; a raid loads the fighters instead of the buildings. The fixture's
 * helpers play those answers, and they have to be sent in that order. A refusal breaks the chain,
 * and the tests check what remains of the earlier visit.
 */
#include "tests/Net/ProtocolTest.h"

using testing::ElementsAre;
using testing::FieldsAre;

namespace {

class VisitsTest : public ProtocolTest {
public:
    void summary() { reply(0x3d03, 42, "Ada", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, i8(1)); }
    // The second number tells whether more records follow, so the last one has to be sent with
    // false to end the list.
    void building(int uid, bool more) { reply(0x3d05, i16(0), i16(more), uid, 9, 2, 40, 44); }
    void defender(int id, int def, bool more) { reply(0x3d07, i16(0), i16(more), id, def, 3); }

    // Plays a whole normal visit and drops its requests and events, so a test starts from a loaded
    // town with one building and one defender.
    void standInTown42() {
        data.visitTown(42, VISIT_MODE_NORMAL);
        reply(0x3d01, 42, 0, i8(0), 0);
        summary();
        building(1, false);
        defender(1, 100, false);
        sent();
        events();
    }

    VisitTownData& town = data.m_visitTown;
};

TEST_F(VisitsTest, TheModeDecidesWhatIsOffered) {
    for (const auto [mode, raid, canAttack] : {std::array{-1, 0, 0}, {0, 0, 1}, {1, 1, 1}, {2, 1, 1}}) {
        // A battle id is planted so that its reset by each visit can be seen.
        data.m_battleId = 7;
        data.visitTown(42, mode);
        EXPECT_EQ(sent(), Messages{Message(0x3d00, 42, mode)});
        EXPECT_EQ(town.m_isPVP, raid) << mode;
        EXPECT_EQ(data.m_visitCanAttack, canAttack) << mode;
        EXPECT_EQ(data.m_battleId, 0);
    }
}

TEST_F(VisitsTest, AVisitLoadsTheSummaryThenBuildingsThenDefenders) {
    standInTown42();  // none of which may be left over
    data.visitTown(42, VISIT_MODE_NORMAL);
    reply(0x3d01, 42, 0, i8(0), 0);
    summary();
    EXPECT_EQ(events(), (Events{{EVT_SCENE_VISIT}, {EVT_VISIT_TOWN_LOADED}}));
    EXPECT_EQ(town.m_name, "Ada");
    EXPECT_THAT((std::array{town.m_mapId, town.m_level, town.m_exp, town.m_heart, town.m_happiness, town.m_gold,
                            town.m_extraValue1, town.m_wood, town.m_stone, town.m_steel, town.m_attackGold,
                            town.m_attackGameGold, town.m_gatesShutFor}),
                ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13));

    // Pages hold six. The sixth building asks for the page at offset 6, while the twelfth also
    // fills its page but says that nothing follows, so the defenders are asked for instead.
    for (int uid = 1; uid <= 12; ++uid) building(uid, uid < 12);
    // The buildings alone do not finish the visit; it counts as loading until the defenders have
    // ended too.
    EXPECT_TRUE(data.isVisitLoading());
    defender(5, 100, false);
    EXPECT_EQ(sent(), (Messages{Message(0x3d00, 42, 0), Message(0x3d02), Message(0x3d04, i16(0), i16(6)),
                                Message(0x3d04, i16(6), i16(6)), Message(0x3d06, i16(0), i16(6)), Message(0x3d08)}));
    EXPECT_TRUE(data.m_visitLoaded);
    // Twelve buildings and a single defender also show that those of the earlier visit were
    // cleared.
    ASSERT_EQ(town.m_buildings.size(), 12u);
    EXPECT_THAT(town.m_buildings.back(), FieldsAre(12, 9, 2, 40, 44));
    EXPECT_THAT(town.m_roles, ElementsAre(FieldsAre(5, 100, 3)));
}

TEST_F(VisitsTest, ARaidLoadsTheFightersAndNoBuildings) {
    data.visitTown(42, VISIT_MODE_RAID);
    sent();
    reply(0x3d01, 42, 0, i8(1), 0);
    summary();
    EXPECT_EQ(sent(), (Messages{Message(0x3d02), Message(0x3c10), Message(0x3d06, i16(0), i16(6))}));
    EXPECT_EQ(events(), (Events{{EVT_SCENE_PVP}, {EVT_VISIT_TOWN_LOADED}}));
    EXPECT_EQ(data.m_battleType, 2);

    // The raid flag is set here too, yet an answer for another town opens the plain visit scene.
    reply(0x3d01, 43, 0, i8(1), 0);  // not the town that was asked for
    EXPECT_EQ(events(), (Events{{EVT_SCENE_VISIT}}));
}

TEST_F(VisitsTest, ASkippedDefenderStillCountsTowardsItsPage) {
    // Defender 1 has a def of 0 and is not kept. Counting only the five kept ones would leave the
    // page unfinished, and the request for offset 6 would not be sent.
    for (int id = 1; id <= 6; ++id) defender(id, id == 1 ? 0 : 100, true);
    EXPECT_EQ(sent(), Messages{Message(0x3d06, i16(6), i16(6))});
    EXPECT_EQ(town.m_roles.size(), 5u);
}

TEST_F(VisitsTest, ARefusalEndsThePendingVisitBeforeItIsAnnounced) {
    standInTown42();
    data.visitTown(43, VISIT_MODE_LOOK_ONLY);
    sent();
    // Runs while the event is being raised, so a listener that asks at that moment must already
    // find the visit ended.
    onEvent = [&](const Event&) { EXPECT_FALSE(data.isVisitLoading()); };
    reply(0x3d01, 43, -1, i8(0), 90);
    EXPECT_EQ(events(), (Events{{EVT_VISIT_TOWN_FAIL, -1, 90}}));
    EXPECT_EQ(sent(), Messages{});
    EXPECT_EQ(town.m_townId, 0u);
}

TEST_F(VisitsTest, ARefusedRaidLeavesThePlayerVisiting) {
    standInTown42();
    data.visitTown(42, VISIT_MODE_RAID);
    // A refused raid undoes only the raid: the town, its harvest and the plain visit stay, whereas
    // the refused visit to another town above leaves no town at all.
    reply(0x3d01, 42, -2, i8(1), 0);
    EXPECT_EQ(town.m_townId, 42u);
    EXPECT_FALSE(town.m_isPVP);
    EXPECT_TRUE(town.m_canHarvest);
    EXPECT_FALSE(data.isVisitLoading());
}

TEST_F(VisitsTest, OnlyAGrantedHarvestIsSpent) {
    standInTown42();
    // A refusal is announced but keeps the harvest for another try.
    reply(0x3d0d, i8(-1));
    EXPECT_TRUE(town.m_canHarvest);
    reply(0x3d0d, i8(1));
    EXPECT_FALSE(town.m_canHarvest);
    EXPECT_EQ(events(), (Events{{EVT_VISIT_HARVEST_RESULT, -1}, {EVT_VISIT_HARVEST_RESULT, 1}}));
}

TEST_F(VisitsTest, RaidsSufferedComeInFivesAndAreReloadedOnceAMinute) {
    data.loadPVPData();
    EXPECT_EQ(events(), (Events{{EVT_PVP_LIST_CHANGED, 0}}));
    // The fifth record asks for the next five from offset 5, which is why the requests below hold
    // both 0 and 5.
    for (int id = 1; id <= 6; ++id) reply(0x4241, id, NOW, 42, "Ada", 1, 10, 20, 30, 40);
    EXPECT_EQ(events().back(), (Event{EVT_PVP_LIST_CHANGED, 6}));
    ASSERT_TRUE(data.getPVPData(3));
    EXPECT_THAT(*data.getPVPData(3), FieldsAre(3, NOW, 42, "Ada", 1, ElementsAre(10, 20, 30, 40)));

    // At exactly 60 seconds the call sends nothing and keeps the list. At 61 it empties the list
    // and asks from the start, so raid 3 is gone until it is sent again.
    clock.advance(60);
    data.loadPVPData();
    EXPECT_EQ(sent(), (Messages{Message(0x4240, 0), Message(0x4240, 5)}));
    clock.advance(1);
    data.loadPVPData();
    EXPECT_EQ(sent(), Messages{Message(0x4240, 0)});
    EXPECT_FALSE(data.getPVPData(3));
}

TEST_F(VisitsTest, APasserbyWithoutAnIdStartsANewList) {
    data.loadPasserbyList();
    // The second call sends nothing while the first request is still unanswered.
    data.loadPasserbyList();
    EXPECT_EQ(sent(), Messages{Message(0x3d0e)});
    reply(0x3d0f, 41, "Old", 1, 0, 0, 0, 0);
    // Id 0 empties the list, which removes player 41, and is itself announced but not stored.
    reply(0x3d0f, 0);
    reply(0x3d0f, 42, "Ada", 9, 1, 2, 3, 4);
    EXPECT_THAT(data.m_passerbyList, ElementsAre(FieldsAre(42, "Ada", 9, ElementsAre(1, 2, 3, 4))));
    constexpr int LOADED = EVT_LUCKDRAW_PASSERBY_LOADED;
    EXPECT_EQ(events(), (Events{{LOADED, 41}, {LOADED, 0}, {LOADED, 42}}));
}

}  // namespace
