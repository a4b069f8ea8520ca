/*
 * Checks the building dialogs, which serve both information and upgrades, against the rows of the
 * building table and the state of the server. A test enters with a level for the town hall and one
 * for the other buildings, opens a dialog through an event, and reads its texts or presses its
 * buttons. The later tests follow the money: prices, offers for missing resources or busy
 * builders, and paid broadcasts. Several of them let time pass or change the server while a dialog
 * is open, and expect it to follow.
 */
#include "Dialogs/Buildings/BuildingPrices.h"
#include "Dialogs/Buildings/InfoDialogKinds.h"
#include "server/rules/Goods.h"
#include "tests/Dialogs/BuildingDialogTest.h"

using namespace engine;
using namespace BuildingType;

class InfoDialogTest : public BuildingDialogTest {
public:
    // Leaves whatever the press brings on screen: nothing more if the upgrade starts, or an offer
    // if resources or a builder are missing.
    void startUpgrade(int type) {
        open(EVT_MENU_UPGRADE, type);
        press("btn_upgrade");
    }
};
IN_EVERY_LANGUAGE(InfoDialogScreens, InfoDialogTest);

TEST_P(InfoDialogScreens, EveryTypeShowsItsLevelAndTheNext) {
    // The town hall is at 4 and the rest at 3, so each type has a next level and none is held back
    // by the town hall.
    enterWithLevels(4, 3, [](server::Player& player) {
        player.items = {{1001, 12}, {1003, 2}, {2001, 140}, {2101, 7}, {3301, 1}, {4101, 3}};
    });
    for (const int type : TYPES_WITH_DIALOG) {
        SCOPED_TRACE(type);
        const _BuildInfo& now = *own(type).m_info;
        const _BuildInfo& next = row(type, now.level + 1);

        open(EVT_MENU_INFO, type);
        EXPECT_EQ(textOf("textdialogtitle"), LStrings::format("S_BUILDINGINFODIALOGTITLE", text(now.name), now.level));
        EXPECT_FALSE(isShown("node_upgrade") || isShown("node_cantupgrade") || isShown("text_exp"));
        saveScreen(format("building_%d_info", type));
        closeDialog();

        open(EVT_MENU_UPGRADE, type);
        // The upgrade shows the picture, experience and costs of the next level, while the
        // information dialog before it describes the present one.
        EXPECT_EQ(widget<Image>("node_view/buildingimage")->frameName(), format("build%d_idle_0_0.png", next.artId));
        EXPECT_EQ(textOf("text_exp"), format("+%d", next.exp));
        EXPECT_EQ(numberIn("text_needres0"), next.gold);
        EXPECT_EQ(numberIn("text_needres1"), next.wood);
        EXPECT_EQ(numberIn("text_needres2"), next.stone);
        EXPECT_EQ(numberIn("text_needres3"), next.steel);
        EXPECT_TRUE(canTap("btn_upgrade"));
        saveScreen(format("building_%d_upgrade", type));
        closeDialog();
    }
}

TEST_P(InfoDialogScreens, EveryTypeOpensAtItsHighestLevel) {
    // With no next level there is no row to read, so the upgrade dialog has to hide the attributes
    // and costs instead of filling them. Its remaining button just closes it.
    enterWithLevels(TOP_LEVEL, TOP_LEVEL);
    for (const int type : TYPES_WITH_DIALOG) {
        SCOPED_TRACE(type);
        open(EVT_MENU_INFO, type);
        EXPECT_EQ(textOf("text_desc"), text(row(type, TOP_LEVEL).desc));
        closeDialog();

        open(EVT_MENU_UPGRADE, type);
        EXPECT_EQ(textOf("textdialogtitle"), text("S_UPGRADE_MAXLEVEL"));
        EXPECT_EQ(textOf("btn_cantupgrade"), text("S_UPGRADE_MAXLEVEL"));
        EXPECT_FALSE(isShown("node_attrib") || isShown("node_attrib_plus") || isShown("node_upgrade"));
        if (type == Base) saveScreen("building_highest");
        press("btn_cantupgrade");
        EXPECT_FALSE(topDialog());
    }
}

TEST_P(InfoDialogScreens, ALowTownHallStandsInTheWay) {
    // Level 4 of the producer needs a town hall of level 4, and the hall is at 3. The gains are
    // shown even so: the speed as the next level's total, the added capacity as the difference
    // between the two rows.
    enterWithLevels(3, 3);
    open(EVT_MENU_UPGRADE, WoodProducer);
    EXPECT_EQ(textOf("btn_cantupgrade"), LStrings::format("S_UPGRADENEEDBASEBUILDINGLEVEL", 4));
    EXPECT_FALSE(isShown("node_upgrade"));
    EXPECT_EQ(numberIn("text_speed"), row(WoodProducer, 4).produce);
    EXPECT_EQ(numberIn("text_count_add"), row(WoodProducer, 4).capacity - row(WoodProducer, 3).capacity);
    saveScreen("building_blocked");
}

// The radar's upgrade, like the storehouse's, shows the power that it brings beside today's.
TEST_F(InfoDialogTest, TheRadarUpgradeShowsThePowerItBringsAndTodays) {
    enterWithLevels(4, 2);
    // The power equals the radar's level here: 3 is what the upgrade from level 2 brings, and 2 is
    // today's.
    open(EVT_MENU_UPGRADE, Radar);
    EXPECT_EQ(numberIn("text_power"), 3);
    EXPECT_EQ(textOf("text_power_now"), LStrings::format("S_FACT_NOW", 2));
    closeDialog();
    open(EVT_MENU_INFO, Radar);
    EXPECT_EQ(numberIn("text_power"), 2);
    EXPECT_FALSE(isShown("text_power_now"));
}

// What the storehouse's upgrade brings, with the room there is today; and what stands in the way of it, by name.
TEST_P(InfoDialogScreens, TheStorehouseUpgradeShowsTheRoomItBringsAndTodays) {
    enterWithLevels(2, 1);
    open(EVT_MENU_UPGRADE, Storehouse);
    // Both rows are kept by reference and next is read again after the session has ended, so the
    // tables must outlive it.
    const _BuildInfo &today = row(Storehouse, 1), &next = row(Storehouse, 2);
    EXPECT_EQ(numberIn("text_wood"), next.woodCap);
    EXPECT_EQ(numberIn("text_steel"), next.steelCap);
    EXPECT_EQ(textOf("text_wood_now"), LStrings::format("S_FACT_NOW", today.woodCap));
    EXPECT_EQ(textOf("text_steel_now"), LStrings::format("S_FACT_NOW", today.steelCap));
    saveScreen("storehouse_upgrade");
    closeDialog();
    open(EVT_MENU_INFO, Storehouse);
    EXPECT_EQ(numberIn("text_wood"), today.woodCap);
    EXPECT_EQ(textOf("text_wood_now"), "");
    closeDialog();

    endSession();
    // The same field needLevel means two things: for the storehouse it is a level of the town
    // hall, for the town hall itself a level of the player. With all at 1, both refusals can be
    // read in one session.
    enterWithLevels(1, 1, [](server::Player& player) { player.level = 1; });
    open(EVT_MENU_UPGRADE, Storehouse);
    EXPECT_EQ(textOf("btn_cantupgrade"), LStrings::format("S_UPGRADENEEDBASEBUILDINGLEVEL", next.needLevel));
    closeDialog();
    open(EVT_MENU_UPGRADE, Base);
    EXPECT_EQ(textOf("btn_cantupgrade"), LStrings::format("S_UPGRADENEEDPLAYERLEVEL", row(Base, 2).needLevel));
}

TEST_F(InfoDialogTest, ASharedDialogKeepsNothingOfTheBuildingBefore) {
    // The second house gets its own uid, so that it is a separate entry, and is moved by 6 so that
    // it does not stand on the first. At level 3 it is blocked by the town hall, while the first
    // at level 2 can be upgraded.
    enterWithLevels(3, 2, [](server::Player& player) {
        server::Building second = test::buildingOf(player, House);
        second.uid = ++player.lastUid;
        second.level = 3;
        second.x -= 6;
        player.buildings[second.uid] = second;
    });
    open(EVT_MENU_UPGRADE, House);
    EXPECT_EQ(numberIn("text_hum_count"), row(House, 3).population);
    closeDialog();

    // The helper opens the first house, so the event is raised by hand with the uid of the last
    // one. The dialog has just shown the first house's figures, and on a blocked house these
    // fields must be empty, not left over.
    hx::raise(nullptr, EVT_MENU_UPGRADE, data().m_station.getBuildDataListWithType(House).back()->m_uid, House);
    settle();
    ASSERT_TRUE(isShown("btn_cantupgrade"));
    for (const char* name :
         {"text_hum_count", "text_count", "text_speed", "text_count_add", "text_speed_add", "text_exp"})
        EXPECT_EQ(textOf(name), "") << name;
    closeDialog();

    // No building has this uid, so the event must open nothing.
    hx::raise(nullptr, EVT_MENU_INFO, 987654, House);
    EXPECT_FALSE(topDialog());
}

TEST_F(InfoDialogTest, TheUnlocksAreThoseOfTheNextLevel) {
    enterWithLevels(2, 1);
    open(EVT_MENU_UPGRADE, Research);
    ASSERT_EQ(widget<ListView>("lv_items")->rowCount(), 2);
    EXPECT_EQ(widget<Image>("lv_items/#0/img_icon")->frameName(), "ui_i_1003.png");
    closeDialog();

    // The table is keyed by the level to be reached, so a town hall at 2 reads entry 3. The kind
    // without a row is left out, which leaves one card.
    tables().m_baseUnlocks[3] = {{Radar, 2}, {777, 1}};  // 777 has no row
    open(EVT_MENU_UPGRADE, Base);
    EXPECT_EQ(widget<ListView>("lv_unlocks")->rowCount(), 1);
    EXPECT_EQ(textOf("lv_unlocks/#0/text_buildcount"), "+2");
}

// Every kind that the build list says a level of the town hall opens is named by the upgrade to that level, and the
// new kinds stand before the further ones of kinds already open.
class TownHallUnlocks : public InfoDialogTest, public testing::WithParamInterface<int> {};
INSTANTIATE_TEST_SUITE_P(, TownHallUnlocks, testing::Range(2, 6));

TEST_P(TownHallUnlocks, NameEveryKindThatTheLevelOpensNewOnesFirst) {
    // The parameter is the level to be reached, from 2 to 5, since the end of the range is not
    // included. The town hall starts one below it.
    const int level = GetParam();
    enterWithLevels(level - 1, 1);
    open(EVT_MENU_UPGRADE, Base);
    const auto* cards = widget<ListView>("lv_unlocks");
    std::vector<int> named;
    for (int i = 0; i < cards->rowCount(); ++i) named.push_back(cards->row(i)->tag());
    // A kind is new if none of it could be built at the level before. The same test later splits
    // the cards: once a card fails it, no later card may pass it.
    const auto opensHere = [&](int id) { return tables().getCanBuildCount(level - 1, id) == 0; };
    for (const auto& [key, info] : tables().m_buildInfos) {
        // Expects a card for a kind whose first level needs exactly this town hall and of which at
        // least one may then be built.
        if (info.level == 1 && info.needLevel == level && tables().getCanBuildCount(level, info.id) > 0) {
            EXPECT_THAT(named, testing::Contains(info.id)) << text(info.name);
        }
    }
    EXPECT_TRUE(std::ranges::is_partitioned(named, opensHere));
    if (level == 3) saveScreen("town_hall_unlocks");
}

TEST_F(InfoDialogTest, TheTownHallFollowsTheItems) {
    enterWithLevels(2, 1, [](server::Player& player) { player.items.clear(); });
    open(EVT_MENU_INFO, Base);
    EXPECT_TRUE(isShown("text_noitems"));
    // The items arrive while the dialog is open, so the list has to gain its row and the empty
    // notice has to go without reopening.
    serverDoes([](server::Request& request) { server::give(request, {2101, 5}); });
    EXPECT_EQ(textOf("listview_items/#0/text_title"), text(tables().getItemName(2101)) + "\nx5");
    EXPECT_FALSE(isShown("text_noitems"));
}

TEST_F(InfoDialogTest, PricesRoundDownButCostAtLeastOne) {
    // The rates say how many seconds or units one diamond replaces. The zero for steel checks that
    // a missing rate does not lead to a division by zero.
    GameCfg::gamegold2timeval = 60;
    GameCfg::gamegold2goldval = GameCfg::gamegold2woodval = GameCfg::gamegold2stoneval = 100;
    GameCfg::gamegold2steelval = 0;
    _BuildInfo level;
    level.buildTime = 3600, level.wood = 1000, level.stone = 50, level.gameGold = 9;
    data().m_stdData.m_wood = 750;
    data().m_stdData.m_stone = 50;
    // An hour gives 3600 / 60 = 60, the wood 1000 / 100 = 10, and the 50 stone, half a diamond,
    // count as one: 71. The 9 diamonds in the level's own price are not part of it.
    EXPECT_EQ(BuildingPrices::ofImmediateUpgrade(level), 71);
    // Only what is missing counts: 250 wood round down to 2, and the stone is all there, so it
    // adds nothing. The steel added next has no rate and costs the minimum of one, which makes 3.
    EXPECT_EQ(BuildingPrices::ofShortfall(level), 2);
    level.steel = 500;
    EXPECT_EQ(BuildingPrices::ofShortfall(level), 3);

    data().m_stdData.m_wood = 1000;
    data().m_stdData.m_steel = 500;
    data().m_stdData.m_gameGold = 9;
    // All resources are now in stock, so the answer turns on the diamonds alone: 9 are enough for
    // a price of 9 but not for 10.
    EXPECT_TRUE(BuildingPrices::canPay(level, 9));
    EXPECT_FALSE(BuildingPrices::canPay(level, 10));
}

TEST_F(InfoDialogTest, DecliningOrLackingDiamondsUpgradesNothing) {
    // Without wood the upgrade leads to an offer, and without diamonds that offer cannot be paid.
    // Closing it must return to the radar's dialog with nothing started.
    enterWithLevels(4, 3, [](server::Player& player) { player.wood = player.diamonds = 0; });
    startUpgrade(Radar);
    closeDialog();
    EXPECT_TRUE(topDialog<InfoDlg_Radar>());

    press("btn_now");
    EXPECT_EQ(offeredPrice(), numberIn("text_nowPrice"));
    // Accepting without the diamonds asks about the shop instead of buying, and the radar's dialog
    // stays open beneath.
    acceptOffer();
    EXPECT_EQ(textOf({topDialog(), "text_msg"}), text("S_REQUESTGAMEGOLDSHOP"));
    EXPECT_TRUE(topDialog<InfoDlg_Radar>());
    EXPECT_EQ(data().getUpgradingBuildDataCount(), 0);
    EXPECT_EQ(own(Radar).getLevel(), 3);
}

TEST_F(InfoDialogTest, WithBusyBuildersAnImmediateUpgradeAsksTwiceAndOffersNoAd) {
    enterWithLevels(4, 3);
    // Two jobs occupy the builders, so the radar needs one to be freed first. The offer names the
    // house, whose job ends before the town hall's.
    startUpgrade(Base);
    startUpgrade(House);
    open(EVT_MENU_UPGRADE, Radar);
    press("btn_now");
    EXPECT_THAT(textOf({topDialog(), "text_msg"}),
                testing::StartsWith(LStrings::format("S_BUYBUILDING_FIAL_UPGRADING", text("S_BUILD_HOUSE"))));
    EXPECT_FALSE(isShown({topDialog(), "btn_ad"}));
    acceptOffer();
    EXPECT_EQ(own(House).getLevel(), 4);

    // The diamonds are read after the first offer was paid, so the difference below is the price
    // of the radar's upgrade alone.
    const int diamonds = data().getGameGold(), price = offeredPrice();
    EXPECT_EQ(price, numberIn("text_nowPrice"));
    acceptOffer();
    EXPECT_EQ(own(Radar).getLevel(), 4);
    EXPECT_EQ(data().getGameGold(), diamonds - price);
    EXPECT_FALSE(topDialog());
    // Gives the model and the server a second to settle before they are compared.
    skip(1);
    expectModelMatchesServer();
}

TEST_F(InfoDialogTest, AJobThatEndsDuringTheOfferCostsNothing) {
    enterWithLevels(4, 3);
    startUpgrade(Base);
    startUpgrade(House);
    // Both builders are taken, so this press leaves an offer open. The house's job then runs out
    // by itself while the offer is still on screen.
    startUpgrade(Radar);
    skip(row(House, 4).buildTime + 1);
    ASSERT_EQ(own(House).getLevel(), 4);

    const int diamonds = data().getGameGold();
    // The offer has followed the job: the builder is free, and it goes on for nothing.
    EXPECT_EQ(textOf({topDialog(), "text_msg"}), LStrings::format("S_FAST_DONE_BUILDER_FREE", text("S_BUILD_HOUSE")));
    EXPECT_EQ(textOf({topDialog(), "btn_ok"}), text("S_OK"));
    // Accepting starts the radar's upgrade in the ordinary way, with the freed builder, so it is
    // under way rather than finished and the diamonds are unchanged.
    acceptOffer();
    EXPECT_EQ(data().getGameGold(), diamonds);
    EXPECT_EQ(own(Base).m_state, BUILD_STATE_UPGRADING);
    EXPECT_EQ(own(Radar).m_state, BUILD_STATE_UPGRADING);
}

TEST_F(InfoDialogTest, ABroadcastIsFreeAfterTheCooldownAndCostsDiamondsBefore) {
    enterWithLevels(1, 1, [](server::Player& player) { player.diamonds = 7; });
    // The building's seed grows with each broadcast sent, so an unchanged value proves that a
    // press sent nothing.
    const auto lastBroadcast = [this] { return test::buildingOf(player(), Broadcast).seed; };
    open(EVT_MENU_INFO, Broadcast);
    // A free call that is due leaves nothing to wait for and nothing to pay.
    EXPECT_FALSE(isShown("btn_sendbroadcastnow"));
    EXPECT_EQ(textOf("text_time"), text("S_BROADCAST_READY"));
    press("btn_sendbroadcast");
    const int first = lastBroadcast();
    EXPECT_GT(first, 0);

    skip(50);  // of 300: 4 diamonds are left to pay
    open(EVT_MENU_INFO, Broadcast);
    // During the cooldown the ordinary button sends nothing; the paid one is there instead. With
    // 250 seconds left the price is 4, as one diamond per full minute would give, and 7 - 4 leaves
    // 3.
    press("btn_sendbroadcast");
    EXPECT_EQ(lastBroadcast(), first);
    EXPECT_TRUE(isShown("btn_sendbroadcastnow"));
    EXPECT_EQ(numberIn("text_sendbroadcast_now_price"), 4);
    press("btn_sendbroadcastnow");
    EXPECT_GT(lastBroadcast(), first);
    EXPECT_EQ(data().getGameGold(), 3);

    open(EVT_MENU_INFO, Broadcast);
    // The price falls while the dialog is open: 210 seconds are left, which gives 3. That is all
    // the player has, so this purchase has to be confirmed, unlike the one before.
    skip(90);
    EXPECT_EQ(numberIn("text_sendbroadcast_now_price"), 3);
    press("btn_sendbroadcastnow");  // the last diamonds are not taken without asking
    EXPECT_EQ(data().getGameGold(), 3);
    acceptOffer();
    EXPECT_EQ(data().getGameGold(), 0);
}
