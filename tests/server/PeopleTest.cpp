// Survivors and heroes, through raw messages. The numbers are those of assets/tables.

#include <gmock/gmock.h>

#include <climits>

#include "server/rules/Roles.h"
#include "tests/server/Refusals.h"
#include "tests/server_support/Prepared.h"
#include "tests/server_support/RawClient.h"

namespace {

using namespace server;
using namespace test;

constexpr int MARA = 10000, GUS = 10001, BADGE = 5001, MACHETE = 3301, VEST = 3101, RADISH_SEEDS = 1001;
constexpr int FAILED_ROLL = -100;
constexpr uint32_t LUCKY = 0, UNLUCKY = 99;

// Runs one logged-in veteran against a test server. State is prepared directly through edit, the
// action under test goes through a message, and the helpers return the result field of its answer.
class PeopleServerTest : public testing::Test {
protected:
    PeopleServerTest() { client.emplace(server, server.addAccount(makeVeteran)); }

    void edit(const std::function<void(Player&)>& change) { server->edit(client->id(), change); }
    Player player() const { return client->player(); }
    // The pointer found leads into the local copy, so the role is returned by value. A player
    // without such a role yields a default Role.
    Role role(int def) const {
        Player copy = player();
        const Role* found = findRoleByDef(copy, def);
        return found ? *found : Role{};
    }
    // Puts a role straight into the player and returns its id, which newUid leaves in lastUid.
    // Setting trainedUntil to the present keeps time before this call from counting as training.
    int have(int def, int level, int exp = 0) {
        edit([&](Player& player) {
            const int id = player.newUid();
            player.roles[id] = {.id = id, .def = def, .level = level, .name = "Ann", .exp = exp, .hp = 9999};
            player.roles[id].trainedUntil = server.now();
        });
        return player().lastUid;
    }

    int rise(int def, int level, bool topUp = false, bool afterAd = false) {
        return std::get<2>(
            client->ask(Msg::HeroUnlock, def, level, topUp, afterAd).last<int, int, int>(Msg::OnHeroUnlock));
    }
    int equip(int id, int slot, int item) {
        return std::get<3>(client->ask(Msg::SetRoleItem, id, slot, item).last<int, int, int, int>(Msg::OnSetRoleItem));
    }
    int dismiss(int id) { return std::get<1>(client->ask(Msg::RoleFire, id).last<int, int>(Msg::OnRoleFire)); }
    int treat(int mode) {
        return std::get<0>(client->ask(Msg::TreatmentAllRoles, mode).last<int8_t>(Msg::OnTreatmentAllRoles));
    }
    int expAfter(Msg request, int id) {
        return std::get<2>(client->ask(request, id).last<int, int, int>(Msg::OnRoleExp));
    }

    TestServer server;
    std::optional<RawClient> client;
};

TEST_F(PeopleServerTest, OnlySurvivorsCanBeDismissed) {
    const int hero = have(MARA, 1), dog = have(RoleDef::Dog, 1), farmer = role(RoleDef::Farmer).id;
    for (const int id : {hero, dog, 0}) EXPECT_REFUSED(dismiss(id), -1);
    EXPECT_EQ(dismiss(farmer), 1);
    EXPECT_FALSE(player().roles.contains(farmer));
}

TEST_F(PeopleServerTest, AFighterTakesAHeldItemIntoAFreeOrWornOutSlot) {
    edit([](Player& player) { player.items[MACHETE] = 2, player.items.erase(VEST); });
    const int soldier = role(RoleDef::Soldier).id;
    EXPECT_REFUSED(equip(soldier, 0, VEST), -1);
    EXPECT_REFUSED(equip(role(RoleDef::Farmer).id, 0, MACHETE), -2);
    EXPECT_REFUSED(equip(soldier, 0, RADISH_SEEDS), -2);
    for (const int slot : {-1, 3}) EXPECT_REFUSED(equip(soldier, slot, MACHETE), -2);

    // Of the two machetes the first fills the slot. While it has durability the slot is refused
    // with -3; at 0 the second may replace it, and the used-up stack leaves the map instead of
    // staying at 0.
    EXPECT_EQ(equip(soldier, 0, MACHETE), 1);
    EXPECT_EQ(role(RoleDef::Soldier).equipment[0].durability, 10);
    EXPECT_REFUSED(equip(soldier, 0, MACHETE), -3);
    edit([&](Player& player) { player.roles[soldier].equipment[0].durability = 0; });
    EXPECT_EQ(equip(soldier, 0, MACHETE), 1);
    EXPECT_FALSE(player().items.contains(MACHETE));
}

TEST_F(PeopleServerTest, TreatmentCostsWhatTimeHasNotHealedOrAnAd) {
    const auto woundEverybody = [&](int diamonds) {
        edit([&](Player& player) {
            player.diamonds = diamonds;
            for (auto& [id, role] : player.roles) role.hp = 0, role.hpTime = server.now();
        });
    };
    EXPECT_REFUSED(treat(0), -2);
    woundEverybody(3);  // 80 + 140 + 140 seconds
    EXPECT_REFUSED(treat(0), -1);
    // Each role heals a point a second from its own hpTime, so a minute takes 60 from each: 20 +
    // 80 + 80 = 180 seconds remain, which the three diamonds just cover. The full 360 were too
    // dear.
    server.skip(60);
    EXPECT_EQ(treat(0), 1);
    EXPECT_EQ(player().diamonds, 0);
    EXPECT_EQ(role(RoleDef::Soldier).hp, 140);

    woundEverybody(0);
    EXPECT_EQ(treat(1), 1);
    EXPECT_EQ(role(RoleDef::Farmer).hp, 80);
}

TEST_F(PeopleServerTest, AHeroIsUnlockedOnceAndOnlyAtTheFirstLevel) {
    // Each edit removes one obstacle, so the codes show the order of the checks: level, badge,
    // gold, then the diamonds that topUp puts in place of missing gold.
    edit([](Player& player) { player.level = 7, player.gold = 400, player.diamonds = 1, player.items.erase(BADGE); });
    EXPECT_REFUSED(rise(MARA, 1), -4);
    edit([](Player& player) { player.level = 30; });
    EXPECT_REFUSED(rise(MARA, 1), -5);
    edit([](Player& player) { player.items[BADGE] = 5; });
    EXPECT_REFUSED(rise(MARA, 1), -2);
    EXPECT_REFUSED(rise(MARA, 1, true), -3);
    edit([](Player& player) { player.diamonds = 2; });

    // The price is affordable by now, so -1 can only come from the step itself. Joined as def *
    // 1000 + level, MARA with 1001 would equal GUS with 1, and GUS with -999 would equal MARA with
    // 1.
    const std::pair<int, int> noSteps[] = {{MARA, 0},       {MARA, 2},    {MARA, 1001},         {GUS, -999},
                                           {MARA, INT_MAX}, {INT_MIN, 1}, {RoleDef::Gunner, 1}, {RoleDef::Soldier, 2}};
    for (const auto& step : noSteps) EXPECT_REFUSED(rise(step.first, step.second, true), -1);
    EXPECT_REFUSED(rise(MARA, 1, false, true), -1) << "an ad pays only for a retry";

    EXPECT_EQ(rise(MARA, 1, true), 1);
    EXPECT_EQ(role(MARA).hp, 320);
    EXPECT_EQ(player().gold + player().diamonds, 0);
    EXPECT_EQ(player().items[BADGE], 4);
    EXPECT_REFUSED(rise(MARA, 1, true), -1);
}

TEST_F(PeopleServerTest, AFailedRollKeepsTheExperienceAndIsRetriedForFree) {
    have(MARA, 2, 239);
    edit([](Player& player) { player.gold = 1350, player.items[BADGE] = 3; });
    EXPECT_REFUSED(rise(MARA, 3), -6);
    // Six seconds bring two points, 239 + 2 = 241. The rise takes 240 of them, but only when it
    // succeeds, which leaves the 1 checked below; the failed roll costs the gold alone.
    server.skip(6);

    server.fixDraws(UNLUCKY);
    EXPECT_EQ(rise(MARA, 3), FAILED_ROLL);
    EXPECT_EQ(player().gold, 0);
    EXPECT_EQ(rise(MARA, 3, false, true), FAILED_ROLL);
    EXPECT_EQ(role(MARA).level, 2);

    server.fixDraws(LUCKY);
    EXPECT_EQ(rise(MARA, 3, false, true), 1);
    EXPECT_EQ(role(MARA).level, 3);
    EXPECT_EQ(role(MARA).exp, 1);
    EXPECT_EQ(role(MARA).hp, 480);
    EXPECT_REFUSED(rise(MARA, 4, false, true), -1);
}

TEST_F(PeopleServerTest, HeroesTrainWithTimeAndTwiceAsFastAfterAnAd) {
    const int hero = have(MARA, 1);
    EXPECT_FALSE(client->ask(Msg::GetRoleExp, role(RoleDef::Soldier).id).has(Msg::OnRoleExp));
    // A point takes three seconds, so after 2, 4 and 6 seconds the hero has 0, 1 and 2. If an
    // answer dropped the unfinished part, the count would stay at 0.
    for (const int expected : {0, 1, 2}) {  // asking often loses nothing
        server.skip(2);
        EXPECT_EQ(expAfter(Msg::GetRoleExp, hero), expected);
    }

    // The ad grants ten points at once, from 2 to 12, and starts the doubling.
    EXPECT_EQ(expAfter(Msg::RoleExpDouble, hero), 12);
    EXPECT_EQ(expAfter(Msg::RoleExpDouble, hero), 12) << "a running doubling is not renewed";
    server.skip(900);
    // The doubling lasts 600 of the 900 seconds: 200 points twice, then 100 at the plain rate.
    EXPECT_EQ(expAfter(Msg::GetRoleExp, hero), 12 + 2 * 200 + 100);
    server.skip(86400);
    // A whole day adds only 1200 points, an hour's worth, so training between two requests is
    // capped.
    EXPECT_EQ(expAfter(Msg::GetRoleExp, hero), 512 + 1200);
}

}  // namespace
