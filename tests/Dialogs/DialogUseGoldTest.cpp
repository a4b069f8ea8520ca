/*
 * Tests the shared offer that asks a price, in diamonds or not, and may let the player watch an ad
 * instead. The fixture enters a town with exactly 30 diamonds and listens for the shop request.
 * Choice callbacks and shop requests land in one list, heard, as entries such as "result 0" or
 * "shop", so a single comparison shows which happened and in what order.
 */
#include "Dialogs/Framework/DialogUseGold.h"

#include "tests/play/support/GameTest.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class DialogUseGoldTest : public GameTest, hx::EventListener {
protected:
    static constexpr int DIAMONDS = 30;

    DialogUseGoldTest() {
        enterTown([](server::Player& player) { player.diamonds = DIAMONDS; });
        addEventListener(EVT_REQUEST_GAMEGOLD_SHOP);
    }

    DialogUseGold::ChoiceCallback noteAs(const std::string& name) {
        // Copies name, since the callback runs after the argument has gone.
        return [=, this](int choice) { heard.push_back(name + " " + std::to_string(choice)); };
    }

    void offer(int price, bool diamonds, DialogUseGold::ChoiceCallback onAd = nullptr) {
        DialogUseGold::showShared(hud(), price, diamonds,
                                  LStrings::format("S_FAST_BUILDING_0", text(tables().getBuildInfo(1, 1)->name)),
                                  text("S_TITLE_FAST_1"), noteAs("result"), std::move(onAd));
    }

    std::vector<std::string> heard;

private:
    void handleEvent(void*, const hx::_Event&) override { heard.emplace_back("shop"); }
};

TEST_F(DialogUseGoldTest, ReportsTheChoiceUnlessThePlayerIsShortOfDiamonds) {
    // A price of 30 is just payable and 31 is not: accepting 31 opens the shop and reports
    // nothing, and so does closing it. Without diamonds, 1,000,000 is not checked against the
    // purse.
    const struct {
        int price;
        bool diamonds;
        const char* button;
        std::vector<std::string> expected;
    } cases[] = {
        {DIAMONDS, true, "btn_ok", {"result 0"}},   {DIAMONDS, true, "button_close", {"result 1"}},
        {1'000'000, false, "btn_ok", {"result 0"}}, {DIAMONDS + 1, true, "button_close", {}},
        {DIAMONDS + 1, true, "btn_ok", {"shop"}},
    };
    for (const auto& each : cases) {
        offer(each.price, each.diamonds);
        EXPECT_EQ(textOf("btn_ok"), std::to_string(each.price));
        EXPECT_FALSE(isShown("btn_ad"));
        tap(each.button);
        settle();
        EXPECT_EQ(std::exchange(heard, {}), each.expected) << each.price << " " << each.button;
        EXPECT_FALSE(topDialog<DialogUseGold>());
    }
    expectModelMatchesServer();
}

TEST_F(DialogUseGoldTest, OnlyAnAdWatchedToItsEndTakesThePlaceOfThePrice) {
    offer(5, true, noteAs("ad"));
    tap("btn_ad");
    skip(9);
    // Nine seconds watched count for nothing, and the offer stays open for another try.
    abandonAd();
    EXPECT_THAT(heard, IsEmpty());

    tap("btn_ad");
    finishAd();
    EXPECT_THAT(heard, ElementsAre("ad 0"));
    EXPECT_FALSE(topDialog<DialogUseGold>());
}

TEST_F(DialogUseGoldTest, ALateAdDoesNotAcceptALaterOffer) {
    offer(5, true, noteAs("first ad"));
    tap("btn_ad");
    // Replaces the offer while the first ad still runs; its end must answer neither offer.
    offer(20, true, noteAs("second ad"));
    finishAd();
    EXPECT_THAT(heard, IsEmpty());
    EXPECT_TRUE(topDialog<DialogUseGold>());
}

TEST_F(DialogUseGoldTest, ACallbackMayMakeTheNextOffer) {
    DialogUseGold::showShared(hud(), 5, true, "", "", [this, name = std::string(40, 'x')](int) {
        // This replaces the stored callback while it is running, yet name is read afterwards, so
        // the running one has to outlive its replacement. At 40 characters the string is normally
        // on the heap, where a memory checker would notice a stale read.
        offer(7, true);
        heard.push_back(name.substr(0, 1));
    });
    tap("btn_ok");
    settle();
    EXPECT_EQ(textOf("btn_ok"), "7");
    tap("btn_ok");
    settle();
    EXPECT_THAT(heard, ElementsAre("x", "result 0"));
}

IN_EVERY_LANGUAGE(DialogUseGoldScreens, DialogUseGoldTest);

TEST_P(DialogUseGoldScreens, TheOfferAndItsAd) {
    offer(25, true, noteAs("ad"));
    saveScreen("use_gold");
    tap("btn_ad");
    skip(3);
    saveScreen("ad_card");
}

}  // namespace
