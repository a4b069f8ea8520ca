// The rules of battles, through an attack on the nearest world town: three shamblers, two of which drop something.

#include <gmock/gmock.h>

#include "Data/BattleData.h"
#include "server/rules/Progress.h"
#include "server/rules/Roles.h"
#include "server/state/Json.h"
#include "tests/server_support/RawClient.h"

namespace {

using namespace server;
using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr int TOWN = 1, TOWN_GOLD = 200, MONSTERS = 3;
constexpr int SCRAP = 2101, MACHETE = 3301;

// Every test gets a server and an account of its own, in which town 1 can be attacked and town 2
// is already won. The helpers send one raw message and pick the field of the answer that the tests
// compare.
class BattleRulesTest : public testing::Test {
protected:
    // Runs after the members below are initialised, so the client can already be asked. The ids
    // are kept in the order of the player's roles, and the tests compare squad() with them in that
    // order.
    BattleRulesTest() {
        for (const auto& [id, role] : player().roles) (role.def == RoleDef::Soldier ? soldiers : others).push_back(id);
    }

    // A copy of the state at the time of the call, so it has to be fetched again after each
    // message.
    Player player() const { return client.player(); }
    void edit(const std::function<void(Player&)>& change) { server->edit(client.id(), change); }

    // Gives 1 when the battle starts. Otherwise -1 means that the player's level is too low, -2
    // that the town is not open to the player, -3 that it is already held, and -4 that no soldier
    // can go.
    int attack(int town = TOWN) {
        return std::get<1>(client.ask(Msg::AttackTown, town, false).last<int, int8_t>(Msg::OnAttackTown));
    }
    std::vector<int> squad() {
        const Answers answers = client.ask(Msg::RoleReq);
        EXPECT_EQ(answers.codes().back(), Msg::OnRoleLoadedNtfy);
        std::vector<int> ids;
        for (const auto& [id] : answers.all<int>(Msg::OnRoleDataNtfy)) ids.push_back(id);
        return ids;
    }
    // Counts from the first monster on each call, so a second call reports the same monsters
    // again.
    void slay(int count) {
        for (int i = 0; i < count; ++i) client.ask(Msg::MonDeath, MONSTER_ID_BASE + i);
    }
    // Gives the server's verdict, which can differ from the claim.
    bool end(bool claimsWin) {
        return std::get<1>(client.ask(Msg::BattleOver, TOWN, claimsWin).last<int, bool>(Msg::OnBattleOver));
    }

    // Has to be declared before the client, whose initialiser uses it.
    TestServer server;
    RawClient client{server, server.addAccount([](Player& player) {
                         player.level = 4;
                         player.towns[TOWN] = {.id = TOWN, .state = WorldTown::State::HeldByMonsters};
                         player.towns[2] = {.id = 2, .state = WorldTown::State::HeldByPlayer};
                     })};
    std::vector<int> soldiers, others;
};

TEST_F(BattleRulesTest, RefusesAttacksAndReportsOutsideABattle) {
    // The whole state is compared as text, so a change to any saved member would show.
    const std::string before = json::toText(player());
    EXPECT_EQ(attack(3), -2);
    EXPECT_EQ(attack(999), -2);
    EXPECT_EQ(attack(2), -3);
    EXPECT_THAT(squad(), IsEmpty());
    slay(1);
    client.ask(Msg::RoleDeath, soldiers[0]);
    client.ask(Msg::GetPvpRewardDouble);
    // The end of a battle that is not under way is answered as lost, and pays and takes nothing.
    EXPECT_EQ((client.ask(Msg::BattleOver, TOWN, true).last<int, bool, int>(Msg::OnBattleOver)),
              std::tuple(TOWN, false, 0));
    EXPECT_EQ(json::toText(player()), before);

    edit([](Player& player) { player.level = 3; });
    EXPECT_EQ(attack(), -1);
}

TEST_F(BattleRulesTest, AWinPaysOnceAndItsAdOnceMore) {
    // Two machetes with 2 and 1 uses left: the battle takes one from each, so the first is left
    // with 1 and the second disappears.
    edit([&](Player& player) { player.roles[soldiers[0]].equipment = {{{MACHETE, 2}, {MACHETE, 1}}}; });
    const int gold = player().gold;
    ASSERT_EQ(attack(), 1);
    EXPECT_EQ(squad(), soldiers);
    // Four reports for three monsters, then all three once more. The count of kills below must
    // still be 3.
    slay(MONSTERS + 1);
    slay(MONSTERS);
    // Naming another town is answered as lost but leaves the battle under way, since the win
    // reported next is still paid.
    EXPECT_EQ((client.ask(Msg::BattleOver, 2, true).last<int, bool, int>(Msg::OnBattleOver)), std::tuple(2, false, 0));

    const Answers answers = client.ask(Msg::BattleOver, TOWN, true);
    EXPECT_EQ((answers.last<int, bool, int>(Msg::OnBattleOver)), std::tuple(TOWN, true, TOWN_GOLD));
    EXPECT_THAT((answers.all<int, int>(Msg::OnWinRewardItem)), testing::Contains(std::tuple(SCRAP, 1)));
    EXPECT_EQ((client.ask(Msg::BattleOver, TOWN, true).last<int, bool, int>(Msg::OnBattleOver)),
              std::tuple(TOWN, false, 0));
    EXPECT_EQ(player().gold, gold + TOWN_GOLD);
    EXPECT_EQ(player().towns[TOWN].state, WorldTown::State::HeldByPlayer);
    EXPECT_EQ(progressOf(player(), Deed::ZombiesKilled), MONSTERS);
    EXPECT_EQ(progressOf(player(), Deed::TownsWon), 1);
    EXPECT_EQ(player().roles[soldiers[0]].equipment[0].durability, 1);
    EXPECT_EQ(player().roles[soldiers[0]].equipment[1].itemId, 0);

    // The first request pays the reward again, 200 gold and one SCRAP, and the second adds
    // nothing.
    client.ask(Msg::GetPvpRewardDouble);
    client.ask(Msg::GetPvpRewardDouble);
    EXPECT_EQ(player().gold, gold + 2 * TOWN_GOLD);
    EXPECT_EQ(player().items[SCRAP], 2);
}

TEST_F(BattleRulesTest, AWinWithMonstersLeftIsALoss) {
    const Player before = player();
    attack();
    slay(MONSTERS - 1);
    EXPECT_FALSE(end(true));
    client.ask(Msg::GetPvpRewardDouble);
    EXPECT_EQ(player().gold, before.gold);
    // The loss does not take back what a slain monster dropped.
    EXPECT_EQ(player().items[SCRAP], 1);
    EXPECT_LT(player().happiness, before.happiness);
    EXPECT_EQ(player().towns[TOWN].state, WorldTown::State::HeldByMonsters);
}

TEST_F(BattleRulesTest, TheFallenSitOutUntilHealedAndARoutCostsALife) {
    attack();
    // One soldier is reported twice, and others[0] did not fight at all. Neither report may do
    // harm: all three roles remain, and others[0] keeps its health.
    for (const int id : {soldiers[0], soldiers[0], others[0]}) client.ask(Msg::RoleDeath, id);
    end(false);
    EXPECT_EQ(player().roles.size(), 3u);
    EXPECT_GT(player().roles[others[0]].hp, 0);
    EXPECT_EQ(attack(), 1) << "one soldier against three shamblers is not hopeless";
    EXPECT_THAT(squad(), ElementsAre(soldiers[1]));

    // An hour is enough for the fallen soldier to be back in the squad.
    server.skip(3600);
    attack();
    EXPECT_EQ(squad(), soldiers);
    // Now the whole squad falls, and that costs the life of soldiers[1], who is reported first
    // here although second in the squad.
    for (const int id : {soldiers[1], soldiers[0]}) client.ask(Msg::RoleDeath, id);
    EXPECT_THAT(client.ask(Msg::BattleOver, TOWN, false).all<int>(Msg::OnRoleDeath),
                ElementsAre(std::tuple(soldiers[1])));
    EXPECT_FALSE(player().roles.contains(soldiers[1]));
    // One soldier is dead and the other has just fallen, so there is nobody to send.
    EXPECT_EQ(attack(), -4);
}

}  // namespace
