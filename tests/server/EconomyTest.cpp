// The town's rules, through raw messages. The numbers are those of assets/tables.

#include <gmock/gmock.h>

#include <climits>

#include "server/rules/Goods.h"
#include "server/rules/Orders.h"
#include "server/rules/Progress.h"
#include "server/rules/Town.h"
#include "tests/server/Refusals.h"
#include "tests/server_support/Prepared.h"
#include "tests/server_support/RawClient.h"

namespace {

using namespace server;
using namespace test;
using namespace BuildingType;

constexpr int FREE_X = 36, FREE_Y = 46;  // in the town square
// Types of buildings. They are numbered apart from the items below: 2001 is both PINE and
// RADISHES, and 1001 both CHERRY_TREE and RADISH_SEEDS.
constexpr int PINE = 2001, BENCH = 502, CHERRY_TREE = 1001;
// What an order names. The seeds that it uses up are an item with another id: RADISH is 1, and its
// seeds are 1001.
constexpr int RADISH = 1, WHEAT = 3, COTTON = 4;
constexpr int RADISH_SEEDS = 1001, WHEAT_SEEDS = 1003, RADISHES = 2001, SCRAP = 2101, MACHETE = 3301, AXE = 3302;

class EconomyTest : public testing::Test {
protected:
    // Has to be called first in each test, since there is no client before it. The expected sums
    // start from the settled town's 600 gold, 400 wood, 200 stone and 100 diamonds, unless
    // `prepare` or an edit changes them.
    void start(const std::function<void(Player&)>& prepare = {}) {
        client.emplace(server, server.addAccount([&](Player& player) {
            makeSettled(player);
            if (prepare) prepare(player);
        }));
    }
    void edit(const std::function<void(Player&)>& change) { server->edit(client->id(), change); }
    Player player() const { return client->player(); }
    Building building(int type) const { return buildingOf(player(), type); }
    int uid(int type) const { return building(type).uid; }

    template <class... Fields>
    Answers ask(Msg code, const Fields&... fields) {
        return client->ask(code, fields...);
    }

    // The result is the fifth field, after the fields for the building and its site. It is 1 when
    // the building is begun, and each reason for a refusal has its own negative number. With
    // topUp, diamonds pay for what is lacking.
    int build(int type, int x = FREE_X, int y = FREE_Y, bool topUp = false) {
        return std::get<4>(
            ask(Msg::BuildingNew, type, x, y, topUp).last<int, int, int16_t, int16_t, int>(Msg::OnBuildingNew));
    }
    int upgrade(int uid, bool topUp = false) {
        return resultOf(ask(Msg::BuildingUpgrade, uid, topUp), Msg::OnBuildingUpgrade);
    }
    int collect(int type) { return resultOf(ask(Msg::BuildingGetRes, uid(type)), Msg::OnBuildingGetRes); }
    // Planting, research, the workshop and the broadcast share this message, and the mode tells
    // them apart. An id of -1 cancels what is growing or being researched.
    int order(int uid, int id, OrderMode mode) {
        return resultOf(ask(Msg::BuildingPlant, uid, id, mode), Msg::OnBuildingPlantRes);
    }
    static int resultOf(const Answers& answers, Msg code) { return std::get<1>(answers.last<int, int>(code)); }
    static Alert alertOf(const Answers& answers) { return static_cast<Alert>(resultOf(answers, Msg::OnAlert)); }

    TestServer server;
    std::optional<RawClient> client;
};

TEST_F(EconomyTest, NoBuildingOfAPreparedOrNewTownStandsOnAnother) {
    start(makeVeteran);
    const Player town = player();
    EXPECT_GT(countOfType(town, PINE), 10);
    for (const auto& [id, each] : town.buildings) {
        // The building's own id is passed along so that it does not count as standing in its own
        // way.
        EXPECT_TRUE(isFreeSite(server->tables(), town, rowOf(server->tables(), each), each.x, each.y, id)) << each.type;
    }
}

TEST_F(EconomyTest, APageIsBoundedWhateverIsAsked) {
    start();
    const int total = player().buildings.size();
    // Each case is the first index, the count asked for and the count sent. A page holds at most
    // 10, the last one holds what is left, and a start past the end or a negative number gives an
    // empty page.
    const std::tuple<int16_t, int16_t, int> cases[] = {
        {0, 10, 10}, {0, SHRT_MAX, 10}, {total - 3, 10, 3}, {total, 10, 0}, {SHRT_MAX, 10, 0}, {-1, 10, 0}, {0, -1, 0}};
    for (const auto& [from, count, sent] : cases) {
        const Answers page = ask(Msg::GetBuildingData, from, count);
        EXPECT_EQ(std::ssize(page.all<>(Msg::OnBuildingNtfy)), sent) << from << " " << count;
        EXPECT_EQ(page.last<int16_t>(Msg::OnBuildingDataNum), std::tuple(sent));
    }
}

TEST_F(EconomyTest, ARefusedBuildingChangesNothing) {
    start();
    // A pine is refused like a type that does not exist: it stands in the town but cannot be
    // built.
    for (const int type : {-1, 2, PINE, INT_MAX, INT_MIN}) EXPECT_REFUSED(build(type), -1) << type;
    // With INT_MAX - 1, adding a width of two or more would overflow an int, so the bounds have to
    // be checked without that sum.
    const std::pair<int, int> badSites[] = {{-2, 10}, {78, 40}, {40, 78}, {37, 46}, {48, 40}, {INT_MAX - 1, 40}};
    for (const auto& [x, y] : badSites) EXPECT_REFUSED(build(House, x, y), -2) << x << "," << y;
    for (const int type : {Base, Storehouse, Radar, WoodProducer}) EXPECT_REFUSED(build(type), -4) << type;
    EXPECT_REFUSED(build(BENCH), -6);
    EXPECT_REFUSED(build(CHERRY_TREE), -9);

    // Without topUp the missing wood is the reason, -3. With it the missing diamonds are, -8.
    edit([](Player& player) { player.wood = player.diamonds = 0; });
    EXPECT_REFUSED(build(House), -3);
    EXPECT_REFUSED(build(House, FREE_X, FREE_Y, true), -8);

    edit(makeRich);
    // Two jobs under way occupy all the builders, so the third is refused although the player can
    // pay for it.
    ASSERT_EQ(build(CropPlot, 52, 34), 1);
    ASSERT_EQ(build(CropPlot, 52, 38), 1);
    EXPECT_REFUSED(build(House), -7);
}

TEST_F(EconomyTest, AJobEndsOnceWhenItsTimeIsUpAndProducesFromThen) {
    start();
    ASSERT_EQ(build(StoneProducer), 1);
    EXPECT_EQ(player().wood, 400 - 40);
    server.skip(5);
    EXPECT_REFUSED(ask(Msg::BuildingStateChange, uid(StoneProducer)).has(Msg::OnBuildingStateChange), false);
    EXPECT_REFUSED(collect(StoneProducer), 0);

    // The job took 10 s and is asked about only at 100 s. The answer still carries START + 10, and
    // the producer has worked for the 90 s since then, which makes 75 stone.
    server.skip(5 + 90);
    EXPECT_EQ((ask(Msg::BuildingStateChange, uid(StoneProducer)).last<int, int, int>(Msg::OnBuildingStateChange)),
              std::tuple(uid(StoneProducer), 2, TestServer::START + 10));
    EXPECT_EQ(player().exp, 8);
    // The job is already over, so there is nothing left to finish and no experience to earn twice.
    EXPECT_REFUSED(ask(Msg::BuildingFastSuccess, uid(StoneProducer)).has(Msg::OnBuildingStateChange), false);
    EXPECT_EQ(collect(StoneProducer), 1);
    EXPECT_EQ(player().stone, 200 + 75);
}

TEST_F(EconomyTest, AnUpgradeIsRefusedWithItsReason) {
    start([](Player& player) { haveBuilding(player, Radar, 10); });
    EXPECT_REFUSED(upgrade(12345), 0);
    // Level 10 is the radar's last.
    EXPECT_REFUSED(upgrade(uid(Radar)), -1);
    EXPECT_REFUSED(upgrade(uid(Base)), -4);
    EXPECT_REFUSED(upgrade(uid(House)), -4);

    edit([](Player& player) {
        // The house was refused with -4 under the first base. A base of level 2 lifts that, so the
        // lack of stone comes to light.
        haveBuilding(player, Base, 2);
        player.stone = player.diamonds = 0;
    });
    EXPECT_REFUSED(upgrade(uid(House)), -3);
    EXPECT_REFUSED(upgrade(uid(House), true), -6);
    EXPECT_REFUSED(resultOf(ask(Msg::BuildingUpgradeNow, uid(House)), Msg::OnBuildingUpgradeNow), -6);

    edit(makeRich);
    ASSERT_EQ(upgrade(uid(House)), 1);
    // The same house is already being upgraded, which is -2. Once the storehouse has taken the
    // second builder, a third building gets -5.
    EXPECT_REFUSED(upgrade(uid(House)), -2);
    ASSERT_EQ(upgrade(uid(Storehouse)), 1);
    EXPECT_REFUSED(upgrade(uid(WoodProducer)), -5);
}

TEST_F(EconomyTest, DiamondsBuyWhatTheClientQuotes) {
    // Base level 5 takes 180 s, 1200 gold, 1000 wood, 600 stone and 300 steel.
    const auto prepare = [](Player& player) {
        haveBuilding(player, Base, 4);
        player.level = 8;
        player.gold = 1199, player.wood = 1500, player.stone = 0, player.steel = 200, player.diamonds = 100;
    };
    start(prepare);
    ASSERT_EQ(upgrade(uid(Base), true), 1);
    // Lacking are 1 gold, 600 stone and 100 steel. One diamond stands for 50 gold, 30 stone or 15
    // steel, rounded down but at least 1, which gives 1, 20 and 6. The wood is there and is paid
    // as wood.
    EXPECT_EQ(player().diamonds, 100 - (1 + 20 + 6));
    EXPECT_EQ(std::tuple(player().gold, player().wood, player().steel), std::tuple(0, 500, 0));

    // Of the 180 s, 130 are left, and at one diamond for each full minute that makes 2.
    server.skip(50);
    ask(Msg::BuildingUpgradeFastSuccess, uid(Base));
    EXPECT_EQ(player().diamonds, 73 - 2);
    EXPECT_EQ(building(Base).level, 5);

    edit(prepare);
    ask(Msg::BuildingUpgradeNow, uid(Base));
    // Finishing at once is paid in diamonds alone: 3 for the 180 s, then 24, 25, 20 and 20 for the
    // full price in gold, wood, stone and steel. That is 92, and the stock of wood stays as it
    // was.
    EXPECT_EQ(player().diamonds, 100 - (3 + 24 + 25 + 20 + 20));
    EXPECT_EQ(player().wood, 1500);
    EXPECT_EQ(building(Base).level, 5);
}

TEST_F(EconomyTest, WithoutDiamondsOnlyAnAdFinishesEarlyAndAKennelBringsADog) {
    start([](Player& player) {
        haveBuilding(player, Base, 2);
        player.diamonds = 0;
    });
    ASSERT_EQ(build(DogHouse), 1);
    EXPECT_REFUSED(alertOf(ask(Msg::BuildingFastSuccess, uid(DogHouse))), Alert::NoDiamonds);
    EXPECT_TRUE(ask(Msg::BuildingFastSuccessByAD, uid(DogHouse)).has(Msg::OnSurvivorNtfy));
    EXPECT_FALSE(isBusy(building(DogHouse)));
    // The dog counts as a role, next to the three that the town begins with.
    EXPECT_EQ(player().roles.size(), 4u);
}

TEST_F(EconomyTest, WhatTheStorehouseCannotTakeWaitsInTheProducer) {
    start([](Player& player) { player.wood = 900; });
    server.skip(24 * 3600);  // the sawmill is full at 660
    // The alert says how much waits: 100 of the 660 fitted.
    const auto [waits, alert] = ask(Msg::BuildingGetRes, uid(WoodProducer)).last<int, int>(Msg::OnAlert);
    EXPECT_EQ(static_cast<Alert>(alert), Alert::WoodKept);
    EXPECT_EQ(waits, 560);
    EXPECT_EQ(player().wood, 1000);
    EXPECT_REFUSED(collect(WoodProducer), 0);

    // With room in the storehouse, the 560 that were left can be collected. No time has passed, so
    // a second try finds nothing.
    edit([](Player& player) { player.wood = 0; });
    EXPECT_EQ(collect(WoodProducer), 1);
    EXPECT_EQ(player().wood, 560);
    EXPECT_REFUSED(collect(WoodProducer), 0);
}

TEST_F(EconomyTest, StartingAnUpgradeCollectsTheProduce) {
    start([](Player& player) { haveBuilding(player, Base, 2); });
    ASSERT_EQ(upgrade(uid(WoodProducer)), 1);
    // No time is skipped, so the 60 were already waiting in the producer. The upgrade itself costs
    // 30.
    EXPECT_EQ(player().wood, 400 - 30 + 60);
}

TEST_F(EconomyTest, MovingAndClearing) {
    start();
    const auto move = [&](int uid, int16_t x, int16_t y) {
        return ask(Msg::BuildingMove, uid, x, y).last<int, int16_t, int16_t, int>(Msg::OnBuildingMove);
    };
    const auto clear = [&](int uid) { return resultOf(ask(Msg::BuildingRemove, uid, false), Msg::OnBuildingRemove); };

    EXPECT_EQ(move(uid(House), 46, 46), std::tuple(uid(House), 46, 46, 1));  // onto a part of its old site
    // A refusal answers with the site where the house still stands, not with the one asked for.
    EXPECT_REFUSED(move(uid(House), 46, 40), std::tuple(uid(House), 46, 46, 0));
    EXPECT_REFUSED(std::get<3>(move(uid(PINE), FREE_X, FREE_Y)), 0);
    EXPECT_REFUSED(clear(uid(House)), 0);

    // Kept in a variable because uid(PINE) finds another pine once this one is gone.
    const int pine = uid(PINE);
    EXPECT_EQ(clear(pine), 1);
    EXPECT_EQ(std::tuple(player().gold, player().wood), std::tuple(580, 440));
    EXPECT_REFUSED(clear(pine), 0);
    // Clearing a pine costs 20 gold, so 19 is one too few.
    edit([](Player& player) { player.gold = 19; });
    EXPECT_REFUSED(clear(uid(PINE)), 0);
}

TEST_F(EconomyTest, AnOrnamentIsUnlockedOnceAndCheersWhileItStands) {
    start([](Player& player) {
        haveBuilding(player, Base, 2);
        player.heart = 25;
    });
    const auto unlock = [&](int type) { return resultOf(ask(Msg::UnlockBuild, type), Msg::OnUnlockBuild); };
    EXPECT_REFUSED(unlock(House), 0);
    EXPECT_EQ(unlock(CHERRY_TREE), 1);
    // The answer 1 means that the type is unlocked, not that this request has done it.
    EXPECT_REFUSED(unlock(CHERRY_TREE), 1);

    ASSERT_EQ(build(CHERRY_TREE), 1);
    EXPECT_EQ(player().diamonds, 85);
    // The tree cheers once it is finished: happiness goes from 80 to 85, and back to 80 when it is
    // removed.
    ask(Msg::BuildingFastSuccessByAD, uid(CHERRY_TREE));
    EXPECT_EQ(player().happiness, 85);
    ask(Msg::BuildingRemove, uid(CHERRY_TREE), false);
    EXPECT_EQ(std::tuple(player().happiness, player().gold), std::tuple(80, 600 - 150));
}

TEST_F(EconomyTest, PlotsAreSownWhileSeedsLastAndHarvestedWhenRipe) {
    start([](Player& player) { player.items[RADISH_SEEDS] = 2; });
    // Placed through the server's own rule and not by build(), which would run out of builders at
    // the third plot.
    for (const int y : {34, 38, 42}) server->act(client->id(), [&](Request& r) { placeBuilding(r, CropPlot, 52, y); });
    EXPECT_REFUSED(order(uid(House), RADISH, OrderMode::Plant), -1);
    EXPECT_REFUSED(order(uid(CropPlot), 99, OrderMode::Plant), -1);
    EXPECT_REFUSED(alertOf(ask(Msg::BuildingPlant, -1, COTTON, OrderMode::Plant)), Alert::NoSeeds);

    // A uid of -1 means every plot that can be sown. There are three plots but two seeds, so two
    // answers come.
    EXPECT_EQ(ask(Msg::BuildingPlant, -1, RADISH, OrderMode::Plant).all<>(Msg::OnBuildingPlantRes).size(), 2u);
    // An item that is used up is taken out of the map and not kept with a count of 0.
    EXPECT_FALSE(player().items.contains(RADISH_SEEDS));
    // This plot already has radishes growing.
    EXPECT_REFUSED(order(uid(CropPlot), WHEAT, OrderMode::Plant), -1);
    // Radishes take 20 s, so one second before that there is nothing to harvest.
    server.skip(19);
    EXPECT_REFUSED(collect(CropPlot), 0);
    server.skip(1);
    EXPECT_EQ(collect(CropPlot), 1);
    EXPECT_EQ(held(player(), RADISHES), 4);
    EXPECT_EQ(player().gold, 602);  // the farmer's share
    EXPECT_EQ(progressOf(player(), Deed::Harvested), 1);
    EXPECT_REFUSED(collect(CropPlot), 0);

    ASSERT_EQ(order(uid(CropPlot), WHEAT, OrderMode::Plant), 1);
    // Cancelling has an answer of its own, 100, and empties the plot.
    EXPECT_EQ(order(uid(CropPlot), -1, OrderMode::Plant), 100);
    EXPECT_EQ(building(CropPlot).seed, 0);
}

TEST_F(EconomyTest, TheLabMultipliesASeedThatThePlayerHolds) {
    start([](Player& player) { haveBuilding(player, Research); });
    const auto research = [&](int seed) { return order(uid(Research), seed, OrderMode::Research); };
    EXPECT_REFUSED(research(99), -1);
    // Wheat needs a lab of level 2, and cotton is refused there because the player holds no seed
    // of it.
    EXPECT_REFUSED(research(WHEAT), -2);
    edit([](Player& player) { haveBuilding(player, Research, 2); });
    EXPECT_REFUSED(research(COTTON), -3);

    ASSERT_EQ(research(RADISH), 1);
    EXPECT_REFUSED(research(WHEAT), -4);
    ASSERT_EQ(research(-1), 1);
    // Time passes with the lab idle. Wheat must still take its full 120 s from its own start, so
    // none of these 100 s may count.
    server.skip(100);
    ASSERT_EQ(research(WHEAT), 1);
    server.skip(119);
    EXPECT_REFUSED(collect(Research), 0);
    server.skip(1);
    EXPECT_EQ(collect(Research), 1);
    EXPECT_EQ(held(player(), WHEAT_SEEDS), 2 + 6);
}

TEST_F(EconomyTest, TheWorkshopMakesOneOrAsManyAsItCan) {
    start([](Player& player) {
        haveBuilding(player, Workshop);
        player.items[SCRAP] = 15;
    });
    EXPECT_REFUSED(order(uid(Workshop), SCRAP, OrderMode::MakeOne), -1);
    EXPECT_REFUSED(order(uid(Workshop), AXE, OrderMode::MakeOne), -2);
    EXPECT_EQ(order(uid(Workshop), MACHETE, OrderMode::MakeOne), 1);
    EXPECT_EQ(held(player(), MACHETE), 1);
    // A machete takes 4 SCRAP. The first leaves 11 of the 15, which is enough for two more, and
    // the last 3 are too few for another.
    EXPECT_EQ(order(uid(Workshop), MACHETE, OrderMode::MakeMost), 1);
    EXPECT_EQ(std::tuple(held(player(), MACHETE), held(player(), SCRAP)), std::tuple(3, 3));
    EXPECT_REFUSED(order(uid(Workshop), MACHETE, OrderMode::MakeMost), -3);
}

TEST_F(EconomyTest, GuestsComeToABroadcastAndAreHiredOrLeave) {
    start();
    const auto hire = [&](int id) { return resultOf(ask(Msg::RoleHire, id, false, "Ada"), Msg::OnRoleHire); };
    // There is no station yet. The order names no building, as the uid is 0.
    EXPECT_REFUSED(order(0, 0, OrderMode::Broadcast), -1);
    edit([](Player& player) { haveBuilding(player, Broadcast); });

    const auto guests = ask(Msg::BuildingPlant, 0, 0, OrderMode::Broadcast).all<int>(Msg::OnGuestRoleCome);
    ASSERT_EQ(guests.size(), 2u);
    const int first = std::get<0>(guests[0]), second = std::get<0>(guests[1]);
    EXPECT_REFUSED(order(0, 0, OrderMode::Broadcast), -2);

    edit([](Player& player) { player.gold = 0; });
    EXPECT_REFUSED(hire(first), -2);
    edit([](Player& player) { player.gold = 600; });
    EXPECT_EQ(hire(first), 1);
    EXPECT_EQ(player().roles.at(first).name, "Ada");
    // Whoever has been hired is no longer a guest, so the id is not found again.
    EXPECT_REFUSED(hire(first), 0);
    EXPECT_REFUSED(hire(second), -1);

    server.skip(240);
    // The guest leaves without a request from the client, so the message is collected and not
    // asked for.
    EXPECT_EQ(client->collect().last<int>(Msg::OnGuestRoleLeave), std::tuple(second));
    // With an id of 1 the broadcast costs a diamond, while with 0 it is free.
    EXPECT_EQ(order(0, 1, OrderMode::Broadcast), 1);
    EXPECT_EQ(player().diamonds, 99);
}

TEST_F(EconomyTest, TheSharedRulesKeepTheirBounds) {
    start();
    server->act(client->id(), [](Request& request) {
        const Player& player = request.player();
        // The town has 600 gold, so each 400 could be paid alone, but the sum of 800 cannot.
        EXPECT_EQ(pay(request, {{ResKind::Gold, 400}, {ResKind::Gold, 400}}), Payment::LacksGoods);
        // Diamonds stand in for resources, but not for an item such as SCRAP.
        EXPECT_EQ(pay(request, {{ResKind::Gold, 1}, {SCRAP, 1}}, true), Payment::LacksGoods);
        // At 50 gold a diamond, this costs ten times INT_MAX in diamonds. A price squeezed into an
        // int would wrap around and might look payable.
        EXPECT_EQ(pay(request, {{ResKind::Gold, int64_t{INT_MAX} * 500}}, true), Payment::LacksDiamonds);
        EXPECT_EQ(pay(request, {{ResKind::Gold, -5}, {0, 7}}), Payment::Paid);
        // give() returns what was really added, so a negative amount or an unknown item gives 0.
        EXPECT_EQ(give(request, {ResKind::Gold, -5}), 0);
        EXPECT_EQ(give(request, {4242, 1}), 0);
        EXPECT_EQ(player.gold, 600);

        // Happiness stops at 100, so only 20 of the 50 are added to the 80.
        EXPECT_EQ(give(request, {ResKind::Happiness, 50}), 20);
        EXPECT_EQ(give(request, {ResKind::Wood, 5000}), 600) << "no more than the storehouse holds";
        EXPECT_EQ(give(request, {ResKind::Wood, 1}), 0);
        EXPECT_EQ(player.wood, 1000);

        // The first level takes 20 and the second 35, which leaves 7 at level 3. INT_MAX on top of
        // these 7 would overflow an int, and the player must stop at level 30 with its experience
        // full.
        giveExp(request, 20 + 35 + 7);
        EXPECT_EQ(std::tuple(player.level, player.exp), std::tuple(3, 7));
        giveExp(request, INT_MAX);
        EXPECT_EQ(std::tuple(player.level, player.exp), std::tuple(30, request.tables().getLevelUpNeedExp(30)));
        setParam(request, Param::Boxes, 2);
    });
    EXPECT_TRUE(client->collect().has(Msg::OnAlertS));
    // The client asks for 99 but gets back the 2 that the server had set, and entering the game
    // reports the same 2.
    EXPECT_EQ(resultOf(ask(Msg::SetParam, Param::Boxes, 99), Msg::OnGetParam), 2);
    EXPECT_EQ(resultOf(ask(Msg::EnterGame, CLIENT_VERSION), Msg::OnGetParam), 2);
}

}  // namespace
