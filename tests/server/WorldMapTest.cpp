// Exploring, guarding and the tax.

#include <gtest/gtest.h>

#include "Common/Kinds.h"
#include "server/rules/Roles.h"
#include "server/state/Json.h"
#include "tests/server_support/Prepared.h"
#include "tests/server_support/RawClient.h"

namespace {

using namespace server;
using namespace test;

constexpr int HELD = 3, OVERRUN = 2;
// A round lasts 600 seconds and earns 30 gold in HELD. One guard by a beginner covers 24 rounds,
// which is 14400 seconds.
constexpr int ROUND = 600, TAX_OF_HELD = 30, GUARD_OF_A_BEGINNER = 24;

class WorldRulesTest : public testing::Test {
protected:
    void edit(const std::function<void(Player&)>& change) { server->edit(client.id(), change); }
    int explore(int town, bool topUp = false) {
        return std::get<1>(client.ask(Msg::ExploredTown, town, topUp).last<int, int8_t>(Msg::OnExplorerTown));
    }
    int guard(int role, int town) {
        return std::get<0>(client.ask(Msg::ProtectTown, role, town).last<int8_t>(Msg::OnProtectTown));
    }
    int taxReady() { return std::get<2>(client.ask(Msg::LoadWorldMap).last<int, int, int>(Msg::OnLoadWorldMap)); }
    // Gives the first role in the map. The refusal test wounds the last one, so the two must
    // differ.
    int someone() { return client.player().roles.begin()->first; }

    TestServer server;
    RawClient client{server, server.addAccount([](Player& player) {
                         player.level = 4;
                         player.gold = 74;
                         player.diamonds = 0;
                         haveBuilding(player, BuildingType::Radar, 2);
                         player.towns[HELD] = {.id = HELD, .state = WorldTown::State::HeldByPlayer, .monsterLevel = 2};
                         player.towns[OVERRUN] = {.id = OVERRUN, .state = WorldTown::State::HeldByMonsters};
                     })};
};

TEST_F(WorldRulesTest, ARefusalChangesNothing) {
    // With no health left since the account was made, this role is the one that guard() must
    // refuse with -3.
    edit([](Player& player) {
        Role& wounded = player.roles.rbegin()->second;
        wounded.hp = 0;
        wounded.hpTime = player.created;
    });
    const Player before = client.player();
    for (const int town : {0, HELD, OVERRUN, -1, 999}) EXPECT_EQ(explore(town), -1) << town;
    EXPECT_EQ(explore(9), -2);
    // The player has 74 gold and no diamonds, so topping up cannot help and the answer stays the
    // same.
    EXPECT_EQ(explore(1), -3);
    EXPECT_EQ(explore(1, true), -3);
    EXPECT_EQ(explore(5), -4);
    for (const int town : {0, 1, OVERRUN, 999}) EXPECT_EQ(guard(someone(), town), -1) << town;
    EXPECT_EQ(guard(999, HELD), -2);
    EXPECT_EQ(guard(before.roles.rbegin()->first, HELD), -3);
    // Comparing the whole record as text also catches a change in a field that no check here
    // names.
    EXPECT_EQ(json::toText(client.player()), json::toText(before));
}

TEST_F(WorldRulesTest, TaxComesByWholeRoundsForAsLongAsTheGuardLasts) {
    // Five rounds without a guard must earn nothing, which the 0 below confirms.
    server.skip(5 * ROUND);
    ASSERT_EQ(guard(someone(), HELD), 1);
    server.skip(ROUND - 1);
    EXPECT_EQ(taxReady(), 0);
    ASSERT_EQ(guard(someone(), HELD), 1);  // a second guard does not start the round over
    server.skip(1);
    EXPECT_EQ(taxReady(), TAX_OF_HELD);

    server.skip(1000 * ROUND);
    const int gold = client.player().gold;
    client.ask(Msg::GetWorldMapTax);
    client.ask(Msg::GetWorldMapTax);
    // The two guards add up to 48 rounds, so 48 * 30 = 1440 gold is paid, although 1000 rounds
    // have passed. The second request for the tax adds nothing.
    EXPECT_EQ(client.player().gold, gold + 2 * GUARD_OF_A_BEGINNER * TAX_OF_HELD);
    EXPECT_EQ(client.player().towns[HELD].guard, 0);
    EXPECT_EQ(taxReady(), 0);
}

// The client counts a guard down from the start of the round now running, so that start and the rounds left always
// end at the same second, whatever rounds have been levied in between.
TEST_F(WorldRulesTest, ATownRecordSaysWhenItsGuardEnds) {
    const auto guardEnds = [](const auto& answers) {
        const auto record = answers.template last<int, uint8_t, int16_t, int, int>(Msg::OnTownNtfy);
        return int64_t{std::get<3>(record)} + int64_t{std::get<4>(record)} * ROUND;  // round start, rounds left
    };
    // Seven seconds shift the clock, so that the guard's rounds are counted from its own start.
    server.skip(7);
    const int64_t guarded = server.now();
    const int64_t ends = guarded + GUARD_OF_A_BEGINNER * ROUND;
    EXPECT_EQ(guardEnds(client.ask(Msg::ProtectTown, someone(), HELD)), ends);
    // Three full rounds move the start on by 1800 seconds and leave 21 of the 24: 1800 + 21 * 600
    // = 14400, the same end as before. The 5 extra seconds belong to the running round and must
    // not show.
    server.skip(3 * ROUND + 5);
    EXPECT_EQ(guardEnds(client.ask(Msg::LoadWorldMap)), ends);
    EXPECT_EQ(client.player().towns[HELD].roundStart, guarded + 3 * ROUND);
    EXPECT_EQ(guardEnds(client.ask(Msg::ProtectTown, someone(), HELD)), ends + GUARD_OF_A_BEGINNER * ROUND)
        << "a second guard adds on to the first";
}

}  // namespace
