// The orders that the town HUD prices and confirms, from the action bar to the server.

#include "Dialogs/Framework/DialogUseGold.h"
#include "server/rules/Town.h"
#include "tests/Town/TownTest.h"

using namespace engine;
using testing::Contains;

namespace {

constexpr int OAK = 2002, CHERRY_TREE = 1001;
constexpr int GOLD_PER_DIAMOND = 50;

// Gives orders the way a player does, by the selected building's action bar, and reads the outcome
// from the server's record, so a test sees both the HUD's offer and what the order did.
class HudCommands : public TownTest {
protected:
    void order(int type, const char* actionButton) {
        select(building(type));
        tap(actionButton);
        settle();
    }
    void accept() {
        tap("btn_ok");
        settle();
    }
    // Returns a copy, so it has to be called again after each order to see what changed.
    server::Building saved(int type) { return test::buildingOf(player(), type); }

    /// Starts work that has `seconds` to go.
    void startJob(server::Player& player, int type, BuildState state, int seconds) {
        server::Building& job = test::haveBuilding(player, type, 1);
        job.state = static_cast<decltype(job.state)>(state);
        // An upgrade takes the time of the level it leads to, 2, while the building itself still
        // has level 1.
        const int level = state == BUILD_STATE_UPGRADING ? 2 : 1;
        // The start is set back so that start plus build time falls `seconds` from now: with a
        // build time of 600 and 150 to go, the work began 450 seconds ago.
        job.stateTime = server.now() + seconds - tables().getBuildInfo(type, level)->buildTime;
    }
    // The Radar and the Workshop take up the builders, with the Workshop the nearer to its end.
    // Tests below rest on both facts.
    void openBusyTown() {
        openTown([&](server::Player& player) {
            test::makeVeteran(player);
            startJob(player, BuildingType::Radar, BUILD_STATE_BUILDING, 1015);
            startJob(player, BuildingType::Workshop, BUILD_STATE_UPGRADING, 150);
        });
    }
};

class HudFinishing : public HudCommands, public testing::WithParamInterface<bool> {};
INSTANTIATE_TEST_SUITE_P(, HudFinishing, testing::Bool(), [](const auto& byAd) { return byAd.param ? "ad" : "paid"; });

TEST_P(HudFinishing, EndsAnUpgradeAndAConstruction) {
    const bool byAd = GetParam();
    openBusyTown();
    // The prices agree with the whole minutes left: 150 / 60 gives 2 and 1015 / 60 gives 16. The
    // spare 30 and 55 seconds leave room for the time that the steps before each offer take.
    for (const auto& [type, price, key] : {std::tuple{BuildingType::Workshop, 2, "S_FAST_BUILDING_1"},
                                           std::tuple{BuildingType::Radar, 16, "S_FAST_BUILDING_0"}}) {
        // Read anew in each pass, as the first pass may have been paid for.
        const int diamonds = data().getGameGold();
        order(type, "ui_b_thunder.png");
        EXPECT_THAT(shownTexts(),
                    Contains(testing::StartsWith(LStrings::format(key, text(tables().getBuildInfo(type, 1)->name)))));
        EXPECT_EQ(textOf("btn_ok"), std::to_string(price));
        if (byAd) {
            // The search is limited to the dialog, because the HUD has a button of the same name.
            tap({DialogUseGold::shared(), "btn_ad"});
            finishAd();
        } else {
            accept();
        }
        EXPECT_FALSE(server::isBusy(saved(type)));
        EXPECT_EQ(data().getGameGold(), diamonds - (byAd ? 0 : price));
    }
    play(3);  // a building shows as finished for a moment
    expectModelMatchesServer();
}

TEST_F(HudCommands, AnOfferToFinishCountsDownWithItsTimerAndEndsWithIt) {
    using BuildingType::House;
    openTown([&](server::Player& player) {
        test::makeVeteran(player);
        startJob(player, House, BUILD_STATE_BUILDING, 130);
    });
    const int diamonds = data().getGameGold();
    const std::string name = text(tables().getBuildInfo(House, 1)->name);
    order(House, "ui_b_thunder.png");
    const BuildData& job = *data().m_station.getBuildData(building(House).m_id);
    // The second that it last showed, or the one before.
    const auto question = [&] {
        // With 99 seconds left, the texts for 99 and 100 are both accepted, since the label may
        // not have been refreshed within the current second.
        const auto left = static_cast<int>(job.getBuildingTime());
        const auto with = [&](int seconds) {
            return LStrings::format("S_FAST_BUILDING_0", name) + "\n" +
                   LStrings::format("S_FAST_TIME_LEFT", Common::getTimeString(seconds));
        };
        return testing::AnyOf(with(left), with(left + 1));
    };
    ASSERT_GT(job.getBuildingTime(), 120);
    EXPECT_THAT(textOf("text_msg"), question());
    EXPECT_EQ(textOf("btn_ok"), "2");
    EXPECT_TRUE(isShown("btn_ad"));

    // At most 130 - 70 = 60 seconds remain, less what was played before, and 61 more then carry
    // the timer past its end.
    skip(70);
    ASSERT_LT(job.getBuildingTime(), 60);
    EXPECT_THAT(textOf("text_msg"), question());
    EXPECT_EQ(textOf("btn_ok"), "1");

    // It is built underneath: the offer says so, and its button only closes it.
    skip(61);
    EXPECT_EQ(textOf("text_msg"), LStrings::format("S_FAST_DONE", name));
    EXPECT_EQ(textOf("btn_ok"), text("S_OK"));
    EXPECT_FALSE(isShown("btn_ad"));
    saveScreen("finish_now_ended");
    accept();
    EXPECT_FALSE(topDialog());
    EXPECT_EQ(data().getGameGold(), diamonds);
    EXPECT_FALSE(server::isBusy(saved(House)));
    EXPECT_EQ(player().diamonds, diamonds);
}

TEST_F(HudCommands, TheDiamondPlusSaysThatNoDiamondsAreSold) {
    openTown();
    // Empties the list, so that the exact match below sees nothing but what the tap brings.
    takeToasts();
    tap("btn_addGameGold");
    settle();
    EXPECT_THAT(takeToasts(), testing::ElementsAre(text("S_NO_DIAMOND_SALES")));
    EXPECT_FALSE(topDialog());
}

TEST_F(HudCommands, ANewcomerIsOfferedNoAdAndIsToldWhenDiamondsAreShort) {
    openTown([&](server::Player& player) {
        player.diamonds = 1;
        startJob(player, BuildingType::House, BUILD_STATE_BUILDING, 600);
    });
    order(BuildingType::House, "ui_b_thunder.png");
    EXPECT_FALSE(isShown({DialogUseGold::shared(), "btn_ad"}));
    // The first press asks for more than the one diamond in hand and leads to the notice of the
    // shortage; the second answers that notice, and the work goes on unfinished.
    accept();
    EXPECT_THAT(shownTexts(), Contains(text("S_REQUESTGAMEGOLDSHOP")));
    accept();
    EXPECT_EQ(topDialog(), nullptr);
    EXPECT_TRUE(server::isBusy(saved(BuildingType::House)));
}

TEST_F(HudCommands, ClearForGoldOrWithDiamondsForWhatIsMissing) {
    // The oak costs 30 gold, and the cherry tree ten times its 15 diamonds.
    openTown([](server::Player& player) {
        test::makeVeteran(player);
        test::haveBuilding(player, CHERRY_TREE);
        player.gold = 30 + 40;
    });
    // Counted with the added cherry tree in place. The oak is not added here, so the test relies
    // on the town having one.
    const size_t buildings = player().buildings.size();
    const int diamonds = data().getGameGold();

    order(OAK, "ui_b_chan.png");
    tap("button_close");
    settle();
    EXPECT_EQ(player().buildings.size(), buildings);

    order(OAK, "ui_b_chan.png");
    EXPECT_THAT(shownTexts(), Contains(LStrings::format("S_CLEARTREE_USEGOLD", 30)));
    accept();
    EXPECT_EQ(data().getGold(), 40);

    order(CHERRY_TREE, "ui_b_chan.png");
    // After the oak, 40 of the 70 gold are left; 150 - 40 leaves 110 missing, and 110 / 50 in
    // whole numbers is 2 diamonds.
    EXPECT_THAT(shownTexts(), Contains(LStrings::format("S_CLEARORNAMENT_USEGAMEGOLD", 150, 110)));
    EXPECT_EQ(textOf("btn_ok"), std::to_string(110 / GOLD_PER_DIAMOND));
    accept();
    EXPECT_EQ(data().getGameGold(), diamonds - 110 / GOLD_PER_DIAMOND);
    EXPECT_EQ(player().buildings.size(), buildings - 2);
    expectModelMatchesServer();
}

TEST_F(HudCommands, DigUpACrop) {
    constexpr int WHEAT = 3;
    openTown([&](server::Player& player) {
        server::Building& plot = test::haveBuilding(player, BuildingType::CropPlot);
        plot.seed = WHEAT;
        plot.stateTime = server.now();
    });
    order(BuildingType::CropPlot, "ui_b_chan.png");
    EXPECT_THAT(shownTexts(), Contains(text("S_CLEARFARMLAND")));
    accept();
    // Any seed below 1 counts as an empty plot.
    EXPECT_LT(saved(BuildingType::CropPlot).seed, 1);
}

TEST_F(HudCommands, FreeTheBuilderWhoIsNearestDoneAndThenPlaceTheBuilding) {
    openBusyTown();
    const size_t buildings = player().buildings.size();
    startPlacing(BuildingType::House);
    tap("ui_b_yes.png");
    EXPECT_THAT(shownTexts(),
                Contains(testing::StartsWith(LStrings::format("S_BUYBUILDING_FIAL_UPGRADING", text("S_BUILD_WORKSHOP")))));
    accept();
    EXPECT_FALSE(server::isBusy(saved(BuildingType::Workshop)));
    // Paying frees the builder first; the house is not there yet, and comes within the next 1.1
    // seconds without another tap.
    EXPECT_EQ(player().buildings.size(), buildings);
    play(1.1f);
    EXPECT_EQ(player().buildings.size(), buildings + 1);
    EXPECT_TRUE(server::isBusy(saved(BuildingType::Radar)));
}

TEST_F(HudCommands, AnUpgradeThatIsAskedForByEventWaitsForABuilderToo) {
    openBusyTown();
    select(building(BuildingType::Base));
    hx::raise(nullptr, EVT_UPGRADE_BUILDING);
    tap({DialogUseGold::shared(), "btn_ad"});
    finishAd();
    play(1.1f);
    EXPECT_FALSE(server::isBusy(saved(BuildingType::Workshop)));
    EXPECT_TRUE(server::isBusy(saved(BuildingType::Base)));
}

}  // namespace
