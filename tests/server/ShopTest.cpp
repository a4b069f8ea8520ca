// The merchant, packs and offers, through raw messages. The numbers are those of assets/tables.

#include <gmock/gmock.h>

#include <climits>

#include "Common/Kinds.h"
#include "server/rules/Goods.h"
#include "server/rules/Progress.h"
#include "server/state/Json.h"
#include "tests/server_support/Prepared.h"
#include "tests/server_support/RawClient.h"

namespace {

using namespace server;
using namespace test;

// Tests the shop's deals with one raw client per test, moving the server's clock to the very
// second at which a stock or an offer changes. The buying and selling helpers return the result
// code of the answer, 1 for success and a negative number for a refusal. Where a test needs a
// certain purse, level or store, edit writes it straight into the server's player, and the next
// request works on that state.
constexpr int RADISH_SEEDS = 1001, PUMPKIN_SEEDS = 1008, RADISH = 2001, CHAINSAW = 3303, BADGE = 5001;
constexpr int WOOD_PACK = 3, HAPPINESS_PACK = 6, GUNNER_PACK = 2;
constexpr Time STOCK_SECONDS = 1800;

class ShopServerTest : public testing::Test {
protected:
    void edit(const std::function<void(Player&)>& change) { server->edit(client.id(), change); }
    Player player() const { return client.player(); }

    std::map<int, int> stock() {
        std::map<int, int> counts;
        for (const auto& [id, count] : client.ask(Msg::LoadShop).all<int, int16_t>(Msg::OnLoadShop)) counts[id] = count;
        return counts;
    }
    int buy(int item, int count, bool topUp = false) {
        return std::get<0>(client.ask(Msg::BuyItem, item, count, topUp).last<int>(Msg::OnBuyItemResult));
    }
    int sell(int item, int count) {
        return std::get<0>(client.ask(Msg::SellItem, item, count).last<int>(Msg::OnSellItemResult));
    }
    int resultOf(Msg request, int id, Msg answer) {
        return std::get<1>(client.ask(request, id).last<int, int>(answer));
    }
    int buyPack(int id) { return resultOf(Msg::BuyResPack, id, Msg::OnBuyResPack); }
    int buyRole(int id) { return resultOf(Msg::BuyRolePack, id, Msg::OnBuyRolePack); }
    int buyOffer(int id) { return resultOf(Msg::BuyTimeLimit, id, Msg::OnBuyTimeLimit); }
    std::tuple<int, int, bool> offer() {
        return client.ask(Msg::GetTimeLimit).last<int, int, bool>(Msg::OnGetTimeLimit);
    }

    TestServer server;
    RawClient client{server, server.addAccount()};
};

TEST_F(ShopServerTest, EveryStockHasSeedsAndTheWaresTakeTurns) {
    EXPECT_FALSE(stock().contains(PUMPKIN_SEEDS));
    edit(makeVeteran);
    std::map<int, int> previous;
    for (int turn = 0; turn < 8; ++turn) {
        server.skip(STOCK_SECONDS);
        const auto counts = stock();
        for (int seeds = RADISH_SEEDS; seeds <= PUMPKIN_SEEDS; ++seeds) EXPECT_TRUE(counts.contains(seeds)) << seeds;
        EXPECT_FALSE(counts.contains(CHAINSAW) || counts.contains(BADGE));
        // exchange hands back the stock of the turn before and keeps this one for the next. The
        // first turn compares with an empty map, so two real stocks are compared from the second
        // turn on.
        EXPECT_NE(std::exchange(previous, counts), counts);
    }
}

TEST_F(ShopServerTest, AskingAgainDoesNotRefillTheStockBeforeItsTime) {
    stock();
    EXPECT_EQ(buy(RADISH_SEEDS, 20), 1);
    // The 20 bought were the whole stock. One second short of 1800 the seeds are still gone, and
    // at 1800 the full 20 are back.
    server.skip(STOCK_SECONDS - 1);
    EXPECT_FALSE(stock().contains(RADISH_SEEDS));
    server.skip(1);
    EXPECT_EQ(stock()[RADISH_SEEDS], 20);
}

TEST_F(ShopServerTest, RefusedDealsChangeNothing) {
    stock();
    edit([](Player& player) {
        player.gold = player.diamonds = 0;
        player.happiness = 100;
        player.items[BADGE] = 1;
    });
    // Asked before the snapshot, so that anything the asking itself changes is not taken for an
    // effect of the refusals.
    const int offerId = std::get<0>(offer());
    const std::string before = json::toText(player());

    for (const int count : {0, -1, INT_MIN}) {
        EXPECT_EQ(buy(RADISH_SEEDS, count), -1);
        EXPECT_EQ(sell(RADISH_SEEDS, count), -1);
    }
    EXPECT_EQ(buy(CHAINSAW, 1), -1);
    EXPECT_EQ(buy(RADISH_SEEDS, 1), -2);
    // Gold is 0 here too, yet the answer is -3 and not -2: a stock that is too small is reported
    // ahead of the missing gold.
    EXPECT_EQ(buy(RADISH_SEEDS, INT_MAX), -3);
    EXPECT_EQ(buy(RADISH_SEEDS, 1, true), -4);
    EXPECT_EQ(sell(BADGE, 1), -1);
    EXPECT_EQ(sell(ResKind::Wood, 1), -1);
    EXPECT_EQ(sell(RADISH, 1), -2);
    EXPECT_EQ(sell(RADISH_SEEDS, INT_MAX), -2);
    // Happiness is already at 100, and that is reported ahead of the empty purse; the wood pack
    // has room and fails on the price.
    EXPECT_EQ(buyPack(HAPPINESS_PACK), -1);
    EXPECT_EQ(buyPack(WOOD_PACK), -2);
    EXPECT_EQ(buyPack(99), -4);
    EXPECT_EQ(buyRole(99), -4);
    EXPECT_EQ(buyOffer(offerId + 1), -1);
    EXPECT_EQ(buyOffer(offerId), -2);
    EXPECT_EQ(json::toText(player()), before);
}

// As spoils and harvests are: the shop tells beforehand of what would not fit.
TEST_F(ShopServerTest, APackFillsTheStorehouseAndHappinessAsFarAsTheyHaveRoomAndNotTheBeds) {
    edit([](Player& player) { makeRich(player), haveBuilding(player, BuildingType::House); });
    const int room = roomFor(server->tables(), player(), ResKind::Wood);
    // Leaves room for exactly 300 wood, however much the storehouse can hold.
    edit([&](Player& player) { player.wood += room - 300; });
    EXPECT_EQ(buyPack(WOOD_PACK), 1);
    EXPECT_EQ(roomFor(server->tables(), player(), ResKind::Wood), 0) << "300 of the 800 went in";
    edit([](Player& player) { player.happiness = 90; });
    EXPECT_EQ(buyPack(HAPPINESS_PACK), 1);
    EXPECT_EQ(player().happiness, 100);

    int result = 1;
    // Buys until the beds run out. The bound of ten ends the loop even if no refusal comes, and
    // then the check below fails.
    for (int bought = 0; bought < 10 && result == 1; ++bought) result = buyRole(GUNNER_PACK);
    EXPECT_EQ(result, -1);
    // Clearing the roles frees the beds again, so the price is what is left to refuse: 34 diamonds
    // are too few.
    edit([](Player& player) { player.roles.clear(), player.diamonds = 34; });
    EXPECT_EQ(buyRole(GUNNER_PACK), -2);
}

TEST_F(ShopServerTest, AnOfferIsSoldOnceAndThenGivesWayToTheNext) {
    const auto [id, secondsLeft, open] = offer();
    EXPECT_TRUE(open);
    EXPECT_EQ(buyOffer(id), 1);
    server.skip(secondsLeft - 1);
    // Still the current offer, but sold: -3. Once its time is up the same id gives -1, since
    // another offer has taken its place.
    EXPECT_EQ(buyOffer(id), -3);
    EXPECT_EQ(offer(), std::tuple(id, 1, false));
    server.skip(1);
    EXPECT_EQ(buyOffer(id), -1);
    EXPECT_EQ(buyOffer(std::get<0>(offer())), 1);
}

TEST_F(ShopServerTest, TheRechargePackParameterIsTheSecondOfTheLastPurchase) {
    const auto rechargePack = [&] {
        return std::get<1>(client.ask(Msg::GetParam, Param::RechargePack).last<Param, int>(Msg::OnGetParam));
    };
    server.skip(40 * 24 * 3600);
    EXPECT_EQ(rechargePack(), 0);  // never bought: not a count of days
    // An hour before now, so the time of the purchase differs from the time of the edit; a day
    // later it must still read the same.
    const int boughtAt = static_cast<int>(server.now()) - 3600;
    edit([&](Player& player) { player.params[static_cast<int>(Param::RechargePack)] = boughtAt; });
    server.skip(24 * 3600);
    EXPECT_EQ(rechargePack(), boughtAt);
}

}  // namespace
