// The neighbours, visits, raids, dungeons and the ranking.

#include <gmock/gmock.h>

#include "Data/BattleData.h"
#include "Data/VisitTownData.h"
#include "server/rules/Battle.h"
#include "server/rules/Progress.h"
#include "server/rules/Raids.h"
#include "server/rules/Roles.h"
#include "server/rules/Town.h"
#include "server/rules/WorldTowns.h"
#include "server/state/Json.h"
#include "tests/server_support/Neighbours.h"
#include "tests/server_support/RawClient.h"

namespace {

using namespace server;
using namespace test;
using namespace testing;

// Seconds for which a won raid closes a town to further raids. The last closed second is
// SHIELD_TIME - 1; at SHIELD_TIME itself a raid is accepted again.
constexpr int SHIELD_TIME = 1800;

// Plays one level 12 client against a test server with its built-in neighbours. A raid takes two
// messages, VisitTown in a raid mode to open it and PVPResult to settle it, so visit has to come
// before endRaid. State is prepared through edit or act, and the clock moves by skip.
class RaidRulesTest : public Test {
protected:
    Player player() const { return client.player(); }
    void edit(const std::function<void(Player&)>& change) { server->edit(client.id(), change); }

    int visit(PlayerId host, int mode) {
        return std::get<1>(client.ask(Msg::VisitTown, host, mode).last<int, int>(Msg::OnVisitTown));
    }
    // The outcome is an int8_t because a message writes each field in the width of its C++ type; a
    // plain int would send a field of another size.
    Answers endRaid(PlayerId host, int8_t outcome) { return client.ask(Msg::PVPResult, host, outcome); }
    // The request names no town: it harvests the one visited last, so a visit must come first.
    // Without one the answer is -1; the own town, or one harvested within the hour, gives -2.
    int harvest() { return std::get<0>(client.ask(Msg::VisitTownHarvest).last<int8_t>(Msg::OnVisitTownHarvest)); }
    // Returns 1 when the fight starts and 2 when the player is only warned and has to ask again;
    // refusals are negative.
    int attack(int stage) {
        return std::get<1>(client.ask(Msg::FubenAttack, stage).last<int, int8_t>(Msg::OnFubenAttack));
    }
    int use(int item) { return std::get<1>(client.ask(Msg::UseItem, item).last<int, int>(Msg::OnUseItem)); }
    /// The beginner's two soldiers are no match for the first dungeon; with these it is no match for them.
    void enlistSoldiers() {
        server->act(client.id(), [](Request& request) {
            for (int i = 0; i < 4; ++i) addRole(request, RoleDef::Soldier, 3, "");
        });
    }
    static std::vector<std::string> alertsOf(const Answers& answers, int code) {
        std::vector<std::string> texts;
        for (const auto& [alertCode, text] : answers.all<int, std::string>(Msg::OnAlertS)) {
            if (alertCode == code) texts.push_back(text);
        }
        return texts;
    }
    /// A text alert as the server spells it.
    static std::string alert(std::initializer_list<std::string> parts) {
        std::string text;
        // The separator goes in front of a part only once there is text. An empty last part
        // therefore leaves a trailing separator, which makes the result a prefix for StartsWith:
        // the parts before it must match in full, and what follows is free.
        for (const std::string& part : parts) (text += text.empty() ? "" : std::string(1, ALERT_ARGS)) += part;
        return text;
    }

    TestServer server;
    // Has to stay below the server, which its initialiser uses and which must outlive it.
    RawClient client{server, server.addAccount([](Player& player) { player.level = 12; })};
};

TEST_F(RaidRulesTest, TheNeighboursAreFoundedOnceAndBuiltByTheRules) {
    // After the restart a second founding would use up more ids. The fixture's own account took
    // LARGEST_NEIGHBOUR + 1, so the next one must get + 2.
    server.restart();
    EXPECT_EQ(server.addAccount().playerId, LARGEST_NEIGHBOUR + 2);
    for (PlayerId id = SMALLEST_NEIGHBOUR; id <= LARGEST_NEIGHBOUR; ++id) {
        const Player town = server->player(id);
        EXPECT_TRUE(town.builtIn);
        EXPECT_EQ(countOfType(town, BuildingType::Base), 1) << town.name;
        EXPECT_EQ(countOfType(town, BuildingType::Storehouse), 1) << town.name;
        // Each building is tested on the very site where it stands. Its uid is passed along so
        // that it does not count as an obstacle to itself.
        for (const auto& [uid, building] : town.buildings) {
            EXPECT_TRUE(
                isFreeSite(server->tables(), town, rowOf(server->tables(), building), building.x, building.y, uid))
                << town.name << " at " << building.x << ", " << building.y;
        }
    }
}

TEST_F(RaidRulesTest, ARefusedRaidCostsNothing) {
    edit([](Player& player) { player.gold = player.diamonds = 0, player.level = 13; });
    // Comparing the whole player as text catches a change in any saved field, not just in the gold
    // that a raid costs. Settling a raid that was never opened and harvesting without a visit are
    // covered by the same comparison.
    const std::string before = json::toText(player());
    EXPECT_EQ(visit(7, VISIT_MODE_NORMAL), -2);
    EXPECT_EQ(visit(client.id(), VISIT_MODE_RAID), -3);
    EXPECT_EQ(visit(LARGEST_NEIGHBOUR, VISIT_MODE_RAID), -4);
    EXPECT_EQ(visit(LARGEST_NEIGHBOUR, VISIT_MODE_RAID_WITH_DIAMONDS), -5);
    EXPECT_EQ(visit(SMALLEST_NEIGHBOUR, VISIT_MODE_RAID), -5);
    EXPECT_EQ((endRaid(LARGEST_NEIGHBOUR, BATTLE_WON).last<int, bool, int>(Msg::OnPVPResult)),
              std::tuple(LARGEST_NEIGHBOUR, false, 0));
    EXPECT_EQ(harvest(), -1);
    EXPECT_EQ(json::toText(player()), before);

    // Comes after the comparison because it changes the player itself. The purse is still empty,
    // yet the answer is -6 and not -4, so a missing squad is noticed before a missing price.
    edit([](Player& player) { player.roles.clear(); });
    EXPECT_EQ(visit(LARGEST_NEIGHBOUR, VISIT_MODE_RAID), -6);
}

TEST_F(RaidRulesTest, ARaidMovesTheLootOnceAndShieldsTheTown) {
    RawClient victim(server, server.addAccount([](Player& player) { player.level = 5, player.gold = 9000; }));
    const Player before = player(), victimBefore = victim.player();
    ASSERT_EQ(visit(victim.id(), VISIT_MODE_RAID), 0);
    endRaid(victim.id(), BATTLE_WON);
    // The result is sent twice on purpose: the raid is closed by the first, so the second must
    // move nothing. The raider pays 100 and gains 500, and the victim falls from 9000 to 8500
    // once. Wood has no price here, so the sum of both stores must stay the same.
    endRaid(victim.id(), BATTLE_WON);
    EXPECT_EQ(player().gold, before.gold - 100 + 500);
    EXPECT_EQ(victim.player().gold, 8500);
    EXPECT_EQ(player().wood + victim.player().wood, before.wood + victimBefore.wood);
    // The victim asked for nothing; the server tells the open link about the loss by itself.
    EXPECT_TRUE(victim.collect().has(Msg::OnResChange));
    EXPECT_THAT((victim.ask(Msg::LoadPVPData, 0).all<int, int, int, std::string, int, int>(Msg::OnLoadPVPData)),
                ElementsAre(FieldsAre(1, server.now(), client.id(), before.name, 1, 500)));

    // One second before the shield ends a plain visit is still let in, and both the summary and
    // the refused visit give 1 as the time left. After one more second the raid opens.
    server.skip(SHIELD_TIME - 1);
    ASSERT_EQ(visit(victim.id(), VISIT_MODE_NORMAL), 0);
    const auto summary = client.ask(Msg::VisitTownData)
                             .last<int, std::string, int, int, int, int, int, int, int, int, int, int, int, int, int>(
                                 Msg::OnVisitTownData);
    EXPECT_EQ(std::get<14>(summary), 1) << "the guest hears how long the gates stay shut before asking to raid";
    EXPECT_THAT((client.ask(Msg::VisitTown, victim.id(), 1).last<int, int, bool, int>(Msg::OnVisitTown)),
                FieldsAre(_, -1, _, 1));
    server.skip(1);
    ASSERT_EQ(visit(victim.id(), VISIT_MODE_RAID), 0);
    endRaid(victim.id(), BATTLE_RETREATED);
    EXPECT_EQ(victim.player().gold, 8500);
    // Raiding another player's town plans no reprisal, unlike a raid on a built-in neighbour,
    // which strikes back an hour later.
    EXPECT_THAT(player().raids.reprisals, IsEmpty());
}

TEST_F(RaidRulesTest, TheHostHearsOfEveryRaidAsItHappens) {
    RawClient host(server, server.addAccount([](Player& player) { player.level = 5, player.gold = 9000; }));
    const std::string raider = player().name;
    EXPECT_THAT(alertsOf(host.ask(Msg::LoadPVPData, 0), ALERT_TICKER), IsEmpty()) << "none made up as the list opens";
    // The name of the scouts' leader is not known here, so only the beginning of the text is
    // compared.
    EXPECT_THAT(alertsOf(host.ask(Msg::LoadWorldMap), ALERT_TICKER), ElementsAre(StartsWith(alert({"S_RAID_HELD", ""}))))
        << "the scouts that come while the player is away on the world map";
    EXPECT_THAT(alertsOf(host.ask(Msg::LoadWorldMap), ALERT_TICKER), IsEmpty()) << "once";

    visit(host.id(), VISIT_MODE_RAID);
    endRaid(host.id(), BATTLE_LOST);
    EXPECT_THAT(alertsOf(host.collect(), ALERT_TICKER), ElementsAre(alert({"S_RAID_HELD", raider})));
    // A raid that the host held raises no shield, so the same town can be raided again at once.
    visit(host.id(), VISIT_MODE_RAID);
    endRaid(host.id(), BATTLE_WON);
    EXPECT_THAT(alertsOf(host.collect(), ALERT_TICKER),
                ElementsAre(StartsWith(alert({"S_RAID_LOST", raider, "500", ""}))))
        << "and what it cost";

    // Nobody is connected for this account while the raid runs, so its alert has to wait in the
    // stored player. The test then logs in by hand, to send EnterGameSuccess itself and read what
    // comes with it. The second request shows that the alert is handed out once.
    const Credentials away = server.addAccount([](Player& player) { player.level = 5; });
    visit(away.playerId, VISIT_MODE_RAID);
    endRaid(away.playerId, BATTLE_LOST);
    RawClient back(server);
    back.ask(Msg::Login, 101, away.account, away.key);
    EXPECT_THAT(alertsOf(back.ask(Msg::EnterGameSuccess), ALERT_TICKER), ElementsAre(alert({"S_RAID_HELD", raider})))
        << "on coming back";
    EXPECT_THAT(alertsOf(back.ask(Msg::EnterGameSuccess), ALERT_TICKER), IsEmpty());
}

// What the Raids button's mark follows: the raids since the list was last opened at its start.
TEST_F(RaidRulesTest, TheRaidsNotYetLookedAtAreCountedUntilTheListIsOpened) {
    // Keeps each value that arrived, in order, instead of the last one only. That way the two
    // raids below must each push a new count, 1 and then 2.
    const auto unseen = [](const Answers& answers) {
        std::vector<int> counts;
        for (const auto& [type, value] : answers.all<int, int>(Msg::OnGetParam)) {
            if (type == static_cast<int>(Param::UnseenRaids)) counts.push_back(value);
        }
        return counts;
    };
    RawClient host(server, server.addAccount([](Player& player) { player.level = 5, player.gold = 9000; }));
    EXPECT_THAT(unseen(host.ask(Msg::LoadWorldMap)), ElementsAre(1)) << "the scouts, while the player is away";
    EXPECT_THAT(unseen(host.ask(Msg::LoadPVPData, 0)), ElementsAre(0));
    visit(host.id(), VISIT_MODE_RAID);
    endRaid(host.id(), BATTLE_LOST);
    visit(host.id(), VISIT_MODE_RAID);
    endRaid(host.id(), BATTLE_WON);
    EXPECT_THAT(unseen(host.collect()), ElementsAre(1, 2));
    EXPECT_THAT(unseen(host.ask(Msg::LoadPVPData, 5)), IsEmpty()) << "a later page is no look at the news";

    const Credentials away = server.addAccount([](Player& player) { player.level = 5; });
    visit(away.playerId, VISIT_MODE_RAID);
    endRaid(away.playerId, BATTLE_LOST);
    RawClient back(server);
    back.ask(Msg::Login, 101, away.account, away.key);
    EXPECT_THAT(unseen(back.ask(Msg::EnterGame)), ElementsAre(1)) << "on coming back";
    // Only a request from position 0 clears the count, and the zero is stored: the next EnterGame
    // repeats it.
    EXPECT_THAT(unseen(back.ask(Msg::LoadPVPData, 0)), ElementsAre(0));
    EXPECT_THAT(unseen(back.ask(Msg::EnterGame)), ElementsAre(0));
}

// A raid and a harvest take from a built-in town's stores as from anyone's, and its carts bring them back an hour later.
TEST_F(RaidRulesTest, ANeighbourLosesWhatIsTakenAndRestocksAnHourLater) {
    constexpr PlayerId HOST = SMALLEST_NEIGHBOUR + 6;
    // With empty stores, what the player holds after the harvest is exactly what the host must
    // have lost.
    edit([](Player& player) { player.gold = player.wood = player.stone = player.steel = 0; });
    const Player before = server->player(HOST);
    visit(HOST, VISIT_MODE_LOOK_ONLY);
    ASSERT_EQ(harvest(), 1);
    const Player harvested = server->player(HOST);
    EXPECT_EQ(harvested.gold, before.gold - player().gold);
    EXPECT_EQ(harvested.wood, before.wood - player().wood);
    // Without this, a harvest that brought nothing would pass the two comparisons above.
    EXPECT_LT(harvested.gold + harvested.wood, before.gold + before.wood);
    // Reads only the first eight fields of a longer message; the fields behind them may be left
    // unread.
    const auto summary = client.ask(Msg::VisitTownData).last<int, std::string, int, int, int, int, int, int>(
        Msg::OnVisitTownData);
    EXPECT_EQ(std::get<7>(summary), harvested.gold) << "what the guest's counters show";

    edit([](Player& player) { player.gold = 5000; });
    ASSERT_EQ(visit(HOST, VISIT_MODE_RAID), 0);
    // The raid ends half an hour after the harvest, and the stores are still low 3599 seconds
    // after that, 5399 after the harvest. The hour until the restock therefore counts from the
    // latest loss, not from the first.
    server.skip(1800);
    endRaid(HOST, BATTLE_WON);
    const Player raided = server->player(HOST);
    EXPECT_LT(raided.gold, harvested.gold);
    EXPECT_EQ(raided.wood, harvested.wood - harvested.wood / 10);

    server.skip(3599);
    // Gives the server a request to handle at the new time before the stores are read.
    client.ask(Msg::Ping);
    EXPECT_EQ(server->player(HOST).wood, raided.wood);
    server.skip(1);
    client.ask(Msg::Ping);
    EXPECT_EQ(server->player(HOST).wood, before.wood);
    EXPECT_EQ(server->player(HOST).gold, before.gold);
}

TEST_F(RaidRulesTest, ATownIsHarvestedOnceAnHourAndOnlyARaidIsAvenged) {
    visit(client.id(), VISIT_MODE_NORMAL);
    EXPECT_EQ(harvest(), -2);
    visit(LARGEST_NEIGHBOUR, VISIT_MODE_LOOK_ONLY);
    EXPECT_EQ(harvest(), 1);
    server.skip(3599);
    EXPECT_EQ(harvest(), -2);
    server.skip(1);
    EXPECT_EQ(harvest(), 1);

    ASSERT_EQ(visit(LARGEST_NEIGHBOUR, VISIT_MODE_RAID), 0);
    endRaid(LARGEST_NEIGHBOUR, BATTLE_RETREATED);
    // Read after the raid, so its price is already gone and only the reprisal can lower the gold.
    const int gold = player().gold;
    server.skip(3600);
    // The newest entry stands first. Its last field here is 1, a raid that succeeded, while the
    // older one was held with 0; so gold is lost once, a tenth rounded down.
    EXPECT_THAT((client.ask(Msg::LoadPVPData, 0).all<int, int, int, std::string, int>(Msg::OnLoadPVPData)),
                ElementsAre(FieldsAre(2, _, LARGEST_NEIGHBOUR, _, 1), FieldsAre(1, _, LARGEST_NEIGHBOUR, _, 0)));
    EXPECT_EQ(player().gold, gold - gold / 10);
}

TEST_F(RaidRulesTest, PassersByAreTheUnshieldedTownsOfAboutTheSameLevel) {
    // One second of shield is enough, since the clock stands still until the next skip.
    server->edit(SMALLEST_NEIGHBOUR + 7, [&](Player& town) { town.raids.shieldedUntil = server.now() + 1; });
    std::vector<int> levels;
    for (const auto& [id, name, level] : client.ask(Msg::GetPasserby).all<int, std::string, int>(Msg::OnGetPasserby)) {
        levels.push_back(level);
    }
    // Behind the leading 0 the towns come by their distance from the player's level 12, the lower
    // one first when two are equally far: 10 and 14 differ by 2, 8 and 16 by 4, and 6 by 6.
    EXPECT_THAT(levels, ElementsAre(0, 10, 14, 8, 16, 6));
}

TEST_F(RaidRulesTest, ADungeonPaysItsThreeRewardsAndCoolsDown) {
    // Without reinforcements the first attack would only bring the warning, 2 instead of 1.
    enlistSoldiers();
    const auto& monsters = *server->tables().getMonGenList(101);
    EXPECT_EQ(attack(99), -2);
    ASSERT_EQ(attack(1), 1);
    // The monsters of a fight are numbered from MONSTER_ID_BASE in the order of their list, and
    // each death is reported before the dungeon is declared won. The second FubenOver must pay
    // nothing, so each reward is held once and one victory is counted.
    for (size_t i = 0; i < monsters.size(); ++i) client.ask(Msg::MonDeath, MONSTER_ID_BASE + i);
    client.ask(Msg::FubenOver, 1, true);
    client.ask(Msg::FubenOver, 1, true);
    for (const int item : monsters.front().dropItem) EXPECT_EQ(player().items[item], 1) << item;
    EXPECT_EQ(progressOf(player(), Deed::DungeonsWon), 1);

    // The cooldown belongs to one dungeon: at 178 seconds the first is still closed while the
    // second opens. By 180 seconds the first is open again.
    server.skip(178);
    EXPECT_EQ(attack(1), -3);
    EXPECT_EQ(attack(2), 1);
    server.skip(2);
    EXPECT_EQ(attack(1), 1);
    edit([](Player& player) { player.roles.clear(); });
    EXPECT_EQ(attack(3), -4);
    // The squad is still empty, yet the answer changes from -4 to -1, so the level is checked
    // before the squad.
    edit([](Player& player) { player.level = 11; });
    EXPECT_EQ(attack(3), -1);
}

TEST_F(RaidRulesTest, ABattleItemNeedsItsBattleAndItsHero) {
    constexpr int FIREBOMB = 4201, GUS = 10001, RADISH_SEEDS = 1001;
    edit([&](Player& player) { player.items[FIREBOMB] = 1; });
    enlistSoldiers();
    // Each step clears one obstacle: no battle gives -1, an item that is not for battle -2, a
    // missing hero -3. Gus may join while the battle runs. The single firebomb is then spent, so
    // the last try finds none and gives -4.
    EXPECT_EQ(use(FIREBOMB), -1);
    attack(1);
    EXPECT_EQ(use(RADISH_SEEDS), -2);
    EXPECT_EQ(use(FIREBOMB), -3);
    server->act(client.id(), [](Request& request) { addRole(request, GUS, 1, "Gus"); });
    EXPECT_EQ(use(FIREBOMB), 1);
    EXPECT_EQ(use(FIREBOMB), -4);
}

// The beginner's two soldiers against the largest neighbour's eight defenders, and the smallest's one.
TEST_F(RaidRulesTest, AVisitWarnsOfFarStrongerDefendersAndOnlyAWarnedRoutCostsALife) {
    const auto warnings = [&](PlayerId host, int mode) {
        return alertsOf(client.ask(Msg::VisitTown, host, mode), ALERT_WARNING);
    };
    EXPECT_THAT(warnings(SMALLEST_NEIGHBOUR, VISIT_MODE_NORMAL), IsEmpty());
    EXPECT_THAT(warnings(LARGEST_NEIGHBOUR, VISIT_MODE_LOOK_ONLY), IsEmpty()) << "when no raid is offered";
    EXPECT_THAT(warnings(LARGEST_NEIGHBOUR, VISIT_MODE_NORMAL),
                ElementsAre(StartsWith(alert({"S_WARN_RAID", "Mayor Linden", ""}))));

    // Whether a squad that falls to the last one leaves somebody behind.
    struct Case {
        PlayerId host;
        bool visitFirst;
        size_t lost;
    };
    for (const auto& [host, visitFirst, lost] :
         {Case{LARGEST_NEIGHBOUR, false, 0}, Case{LARGEST_NEIGHBOUR, true, 1}, Case{SMALLEST_NEIGHBOUR, false, 1}}) {
        // A new account for each case keeps a warning or a loss from reaching the next one.
        RawClient raider(server, server.addAccount([](Player& player) { player.level = 12; }));
        if (visitFirst) raider.ask(Msg::VisitTown, host, VISIT_MODE_NORMAL);
        ASSERT_EQ(std::get<1>(raider.ask(Msg::VisitTown, host, VISIT_MODE_RAID).last<int, int>(Msg::OnVisitTown)), 0);
        const size_t before = raider.player().roles.size();
        // RoleReq lists the squad that set out; reporting each member dead makes the defeat a
        // rout.
        for (const auto& [id] : raider.ask(Msg::RoleReq).all<int>(Msg::OnRoleDataNtfy)) raider.ask(Msg::RoleDeath, id);
        EXPECT_EQ(raider.ask(Msg::PVPResult, host, int8_t{BATTLE_LOST}).all<int>(Msg::OnRoleDeath).size(), lost)
            << host << (visitFirst ? " after a visit" : " unwarned");
        EXPECT_EQ(raider.player().roles.size(), before - lost);
    }
}

TEST_F(RaidRulesTest, AFarStrongerDungeonOrTownIsAttackedOnlyOnceThePlayerHasBeenWarned) {
    constexpr int DUNGEON = 8, TOWN = 24;
    edit([&](Player& player) { player.towns[TOWN] = {.id = TOWN, .state = WorldTown::State::HeldByMonsters}; });
    const auto warned = [](const Answers& answers) { return alertsOf(answers, ALERT_WARNING).size() == 1; };

    // The first request only warns: no cooldown starts and no squad exists. The same request again
    // starts the fight. A warning covers one enemy, so the town below has to give its own first.
    Answers answers = client.ask(Msg::FubenAttack, DUNGEON);
    EXPECT_EQ(std::get<1>(answers.last<int, int8_t>(Msg::OnFubenAttack)), 2);
    EXPECT_TRUE(warned(answers));
    EXPECT_EQ(player().dungeonAttacks[DUNGEON], 0) << "the cooldown starts with the fight";
    EXPECT_EQ(std::get<0>(client.ask(Msg::RoleReq).last<int>(Msg::OnRoleResNtfy)), 0) << "nobody set out";
    EXPECT_EQ(attack(DUNGEON), 1);

    answers = client.ask(Msg::AttackTown, TOWN, false);
    EXPECT_EQ(std::get<1>(answers.last<int, int8_t>(Msg::OnAttackTown)), 2);
    EXPECT_TRUE(warned(answers));
    EXPECT_EQ(std::get<1>(client.ask(Msg::AttackTown, TOWN, false).last<int, int8_t>(Msg::OnAttackTown)), 1);
    const size_t before = player().roles.size();
    for (const auto& [id] : client.ask(Msg::RoleReq).all<int>(Msg::OnRoleDataNtfy)) client.ask(Msg::RoleDeath, id);
    EXPECT_EQ(client.ask(Msg::BattleOver, TOWN, false).all<int>(Msg::OnRoleDeath).size(), 1u);
    EXPECT_EQ(player().roles.size(), before - 1);
}

// What the question before a fight is told of each kind of enemy. Asking spends nothing, and counts as a warning.
TEST_F(RaidRulesTest, TheOddsOfAFightComeWithItsPriceAndItsSquadAndAskingCountsAsAWarning) {
    constexpr int DUNGEON = 8, TOWN = 24;
    int wounded = 0, fit = 0;
    edit([&](Player& player) {
        player.towns[TOWN] = {.id = TOWN, .state = WorldTown::State::HeldByMonsters};
        for (auto& [id, role] : player.roles) {
            if (role.def != RoleDef::Soldier) continue;
            if (!wounded) {
                // The first soldier met is wounded and the second stays fit, so the account must
                // have exactly two. Setting hpTime to the present keeps the health at 1 while the
                // clock stands still.
                wounded = id, role.hp = 1, role.hpTime = server.now();
            } else {
                fit = id;
            }
        }
    });
    const Player before = player();
    // The two lists of soldiers at the end, the fit and the wounded, are each sent as an int16_t
    // count and then the ids. This fixed row of types therefore fits only when each list holds
    // exactly one.
    const auto tell = [&](int8_t kind, int id) {
        return client.ask(Msg::FightOdds, kind, id)
            .last<int8_t, int, int8_t, int, int, int8_t, int8_t, int, int, int8_t, int16_t, int, int16_t, int>(
                Msg::OnFightOdds);
    };
    struct Case {
        int8_t kind;
        int id;
        Battle::Kind battle;
        int group;
        Amount price;
        int happiness;
    };
    // The namespace is needed: inside its own initialiser the plain name would mean this variable
    // and not the function.
    const Amount raidPrice = server::raidPrice(before, server->player(LARGEST_NEIGHBOUR));
    for (const auto& [kind, id, battle, group, price, happiness] :
         {Case{0, TOWN, Battle::Kind::Town, monsterGroupOf(*server->tables().getTownInfo(TOWN), before.towns.at(TOWN)), {}, 3},
          Case{2, DUNGEON, Battle::Kind::Dungeon, server->tables().getFuben(DUNGEON)->monGenId, {}, 2},
          Case{1, LARGEST_NEIGHBOUR, Battle::Kind::Raid, 0, raidPrice, 2}}) {
        Odds odds;
        // The expected numbers come from the rules themselves, so the message is checked against
        // oddsOf instead of copied figures. The check for a squad above 0 rules out a match of two
        // empty results.
        server->act(client.id(), [&](Request& request) { odds = oddsOf(request, battle, id, group); });
        EXPECT_GT(odds.squad, 0);
        EXPECT_EQ(tell(kind, id),
                  std::tuple(kind, id, int8_t{1}, odds.squad, odds.enemy, static_cast<int8_t>(odds.estimate()),
                             static_cast<int8_t>(price.kind), static_cast<int>(price.count), happiness, int8_t{1},
                             int16_t{1}, fit, int16_t{1}, wounded))
            << id;
    }
    const auto answer = [&](int8_t kind, int id) {
        // Reads three fields only, so it also works on a refusal that carries no odds.
        return std::get<2>(client.ask(Msg::FightOdds, kind, id).last<int8_t, int, int8_t>(Msg::OnFightOdds));
    };
    EXPECT_EQ(answer(2, 999), -1) << "no such dungeon";
    EXPECT_EQ(answer(1, client.id()), -1) << "the own town";
    EXPECT_EQ(player().gold, before.gold);
    EXPECT_TRUE(player().dungeonAttacks.empty());

    // The odds were told, so the hopeless raid is no surprise: the rout leaves somebody behind.
    ASSERT_EQ(std::get<5>(tell(1, LARGEST_NEIGHBOUR)), static_cast<int8_t>(Odds::Estimate::Hopeless));
    ASSERT_EQ(visit(LARGEST_NEIGHBOUR, VISIT_MODE_RAID), 0);
    // Only the fit soldier is reported dead, since the wounded one was listed apart from the
    // squad.
    client.ask(Msg::RoleDeath, fit);
    EXPECT_EQ(endRaid(LARGEST_NEIGHBOUR, int8_t{BATTLE_LOST}).all<int>(Msg::OnRoleDeath).size(), 1u);
}

// The player reads the ratio of the stronger side's power to the weaker's to two decimals, and the band follows it:
// within a tenth either way the fight could go either way.
TEST(OddsBands, FollowTheRatioAsThePlayerReadsIt) {
    using Estimate = Odds::Estimate;
    struct Case {
        int squad, enemy;
        int hundredths;
        Estimate estimate;
        const char* times;
    };
    // hundredths is the stronger side over the weaker, rounded: 92 against 88 is 1.045, so 105.
    // times always divides the enemy by the squad, so the same fight reads 0.96. The bands are
    // uneven: 125 is enough for Favoured, but Hopeless begins at 180. An empty squad cannot be
    // divided by and gets INT32_MAX and the text "0".
    for (const auto& [squad, enemy, hundredths, estimate, times] : {
             Case{250, 100, 250, Estimate::Favoured, "0.40"},
             Case{125, 100, 125, Estimate::Favoured, "0.80"},
             Case{124, 100, 124, Estimate::LikelyWon, "0.81"},
             Case{110, 100, 110, Estimate::LikelyWon, "0.91"},
             Case{92, 88, 105, Estimate::Even, "0.96"},  // the raid that cost a survivor, once called likely won
             Case{109, 100, 109, Estimate::Even, "0.92"},
             Case{100, 100, 100, Estimate::Even, "1.00"},
             Case{100, 109, 109, Estimate::Even, "1.09"},
             Case{100, 110, 110, Estimate::LikelyLost, "1.10"},
             Case{100, 179, 179, Estimate::LikelyLost, "1.79"},
             Case{100, 180, 180, Estimate::Hopeless, "1.80"},
             Case{0, 50, INT32_MAX, Estimate::Hopeless, "0"},
         }) {
        const Odds odds{squad, enemy};
        EXPECT_EQ(odds.hundredths(), hundredths) << squad << " against " << enemy;
        EXPECT_EQ(odds.estimate(), estimate) << squad << " against " << enemy;
        EXPECT_EQ(odds.times(), times) << squad << " against " << enemy;
    }
}

TEST_F(RaidRulesTest, TheRankingPaysByPlaceOnceADay) {
    // Measures the diamonds gained instead of reading an answer, so a refused claim counts as 0.
    const auto claim = [&] {
        const int before = player().diamonds;
        client.ask(Msg::GetRankingListReward);
        return player().diamonds - before;
    };
    EXPECT_EQ(claim(), 5);
    EXPECT_EQ(claim(), 0);
    server.skip(24 * 3600);
    edit([&](Player& player) { player.heart = 1'000'000, player.level = 9; });
    // Below level 10 nothing is paid, and the refused claim does not use up the day: at level 10
    // the same day still pays 50.
    EXPECT_EQ(claim(), 0);
    edit([](Player& player) { player.level = 10; });
    EXPECT_EQ(claim(), 50);
}

}  // namespace
