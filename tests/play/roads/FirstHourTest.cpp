// The buildings' roads, as a new player comes to them.

#include "Dialogs/Framework/DialogUseGold.h"
#include "tests/play/support/NewPlayerTest.h"

using namespace engine;
using namespace BuildingType;

namespace {

// One new account is played from its arrival to a Base of level 3, through the buttons and dialogs
// of the game. The chapters share one town, so their order is fixed: each starts from what the
// ones before it have built, spent and upgraded. Small helpers collect, build and pay, and most
// checks compare levels, diamonds or item counts with values read shortly before.
constexpr int RADISH = 1, WHEAT = 3;
constexpr int RADISH_SEEDS = 1001, RADISHES = 2001, SCRAP = 2101, MACHETE = 3301;

class FirstHour : public NewPlayerTest {
protected:
    void gather() {
        wait(600);
        for (const int type : {House, WoodProducer, StoneProducer}) collect(own(type));
    }

    void build(int type) {
        place(type);
        waitForBuilders();
    }

    /// Accepts the open offer, which must cost exactly what it says.
    void payOffer() {
        // The price is read off the button before the press: with 50 diamonds and a label of 8, 42
        // must be left. A label that does not begin with a number makes std::stoi throw, which
        // fails the test.
        const Target accept{topDialog<DialogUseGold>(), "btn_ok"};
        const int diamonds = data().getGameGold(), price = std::stoi(textOf(accept));
        EXPECT_GT(price, 0);
        press(accept);
        EXPECT_EQ(data().getGameGold(), diamonds - price);
    }

    static bool isUpgrading(int type) { return own(type).m_state == BUILD_STATE_UPGRADING; }

    // ---- Chapters

    void settleIn() {
        collect(own(StoneProducer));
        for (const int type : {CropPlot, House, WoodProducer, Broadcast}) {
            const int heard = talkLines;
            build(type);
            EXPECT_GT(talkLines, heard) << "the guide has nothing to say to the first of type " << type;
        }
        ASSERT_EQ(data().m_stdData.m_level, 2);

        use(own(Broadcast), BROADCAST);
        press("btn_sendbroadcast");
        EXPECT_TRUE(playUntil([] { return !data().m_guests.empty(); }));
        EXPECT_TRUE(onMap(own(Broadcast)).m_messages.empty()) << "the hint outlives the broadcast";
    }

    void upgradePlainly() {
        const int diamonds = data().getGameGold();
        upgrade(own(Base));
        ASSERT_TRUE(isUpgrading(Base));
        EXPECT_EQ(data().getGameGold(), diamonds);
        waitForBuilders();
        ASSERT_EQ(own(Base).getLevel(), 2);
        collect(own(WoodProducer));
        build(Research);
    }

    void upgradeWithDiamonds() {
        // Only a lack of wood brings up the offer that payOffer needs, so the shortage is checked
        // first.
        ASSERT_LT(data().getWood(), row(House, 2).wood);
        upgrade(own(House));
        payOffer();
        EXPECT_TRUE(isUpgrading(House));

        // Paid for with btn_now, the Storehouse has its new level without any wait, while the
        // House above has merely begun.
        upgrade(own(Storehouse), "btn_now");
        payOffer();
        EXPECT_EQ(own(Storehouse).getLevel(), 2);
        waitForBuilders();
    }

    void growACrop() {
        use(own(Research), PRODUCE);
        press(format("lv_item/@%d", WHEAT));
        // Drops earlier toasts, so that the refusal of WHEAT is the only one compared below.
        takeToasts();
        press("btn_research");
        EXPECT_EQ(takeToasts(), std::vector{text("S_RESEARCHITEM_FAIL_2")});

        const _seedinfo& radish = *tables().getSeedInfo(RADISH);
        const int seeds = data().getItemCount(RADISH_SEEDS);
        press(format("lv_item/@%d", RADISH));
        press("btn_research");
        wait(radish.growTime + 1);
        collect(own(Research));
        EXPECT_EQ(data().getItemCount(RADISH_SEEDS), seeds + radish.yield);

        use(own(CropPlot), PLANT);
        press(format("seed_dlg_item_%d", RADISH));
        wait(radish.growTime + 1);
        collect(own(CropPlot));
        EXPECT_EQ(data().getItemCount(RADISHES), radish.yield);
    }

    void upgradeWithBusyBuilders() {
        gather();
        build(DogHouse);
        // These two occupy the builders. Paying for Research finishes StoneProducer, the first
        // begun, and the ad then finishes Broadcast to let WoodProducer start.
        upgrade(own(StoneProducer));
        upgrade(own(Broadcast));

        upgrade(own(Research));
        payOffer();
        EXPECT_EQ(own(StoneProducer).getLevel(), 2);
        EXPECT_TRUE(isUpgrading(Research));

        const int diamonds = data().getGameGold();
        upgrade(own(WoodProducer));
        // The dialog is named because the town screen has a btn_ad too.
        press({topDialog(), "btn_ad"});
        finishAd();
        EXPECT_EQ(own(Broadcast).getLevel(), 2);
        EXPECT_TRUE(isUpgrading(WoodProducer));
        EXPECT_EQ(data().getGameGold(), diamonds);
        waitForBuilders();
    }

    void makeAnItem() {
        gather();
        upgrade(own(Base));
        waitForBuilders();
        ASSERT_EQ(own(Base).getLevel(), 3);
        build(Workshop);
        collect(own(DogHouse));

        // Counted after the DogHouse is emptied, so that nothing collected there can hide what the
        // MACHETE costs.
        const int scrap = data().getItemCount(SCRAP);
        use(own(Workshop), PRODUCE);
        press(format("lv_item/@%d", MACHETE));
        press("btn_make_item");
        EXPECT_EQ(data().getItemCount(MACHETE), 1);
        EXPECT_LT(data().getItemCount(SCRAP), scrap);
    }
};

TEST_F(FirstHour, FromANewAccountToTownHallLevelThree) {
    arrive();
    // A failed ASSERT returns from its chapter alone; this wrapper stops the whole test, since
    // later chapters would run on a wrong town.
    ASSERT_NO_FATAL_FAILURE(settleIn());
    ASSERT_NO_FATAL_FAILURE(upgradePlainly());
    ASSERT_NO_FATAL_FAILURE(upgradeWithDiamonds());
    ASSERT_NO_FATAL_FAILURE(growACrop());
    ASSERT_NO_FATAL_FAILURE(upgradeWithBusyBuilders());
    ASSERT_NO_FATAL_FAILURE(makeAnItem());

    backToTown();
    saveScreen("town_after_first_hour");
    EXPECT_GT(talkLines, 10);
    expectModelMatchesServer();
}

}  // namespace
