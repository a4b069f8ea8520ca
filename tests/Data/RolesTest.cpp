/*
 * Follows survivors and guests through arrival, healing, equipment, hiring, dismissal and loss,
 * and checks that the roles loaded for a battle stay apart from the player's own. Replies are fed
 * in as the server would send them, and the resulting events, messages and records are compared.
 * The pool of free names is shared with hiring and dismissal, so some tests also follow a name as
 * it is taken and given back.
 */
#include "Common/LStrings.h"
#include "Common/NameManage.h"
#include "tests/Net/ProtocolTest.h"

namespace {

using testing::ElementsAre;

constexpr int DEF = 21;
constexpr int ROLE_ID = 500;
const Event RECOMPUTED{EVT_PLAYER_INFO_CHANGED};

class RolesTest : public ProtocolTest {
public:
    RolesTest() {
        // Level 1 has 100 hit points and level 2 has 120, so a maximum tells which row was used.
        roleRow(DEF, 1) = {.id = DEF, .level = 1, .speed = 40, .hp = 100, .attackRange = 6, .attack = 9, .defense = 3};
        roleRow(DEF, 2).hp = 120;
        LStrings::m_stringMap = {{"S_ADA", "Ada"}, {"S_SURVIVOR", "Survivor"}, {"S_ROLE_LV", "%d-%s"}};
        data.initStdData();
        events();
    }

    // An hp below 100 gives a wounded role. The 120 is the experience from which a later gain is
    // counted.
    RoleData& add(int id = ROLE_ID, int hp = 100) {
        reply(0x3c07, id, DEF, "Ben", 1, 120, 0, hp, NOW);
        events();
        return *data.getRole(id);
    }

    NameManage& names = *NameManage::getInstance();
};

TEST_F(RolesTest, ARecordIsAnnouncedOnceAndThenUpdatedInPlace) {
    // The six short numbers are three pairs of item and value, stored as 1, 3, 5 and 2, 4, 6. The
    // maximum of 100 is not in the message: it comes from the row.
    reply(0x3c07, ROLE_ID, DEF, "S_ADA", 1, 5, 6, 70, NOW - 9, i16(1), i16(2), i16(3), i16(4), i16(5), i16(6), 15);
    EXPECT_EQ(events(), (Events{{EVT_ROLE_DATA, ROLE_ID}}));
    EXPECT_TRUE(data.m_stdDataDirty);
    const RoleData& role = *data.getRole(ROLE_ID);
    EXPECT_THAT(role, testing::FieldsAre(ROLE_ID, "Ada", 1, DEF, 0, 5, 6, 15, 100, ElementsAre(1, 3, 5),
                                         ElementsAre(2, 4, 6), NOW - 9, 70));

    reply(0x3c07, ROLE_ID, DEF, "", 2);
    // Definition 99 has no row, so this role is dropped and the count stays at one.
    reply(0x3c07, 501, 99, "No row", 1);
    // Without a name, a survivor is called so in the player's language.
    EXPECT_EQ(std::tuple(role.m_name, role.m_level, role.m_hpMax), std::tuple("Survivor", 2, 120));
    EXPECT_EQ(data.getRoleCountByDef(0), 1);
    EXPECT_EQ(events(), Events{});
}

TEST_F(RolesTest, HitPointsComeBackAtTheServersSpeed) {
    GameCfg::treatmentspeedval = 50;
    RoleData& role = add(ROLE_ID, 10);
    add(499, 60);
    // A speed of 50 heals half a point a second: 10 becomes 40 after 60 seconds, and the missing
    // 60 points take 120 more. The other role goes from 60 to 90 and needs 20, which makes the sum
    // 140.
    clock.advance(60);
    // Nothing ticks between the clock's move and this call, so asking for the time is what brings
    // m_hp up to date, and it has to come first.
    EXPECT_EQ(role.getTreatmentTime(), 120);
    EXPECT_EQ(role.m_hp, 40);
    EXPECT_EQ(data.getRoleTreatmentTimeSum(), 140);
    EXPECT_EQ(data.getRoleTreatmentTimeTop(), 120);
    clock.advance(1000);
    EXPECT_FALSE(data.haveWounded());
    EXPECT_EQ(role.m_hp, 100);

    // Without a positive speed there is no time to wait for, so 0 is returned. At 0 the 20 points
    // stay; at -50 they would fall by 50 and stop at 0.
    for (const int speed : {0, -50}) {
        GameCfg::treatmentspeedval = speed;
        data.roleSetHp(ROLE_ID, 20);
        clock.advance(100);
        EXPECT_EQ(role.getTreatmentTime(), 0);
        EXPECT_EQ(role.m_hp, speed == 0 ? 20 : 0);
    }
}

TEST_F(RolesTest, EquipmentShowsInTheAttributesUntilItIsWornOut) {
    LStrings::m_stringMap = {{"S_ROLE_ATTRIB_0", "farmer %s|%s|%s"},
                             {"S_ROLE_ATTRIB_1", "doctor %s|%s|%s|%s|%s"},
                             {"S_ROLE_ATTRIB_2", "gunner %s|%s|%s|%s|%s|%s"},
                             {"S_ROLE_ATTRIB_3", "soldier %s|%s|%s|%s|%s"}};
    for (const int id : {3001, 3102, 3203, 3304}) itemRow(id) = {.id = id, .durability = 20, .param1 = id % 10};
    RoleData& role = add();
    reply(0x4229, ROLE_ID, 0, 3001, 1);
    reply(0x4229, ROLE_ID, 1, 3102, 1);
    reply(0x4229, ROLE_ID, 2, 3203, 1);
    // There are three slots, 0 to 2, so slot 3 must change nothing. The refused item and the
    // unknown role 9 after it must not either.
    reply(0x4229, ROLE_ID, 3, 3304, 1);
    reply(0x4229, ROLE_ID, 0, 3304, -1);
    reply(0x4229, 9, 0, 3304, 1);
    EXPECT_EQ(events().back(), (Event{EVT_ROLE_ITEM_RESULT, -1}));
    // A newly worn item starts with its full durability from the item row.
    EXPECT_THAT(role.m_itemValue, ElementsAre(20, 20, 20));

    // The kind picks the text, and a text takes as many values as it has places, so the farmer's
    // ends after the attack. A bonus in brackets is the item's param1.
    for (const auto& [kind, text] : {std::pair{100, "soldier 1|100 (+1)|9|3 (+2)|40 (+3)"},
                                     {101, "gunner 1|100 (+1)|9|3 (+2)|40 (+3)|6"},
                                     {120, "doctor 1|100 (+1)|9|3 (+2)|40 (+3)"},
                                     {1, "farmer 1|100 (+1)|9"}}) {
        role.m_kind = kind;
        EXPECT_EQ(role.getAttribText(), text);
    }
    // With no durability left, item 3001 no longer adds to the hit points.
    role.m_itemValue[0] = 0;
    // In the slot where 3102 raised the defence, 3304 raises the attack by 4: the item decides
    // what is raised, not the slot.
    role.m_itemId[1] = 3304;
    EXPECT_EQ(role.getAttribText(), "farmer 1|100|9 (+4)");
}

TEST_F(RolesTest, AGuestIsNamedWhenHiredAndGivesTheNameBackWhenDismissed) {
    names.addName("Ben");
    names.addName("Cora");
    add(1);  // bears the name Ben
    reply(0x4222, ROLE_ID, DEF, 2);
    EXPECT_EQ(events(), (Events{{EVT_GUEST_COME, ROLE_ID, DEF, 2}}));
    // Until hired, a guest is shown by level and general name, built with the S_ROLE_LV text.
    EXPECT_EQ(data.getGuest(ROLE_ID)->m_name, "2-Survivor");

    data.hire(9, false);
    data.hire(ROLE_ID, true);
    // Ben is free in the pool but borne by a role, so it is passed over and Cora is sent. Both
    // have then left the pool.
    EXPECT_EQ(sent(), Messages{Message(0x4224, ROLE_ID, i8(1), "Cora")});
    EXPECT_THAT(names.names(), testing::IsEmpty());
    reply(0x4225, ROLE_ID, 1);
    EXPECT_EQ(events(), (Events{RECOMPUTED, {EVT_ROLE_HIRE_RESULT, 1, ROLE_ID}}));
    EXPECT_FALSE(data.getGuest(ROLE_ID));
    EXPECT_EQ(data.getHumCount(), 2);
    // Two roles now share this definition, and the lookup gives role 1, not the one just hired.
    EXPECT_EQ(data.getRoleByDef(DEF)->m_id, 1u);

    // A refused dismissal raises no event and keeps the role.
    reply(0x4227, ROLE_ID, -1);
    reply(0x4227, ROLE_ID, 1);
    EXPECT_EQ(events(), (Events{{EVT_ROLE_FIRED, ROLE_ID}, RECOMPUTED}));
    EXPECT_THAT(names.names(), ElementsAre("Cora"));
}

TEST_F(RolesTest, AGuestIsAskedForOnceUntilTheAnswerAndKeepsTheNameThatWasSent) {
    for (const char* name : {"Ben", "Cora", "Dina"}) names.addName(name);
    reply(0x4222, ROLE_ID, DEF, 2);
    data.hire(ROLE_ID, false);
    // With three names free the test does not assume which is picked, but reads it from the guest.
    const std::string sentName = data.getGuest(ROLE_ID)->m_name;
    data.hire(ROLE_ID, true);  // a second tap before the answer, or through the dialog opened again
    EXPECT_EQ(sent(), Messages{Message(0x4224, ROLE_ID, i8(0), sentName)});
    reply(0x4225, ROLE_ID, -3);
    data.hire(ROLE_ID, false);  // a refusal may be tried again
    const std::string retriedName = data.getGuest(ROLE_ID)->m_name;
    EXPECT_EQ(sent(), Messages{Message(0x4224, ROLE_ID, i8(0), retriedName)});
    reply(0x4225, ROLE_ID, 1);
    // The role must bear the name the server was last sent, or the two sides would disagree.
    EXPECT_EQ(data.getRole(ROLE_ID)->m_name, retriedName);
}

TEST_F(RolesTest, GuestsAreStillThereWhileTheirLeavingIsAnnounced) {
    for (const int id : {3, 1, 2}) reply(0x4222, id, DEF, 1);
    events();
    // The listener runs while an event is being raised, so it would notice a guest deleted too
    // early.
    onEvent = [&](const Event& event) { EXPECT_TRUE(data.getGuest(event.p1)); };
    reply(0x4223, 2);
    // The guest has gone by now, so a repeated leaving raises nothing.
    reply(0x4223, 2);
    data.removeAllGuest();
    // The guests came as 3, 1, 2, but the two still there leave in ascending order.
    EXPECT_EQ(events(), (Events{{EVT_GUEST_LEAVE, 2}, {EVT_GUEST_LEAVE, 1}, {EVT_GUEST_LEAVE, 3}}));
    EXPECT_TRUE(data.m_guests.empty());
}

TEST_F(RolesTest, EachWayOfLosingARoleHasItsOwnEvents) {
    onEvent = [&](const Event& event) {
        // A leaving survivor can still be looked up during its own event. For a deletion and for
        // the recomputing the role must already be gone.
        EXPECT_EQ(data.getRole(ROLE_ID) != nullptr, event.id == EVT_SURVIVOR_LEAVE || event.id == EVT_ROLE_DATA);
    };
    const std::pair<int, Events> cases[] = {
        {0x422f, {RECOMPUTED}},
        {0x4253, {{EVT_ROLE_DELETED, ROLE_ID}, RECOMPUTED}},
        {0x3c0d, {{EVT_SURVIVOR_LEAVE, ROLE_ID}, RECOMPUTED}},
    };
    for (const auto& [code, expected] : cases) {
        add();
        reply(code, ROLE_ID);
        // The second answer finds no role and must not add events.
        reply(code, ROLE_ID);
        EXPECT_EQ(events(), expected);
        // The one case that sets this flag stands last, so the earlier ones still see it false.
        EXPECT_EQ(data.m_survivorLeft, code == 0x3c0d);
    }
}

TEST_F(RolesTest, AHerosExperienceIsAnnouncedWithItsGain) {
    const RoleData& hero = add();
    reply(0x426d, ROLE_ID, 2, 150, 4, NOW);
    reply(0x426d, 9, 2, 150);
    // The gain is the new experience less the old: 150 - 120 = 30.
    EXPECT_EQ(events(), (Events{{EVT_ROLE_EXP_CHANGED, ROLE_ID, 2, 150, 30}}));
    EXPECT_EQ(std::tuple(hero.m_level, hero.m_extraValue, hero.m_doubleExpTime, hero.m_hpMax),
              std::tuple(2, 4, NOW, 100));
}

TEST_F(RolesTest, EachBattleLoadsItsOwnRoles) {
    reply(0x3c11, -2);
    reply(0x3c12, ROLE_ID, DEF, "S_ADA", 2);
    // Roles may already have arrived, but the set counts as loaded only when 0x3c14 ends it.
    EXPECT_FALSE(data.m_battleRolesLoaded);
    reply(0x3c14, 1);
    EXPECT_TRUE(data.m_battleRolesLoaded);
    EXPECT_EQ(data.m_battleRoleResult, -2);
    EXPECT_EQ(data.m_battleRoles.at(ROLE_ID)->m_name, "Ada");
    EXPECT_TRUE(data.m_roles.empty() && events().empty());

    data.reqRoleData();
    EXPECT_EQ(sent(), Messages{Message(0x3c10)});
    // The request clears roles, flag and result before any answer, so one battle cannot start with
    // another's roles.
    EXPECT_TRUE(data.m_battleRoles.empty() && !data.m_battleRolesLoaded && data.m_battleRoleResult == 0);
}

}  // namespace
