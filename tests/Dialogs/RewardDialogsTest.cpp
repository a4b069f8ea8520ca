// The reward dialogs, by taps. The numbers are those of assets/tables.

#include "Dialogs/Framework/DialogTools.h"
#include "Dialogs/People/HeroPopups.h"
#include "Dialogs/Rewards/AchievementDialogs.h"
#include "Dialogs/Rewards/AdDialogs.h"
#include "Dialogs/Rewards/BoxDialogs.h"
#include "Dialogs/Rewards/DialogLuckDraw.h"
#include "Dialogs/Rewards/DialogTask.h"
#include "Dialogs/Rewards/RewardPopups.h"
#include "server/rules/Goods.h"
#include "server/rules/Progress.h"
#include "tests/play/support/GameTest.h"

using namespace engine;
using server::Deed;
using server::Player;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr int TICKET = 6001, RADISHES = 2001, NO_SUCH_ITEM = 9999;
// The first two steps of the achievement for building, with targets of 5 and 15. The ids are also
// the tags of their rows.
constexpr int BUILDER_1 = 201, BUILDER_2 = 202;
constexpr int HOUR = 3600, DAY = 24 * HOUR;

// Common ground for these tests: it enters the town, brings the dialogs up and reads the wheel.
// player() is the player as the server keeps it, data() the client's model, and a test often
// checks one against the other.
class RewardDialogs : public GameTest {
protected:
    /// At the level where the last of these features opens.
    void enter(const Prepare& prepare = {}) {
        enterTown([&](Player& player) {
            player.level = 7;
            // Runs last, so a test can lower the level or replace anything else set here.
            if (prepare) prepare(player);
        });
    }
    // Needs an open dialog; the top one is used without a check.
    void closeTop() {
        topDialog()->close();
        settle();
    }
    /// The HUD loads the achievements five seconds after it has come up.
    void awaitAchievements() {
        // The first building achievement stands for the whole list, so this works only while it is
        // unclaimed. A failed ASSERT leaves just this helper, and the test goes on.
        ASSERT_TRUE(playUntil([] { return data().getAchieve(BUILDER_1) != nullptr; }));
        settle();
    }
    /// A player of level 4 with that many of a deed, in the achievements' list once they have come.
    const ListView* openAchievements(Deed deed, int count) {
        // The deed is counted before the session starts, so the list already arrives with it. The
        // returned list belongs to the open dialog and shows later changes too.
        enter([=](Player& player) {
            player.level = 4;
            countDeed(player, deed, count);
        });
        awaitAchievements();
        press("btn_achieve");
        return widget<ListView>("lv_achieve");
    }
    void openAdOffer() {
        // Raises the event directly, so the offer opens whether or not the HUD has its ad button
        // out.
        hx::raise(nullptr, EVT_MENU_AD);
        settle();
    }
    void setTask(int id) {
        // Set on the server, from where the client learns of it as it would of any other task.
        serverDoes([=](server::Request& request) { setParam(request, server::Param::Task, id); });
    }
    bool isEnabled(const Target& target) { return widget(target)->isEnabled(); }
    std::string pictureOf(const Target& target) { return widget<Image>(target)->frameName(); }

    /// What the prize popups say, each pressed away in turn, until the wheel may spin again.
    std::vector<std::string> watchPrizes() {
        // Waits up to 10 seconds for each popup, notes its text and presses OK. It stops when the
        // spin button is enabled again and no further popup has come, or when the time runs out.
        // The texts come back in the order shown, and the list is empty if no popup appeared.
        std::vector<std::string> prizes;
        EXPECT_TRUE(playUntil([] { return topDialog<DialogLuckDrawOK>(); }, 10));
        // The reference keeps the closed popup alive, so the next one cannot get the same address
        // and be taken for it.
        while (const RefPtr<Dialog> popup = topDialog<DialogLuckDrawOK>()) {
            prizes.push_back(textOf({popup.get(), "txt_item"}));
            tap({popup.get(), "btn_ok"});
            const auto next = [&] { return topDialog<DialogLuckDrawOK>() && topDialog<DialogLuckDrawOK>() != popup; };
            if (!playUntil([&] { return next() || isEnabled("btn_useitem"); }, 10) || !next()) break;
        }
        settle();
        return prizes;
    }
    /// How far the wheel stands from having that prize's wedge under its pointer, in degrees either way.
    float offPointer(int prizeId) {
        // The wheel's turn and the wedge's place on it add up to where the wedge stands. The
        // shorter way round counts, so 359.8 degrees gives 0.2.
        const Node* wheel = widget("p_wheel");
        const float off = std::fmod(wheel->rotation() + wheel->childByTag(prizeId)->rotation(), 360.f);
        return std::min(std::abs(off), 360 - std::abs(off));
    }
};

// The lucky wheel

TEST_F(RewardDialogs, TheWheelsFaceShowsThePrizesOfTheTable) {
    const RefPtr<Dialog> dialog = make<DialogLuckDraw>();
    const Node* wheel = dialog->ui().get("p_wheel");
    // Equal sizes rule out spare wedges, and the loop then finds each prize's wedge by its id as
    // the tag.
    ASSERT_EQ(wheel->children().size(), tables().m_luckDrawList.size());
    for (const _LuckDrawInfo& prize : tables().m_luckDrawList) {
        const Widgets wedge(wheel->childByTag(prize.id));
        EXPECT_EQ(wedge.get<Image>("img_prize")->frameName(), Common::getIconOfId(prize.kind));
        EXPECT_EQ(wedge.get<Text>("txt_prize")->text(), std::to_string(prize.count));
    }
}

TEST_F(RewardDialogs, DrawsOnceTenTimesAndForGold) {
    enter([](Player& player) {
        player.items[TICKET] = 11;
        // Dated with the player's first day so that the four gold spins count as today's. One more
        // is allowed, after which the gold button turns grey.
        player.rewards.today = {.day = player.created / DAY, .goldDraws = 4};
    });
    press("btn_luckdraw");
    // Each draw is now 99, which falls on the 50 diamonds: 100 + 50 = 150.
    server.fixDraws(99);
    tap("btn_useitem");
    EXPECT_FALSE(isEnabled("btn_useitem_10"));
    EXPECT_THAT(watchPrizes(), ElementsAre("Diamonds x50"));
    EXPECT_EQ(player().diamonds, 150);
    EXPECT_EQ(textOf("txt_itemcount"), "Your tickets: 10");

    tap("btn_goldget");
    EXPECT_EQ(watchPrizes().size(), 1u);
    // The spin costs 400 of the 600 gold the player starts with.
    EXPECT_EQ(player().gold, 200);
    EXPECT_FALSE(isEnabled("btn_goldget"));

    // Lifts the fixed draw. The ten tickets left are all used by this one tap, with a popup for
    // each prize.
    server.fixDraws({});
    tap("btn_useitem_10");
    EXPECT_EQ(watchPrizes().size(), 10u);
    // Empties the toasts so far, since the check below expects exactly one.
    takeToasts();
    // Each spin names what it lacks: here the tickets, with gold enough for a gold spin that is used up today.
    tap("btn_useitem");
    EXPECT_THAT(takeToasts(), ElementsAre("Not enough draw tickets: this spin takes 1, you have 0."));
    expectModelMatchesServer();

    // A role that arrives while the wheel is open brings up the hero popup over it.
    hx::raise(nullptr, EVT_ROLE_DATA, player().roles.begin()->first);
    EXPECT_TRUE(topDialog<DialogHeroOK>());
}

IN_EVERY_LANGUAGE(WheelPrize, RewardDialogs);

// The box stays, in full, until OK, beside the wheel, which stops with the prize under the pointer and stays so.
TEST_P(WheelPrize, IsShownUntilThePlayerHasSeenIt) {
    // The id of the prize that draw 99 gives. It is also the wedge's tag, as in "p_wheel/@8"
    // below.
    constexpr int FIFTY_DIAMONDS = 8;
    enter([](Player& player) { player.items[TICKET] = 1; });
    press("btn_luckdraw");
    ASSERT_TRUE(isShown("img_pointer"));
    server.fixDraws(99);
    tap("btn_useitem");
    EXPECT_FALSE(isEnabled("btn_useitem")) << "during the spin";
    ASSERT_TRUE(playUntil([] { return topDialog<DialogLuckDrawOK>(); }, 10));
    const RefPtr<Dialog> popup = topDialog<DialogLuckDrawOK>();
    // Far longer than a popup that closes by itself would last. It must still be open, opaque and
    // at full size.
    play(10);
    ASSERT_TRUE(popup->isOpen());
    EXPECT_EQ(popup->opacity(), 255);
    EXPECT_FLOAT_EQ(popup->scale(), 1);
    EXPECT_EQ(textOf({popup.get(), "txt_item"}), rewardText(ResKind::Diamonds, 50));
    EXPECT_LT(offPointer(FIFTY_DIAMONDS), 0.5f);
    const Rect box = popup->frameBounds();
    // Neither the pointer nor the prize's picture may lie under the popup, or the player could not
    // see where the wheel stopped.
    for (const char* seen : {"img_pointer", "p_wheel/@8/img_prize"}) {
        EXPECT_FALSE(box.overlaps(widget(seen)->worldBounds())) << seen << ": the prize is seen on the wheel";
    }
    saveScreen("wheel_prize");

    tap({popup.get(), "btn_ok"});
    play(5);
    EXPECT_FALSE(popup->isOpen());
    EXPECT_LT(offPointer(FIFTY_DIAMONDS), 0.5f) << "and no snap back";
    EXPECT_TRUE(isEnabled("btn_useitem"));
}

TEST_F(RewardDialogs, ClosingTheWheelCostsNothingDuringTheSpinAndSurvivesALateResult) {
    enter([](Player& player) { player.items[TICKET] = 1; });
    press("btn_luckdraw");
    tap("btn_useitem");
    tap("button_close");
    // The dialog is gone when this failure comes, yet it is told by a toast and nothing opens
    // again.
    data().onLuckDraw(-3);
    play(3);
    EXPECT_THAT(takeToasts(), ElementsAre(text("S_LUCKDRAW_FAIL_3")));
    EXPECT_THAT(Dialog::m_openDialogs, IsEmpty());
    // The server still holds the ticket, so starting a spin does not use it up by itself.
    EXPECT_EQ(held(player(), TICKET), 1);
}

TEST_F(RewardDialogs, PopupsSkipWhatIsMissingAndCloseOnce) {
    int done = 0;
    showNew<DialogLuckDrawOK>(
        &scene(), 127, [&](int) { ++done; }, 1);
    tap("btn_ok");
    // Time enough for the popup to try closing a second time after the tap. The callback must
    // still have run just once.
    play(2);
    EXPECT_EQ(done, 1);

    make<DialogItemShow>(DialogItemShow::FESTIVE_LAYOUT, NO_SUCH_ITEM, -2, 1)->show(&scene());
    // An unknown item has an empty name, so the text starts with the blank before the count, and a
    // gift stands in for the picture. The popup closes by itself soon after.
    EXPECT_EQ(textOf("txt_item"), " x-2");
    EXPECT_EQ(pictureOf("img_icon"), "reward_gift.png");
    play(1.5f);
    EXPECT_THAT(Dialog::m_openDialogs, IsEmpty());
}

// Boxes

// The ad card has only its close button: Enter does nothing until the reward is earned, and then collects it.
TEST_F(RewardDialogs, EnterOnTheAdCardWaitsForTheRewardAndThenCollectsIt) {
    enter();
    press("btn_box");
    tap("btn_open");
    pressKey(app, Key::Enter);
    settle();
    EXPECT_TRUE(isShown("ad_card"));
    EXPECT_FALSE(topDialog<DialogItemShow>());
    // From here the ad counts as watched, so the same key that did nothing before now collects.
    skip(ADHelper::MIN_VIEWING_SECONDS);
    pressKey(app, Key::Enter);
    settle();
    EXPECT_FALSE(isShown("ad_card"));
    EXPECT_TRUE(topDialog<DialogItemShow>()) << "the box gave its finds";
}

TEST_F(RewardDialogs, TheTimedBoxOpensForAnAdOrForDiamondsAndBecomesReadyByItself) {
    enter();
    // Presses the item popups away one after another and counts them; 0 means that the box gave
    // nothing.
    const auto takeItems = [&] {
        int popups = 0;
        for (; topDialog<DialogItemShow>(); ++popups) press("btn_ok");
        return popups;
    };
    press("btn_box");
    tap("btn_open");
    // An ad that is broken off earns nothing and leaves the box ready for another try.
    abandonAd();
    EXPECT_EQ(takeItems(), 0);
    tap("btn_open");
    finishAd();
    const std::map<int, int> before = player().items;
    EXPECT_EQ(takeItems(), 3);
    // The chest itself names the three finds, as its text promised.
    const std::string info = textOf("txt_info");
    // Two commas separate three finds.
    EXPECT_EQ(std::ranges::count(info, ','), 2) << info;
    for (const auto& [item, count] : player().items) {
        const int found = count - (before.contains(item) ? before.at(item) : 0);
        if (found > 0) {
            EXPECT_THAT(info, testing::HasSubstr(rewardText(item, found)));
        }
    }

    skip(600);
    EXPECT_FALSE(isShown("btn_open"));
    // 3000 seconds are left of the hour, or 2999 if a second has passed during the taps.
    EXPECT_THAT(textOf("txt_time"),
                testing::AnyOf(Common::getTimeString(HOUR - 600), Common::getTimeString(HOUR - 601)));
    // Read from the button before it is pressed, so the check below also shows that the server
    // charged what the player was told.
    const int price = std::stoi(textOf("btn_fast/txt_price"));
    press("btn_fast");
    EXPECT_EQ(takeItems(), 3);
    EXPECT_EQ(player().diamonds, 100 - price);

    // The dialog stays open over the whole wait and has to swap its buttons without being opened
    // again.
    skip(HOUR + 1);
    EXPECT_TRUE(isShown("btn_open"));
    EXPECT_FALSE(isShown("btn_fast"));
    expectModelMatchesServer();
    saveScreen("masterbox_found");
}

TEST_F(RewardDialogs, TheTimedBoxWaitsForItsStateAndTakesItsPopupsAlong) {
    enter();
    // As long as the box's state is held back, neither button may show, since it is not known
    // which one applies.
    holdLink(true);
    tap("btn_box");
    play(2.5f);
    EXPECT_FALSE(isShown("btn_open") || isShown("btn_fast"));
    holdLink(false);
    tap("btn_open");
    finishAd();
    ASSERT_TRUE(topDialog<DialogItemShow>());
    // Finds the topmost dialog of that type, here the box beneath its item popup. Closing the box
    // must close the popup as well.
    topDialog<DialogMasterBox>()->close();
    settle();
    EXPECT_THAT(Dialog::m_openDialogs, IsEmpty());

    // With a delay of 0 the popup is there at once.
    make<DialogItemShow>(DialogItemShow::PLAIN_LAYOUT, ResKind::Gold, 7, 0)->delayShow(hud());
    EXPECT_EQ(textOf("txt_item"), "Gold x7");
}

TEST_F(RewardDialogs, TheFoundBoxOpensForAnAdAndIsThenGone) {
    enter();
    press("btn_findbox");
    tap("btn_open");
    // Noted beforehand because the amount differs from box to box. The toast is checked against
    // the difference.
    const int diamonds = data().getGameGold();
    finishAd();
    EXPECT_FALSE(topDialog());
    // It says how many diamonds it held.
    ASSERT_GT(data().getGameGold(), diamonds);
    EXPECT_THAT(takeToasts(), ElementsAre(LStrings::format("S_ALERT_9", data().getGameGold() - diamonds)));
    EXPECT_EQ(data().getItemCount(TICKET), 1);
    press("btn_findbox");
    EXPECT_FALSE(isShown("btn_open"));
    EXPECT_TRUE(isShown("p_none"));

    link().reqFindBox();  // as a dialog would whose box was taken meanwhile
    settle();
    EXPECT_THAT(takeToasts(), ElementsAre(text("S_FINDBOX_FAIL")));
}

// Ads

TEST_F(RewardDialogs, AnAdEarnsOneOfThreeRewardsAndTheCooldownOutlastsTheSession) {
    // Eight ads already watched on the player's first day leave two of the ten, which this test
    // uses up.
    enter([](Player& player) { player.rewards.today = {.day = player.created / DAY, .adsWatched = 8}; });
    play(1);
    skip(601);
    press("btn_ad");
    // The gifts are locked until an ad has been watched.
    EXPECT_FALSE(isEnabled("node_item1/btn_get"));
    tap("btn_playad");
    finishAd();
    EXPECT_EQ(textOf("node_item1/txt_name"), "Diamonds x3");
    holdLink(true);
    // Both taps fall while the answer is held back, and only one gift may come of them: 100 + 3 =
    // 103.
    for (int taps = 0; taps < 2; ++taps) tap("node_item1/btn_get");
    holdLink(false);
    play(0.5f);
    EXPECT_FALSE(topDialog());
    EXPECT_EQ(player().diamonds, 103);

    // Until the next ad may start, its button is grey and says when.
    reenterTown();
    openAdOffer();
    EXPECT_FALSE(isEnabled("btn_playad"));
    EXPECT_THAT(textOf("btn_playad"), testing::StartsWith("Next ad in"));
    skip(60);
    EXPECT_TRUE(isEnabled("btn_playad"));
    EXPECT_EQ(textOf("btn_playad"), text("S_BTN_WATCH_AD"));
    tap("btn_playad");
    finishAd();
    // The watch counts before the gift is chosen.
    EXPECT_EQ(textOf("txt_desc"), "Up to 10 a day. Watched today: 10");
    EXPECT_FALSE(isEnabled("btn_playad"));
    tap("node_item2/btn_get");
    play(0.5f);
    expectModelMatchesServer();
    openAdOffer();
    EXPECT_EQ(textOf("txt_desc"), "Up to 10 a day. Watched today: 10");
    EXPECT_FALSE(isEnabled("btn_playad"));
}

TEST_F(RewardDialogs, TheAdOfferClosesOnOddRewardsAndHearsNoAdAfterwards) {
    enter();
    // An item that no table knows, and a count of zero. Either way the offer has to close and
    // leave no popup behind.
    for (const auto& [kind, count] : {std::pair{NO_SUCH_ITEM, 2}, std::pair{1, 0}}) {
        openAdOffer();
        // Fills the offer itself with gifts of the same odd kinds before the result comes in.
        data().onLoadAd(0, 0, 0, {NO_SUCH_ITEM, 0, 1}, {1, 0, 1});
        hx::raise(nullptr, EVT_GET_AD_REWARD_RESULT, kind, count);
        play(0.5f);
        EXPECT_FALSE(topDialog());
    }
    openAdOffer();
    tap("btn_playad");
    // Keeps the closed dialog alive until the ad ends, so one that still listened would be caught
    // counting the ad.
    const RefPtr<Dialog> offer = topDialog<DialogADNew>();
    offer->close();
    finishAd();
    EXPECT_EQ(player().rewards.today.adsWatched, 0);
}

TEST_F(RewardDialogs, TheOlderAdDialogServesThreeAds) {
    auto* dialog = showNew<DialogAD>(&scene());
    for (int left = 2; left >= 0; --left) {
        tap("btn_playad");
        // Called directly in place of an ad that ran to its end. The counter goes 2, 1, 0, and
        // taking the third gift closes the dialog.
        dialog->onRewardPlayer();
        EXPECT_EQ(textOf("txt_name"), rewardText(data().m_adRewardItem, 1));
        EXPECT_EQ(textOf("txt_adcount"), LStrings::format("S_AD_LEFTTIMES", left));
        tap("btn_getitem");
    }
    play(0.5f);
    EXPECT_FALSE(topDialog());
}

// Tasks

TEST_F(RewardDialogs, ATaskIsRefusedUntilItsNeedsAreMetAndTheNextFollows) {
    // One radish short of the four that the task asks for.
    enter([](Player& player) { player.items[RADISHES] = 3; });
    EXPECT_FALSE(isShown("p_task/img_taskready"));
    tap("p_task");
    EXPECT_EQ(textOf("i_item0/text_item"), "3/4");
    // A need that is not met is shown in another colour than white, and turns white once it is
    // met.
    EXPECT_NE(widget<Text>("i_item0/text_item")->style().color, WHITE);
    EXPECT_FALSE(isShown("i_item1/img_icon"));
    press("btn_yes");
    EXPECT_THAT(takeToasts(), ElementsAre(text("S_TASK_FAIL")));
    press("btn_close");

    // The HUD's mark must follow from the server's change alone, with the task dialog closed.
    serverDoes([](server::Request& request) { give(request, {RADISHES, 1}); });
    // The note says that the task only waits to be handed in.
    EXPECT_TRUE(isShown("p_task/img_taskready"));
    tap("p_task");
    EXPECT_EQ(widget<Text>("i_item0/text_item")->style().color, WHITE);
    press("btn_yes");
    // That it is done, and what it paid, which the HUD shows only in part.
    EXPECT_THAT(takeToasts(), ElementsAre(text("S_TASK_OK"),
                                          LStrings::format("S_REWARD_GOT", "Gold x60, Hearts x3, Potato Seeds x3")));
    EXPECT_FALSE(topDialog() || isShown("p_task"));
    EXPECT_EQ(player().heart, 3);
    // The 600 gold from the start and the 60 of the reward.
    EXPECT_EQ(player().gold, 660);
    // Without a task no dialog is made at all, and the result is null.
    EXPECT_FALSE(make<DialogTask>());
    expectModelMatchesServer();

    // The next task comes only after a pause, which 301 seconds outlast.
    skip(301);
    tap("p_task");
    EXPECT_EQ(textOf("i_item0/text_item"), "100/100") << "wood, which is no item, and whose counter stops too";
}

// A newcomer hands in both tasks of level 1, and neither comes back: the note stays away until the next level's.
TEST_F(RewardDialogs, ATaskThatIsDoneIsNotOfferedAgain) {
    // Enters directly, without the fixture's level 7, so that the tasks are those of a new player.
    // The wood and the radishes are enough for both.
    enterTown([](Player& player) {
        player.wood = 1000;
        player.items[RADISHES] = 4;
    });
    for (const int id : {1, 2}) {
        if (id > 1) skip(301);
        ASSERT_TRUE(isShown("p_task")) << "task " << id;
        EXPECT_EQ(textOf("p_task/txt_tasktitle"), text(tables().getTaskInfo(id)->title));
        tap("p_task");
        press("btn_yes");
        EXPECT_THAT(takeToasts(), testing::Contains(text("S_TASK_OK")));
    }
    // A task that came back would do so after some pause, so three of them are waited out.
    for (int pause = 0; pause < 3; ++pause) {
        skip(301);
        EXPECT_FALSE(isShown("p_task")) << "after " << pause + 1 << " pauses";
    }
    EXPECT_EQ(player().rewards.furthestTask, 2);
}

// Only the server counts what a picture task needs done; it tells how far the player is, up to the target.
TEST_F(RewardDialogs, APictureTaskCountsUpToItsTarget) {
    enter([](Player& player) { player.level = 3; });
    setTask(5);
    const int target = tables().getTaskInfo(5)->needCount[0];
    // First below the target, then two past it, where the counter has to stop at the target.
    for (const int killed : {1, target + 2}) {
        serverDoes([=](server::Request& request) {
            // Deeds are added to, not set, so only the difference is counted: 1 at first, then
            // target + 1 to reach target + 2.
            countDeed(request.player(), Deed::ProwlersKilled,
                      killed - progressOf(request.player(), Deed::ProwlersKilled));
        });
        skip(6);  // the next ping tells it
        tap("p_task");
        const std::string expected = counterText(std::min(killed, target), target);
        EXPECT_EQ(textOf("p_bg1/txt_progress"), LStrings::format("S_TASK_PROGRESS", expected));
        closeTop();
    }
}

TEST_F(RewardDialogs, EveryPictureTaskHasItsPictureAndOneWithoutShowsItsText) {
    // A copy of a picture task under an id that has no picture, which must fall back to its text.
    _taskInfo unpainted = *tables().getTaskInfo(5);
    unpainted.id = 99;
    tables().m_taskInfos[unpainted.id] = unpainted;
    for (const auto& [id, task] : tables().m_taskInfos) {
        if (!task.isPictureTask()) continue;
        // Set in the client's model directly, so that every picture task can be shown without
        // earning it.
        data().m_taskId = id;
        showNew<DialogTask>(&scene());
        settle();
        EXPECT_TRUE(isShown(id == unpainted.id ? "p_bg2/txt_desc" : "p_bg1/img_des")) << id;
        closeTop();
    }
}

// Achievements and log-in days

TEST_F(RewardDialogs, AnAchievementGrowsIsClaimedOnceAndMakesWayForTheNext) {
    const auto* list = openAchievements(Deed::Built, 4);
    EXPECT_EQ(list->rowCount(), 10);
    EXPECT_FALSE(isEnabled("@201/btn_get"));

    // The first round goes from 4 to 5, the second to 6, and both read 5/5.
    for (int built = 0; built < 2; ++built) {  // past the target, the progress stops at it
        serverDoes([](server::Request& request) { countDeed(request.player(), Deed::Built); });
        skip(6);
        EXPECT_EQ(textOf("@201/text_val"), "5/5");
        EXPECT_TRUE(isEnabled("@201/btn_get"));
    }
    EXPECT_TRUE(isShown("img_newachieve"));

    takeToasts();
    holdLink(true);
    for (int taps = 0; taps < 2; ++taps) tap("@201/btn_get");
    holdLink(false);
    settle();
    // One claim of 5 diamonds, although the button was tapped twice before the answer.
    EXPECT_EQ(data().getGameGold(), 105);
    // The diamonds' number changes under the veil, so a toast tells them, once.
    EXPECT_THAT(takeToasts(), ElementsAre("You got Diamonds x5."));
    EXPECT_FALSE(list->rowByTag(BUILDER_1));
    // The sixth building was counted although the finished row showed 5/5, so the next step begins
    // at 6.
    EXPECT_EQ(textOf({list->rowByTag(BUILDER_2), "text_val"}), "6/15");
    press("button_close");
    EXPECT_FALSE(isShown("img_newachieve"));
}

// What can be claimed stands first: here the last kind, which comes last in the server's order.
TEST_F(RewardDialogs, TheAchievementsThatCanBeClaimedStandFirst) {
    const auto* list = openAchievements(Deed::DungeonsWon, 1000);
    ASSERT_EQ(list->rowCount(), 10);
    std::vector<bool> claimable;
    for (int row = 0; row < list->rowCount(); ++row) claimable.push_back(isEnabled(format("lv_achieve/#%d/btn_get", row)));
    EXPECT_TRUE(claimable.front());
    // Every row that can be claimed comes before every row that cannot. The check before it makes
    // sure that there is one at all.
    EXPECT_TRUE(std::ranges::is_partitioned(claimable, std::identity()));
}

TEST_F(RewardDialogs, TwoLogInDaysAreClaimedOnTwoDays) {
    // Has to be set before the town is entered, as the days are counted at the log-in.
    withLoginRewards = true;
    enter();
    press("btn_loginday");
    EXPECT_EQ(widget<ListView>("lv_achieve")->rowCount(), 7);
    takeToasts();
    press("lv_achieve/#0/btn_get");
    // 600 + 300. The toast is compared only at its start, as more than the gold may be named.
    EXPECT_EQ(player().gold, 900);
    EXPECT_THAT(takeToasts(), ElementsAre(testing::StartsWith("You got Gold x300")));
    // The claimed day keeps its place, marked, and the row stays whole.
    EXPECT_EQ(widget<ListView>("lv_achieve")->rowCount(), 7);
    EXPECT_EQ(textOf("lv_achieve/#0/text_title"), "Day 1");
    EXPECT_TRUE(isShown("lv_achieve/#0/p_claimed"));
    EXPECT_FALSE(isShown("lv_achieve/#0/btn_get"));
    EXPECT_EQ(textOf("lv_achieve/#1/text_title"), "Day 2");
    EXPECT_FALSE(isShown("lv_achieve/#1/p_claimed"));
    EXPECT_FALSE(isEnabled("lv_achieve/#1/btn_get"));
    // A day to come says when.
    EXPECT_EQ(textOf("lv_achieve/#1/btn_get"), text("S_LOGINDAY_TOMORROW"));
    EXPECT_EQ(textOf("lv_achieve/#2/btn_get"), LStrings::format("S_LOGINDAY_IN_DAYS", 2));

    skip(DAY);
    // The second day opens with a log-in on that day, so time alone is not enough and a new
    // session is started.
    reenterTown();
    press("btn_loginday");
    press("lv_achieve/#1/btn_get");
    EXPECT_EQ(player().diamonds, 110);
    EXPECT_EQ(widget<ListView>("lv_achieve")->rowCount(), 7);
    EXPECT_TRUE(isShown("lv_achieve/#1/p_claimed"));
    EXPECT_TRUE(isShown("lv_achieve/#2/btn_get"));
    expectModelMatchesServer();
}

TEST_F(RewardDialogs, OverdueLogInDaysOpenByThemselvesOnceAndAreClaimedInOrder) {
    withLoginRewards = true;
    // Two earlier days and today's log-in make three that wait to be claimed.
    enter([](Player& player) { countDeed(player, Deed::LoginDays, 2); });
    awaitAchievements();
    ASSERT_TRUE(topDialog<DialogLoginDay>());
    press("lv_achieve/#2/btn_get");
    // The third day's button was pressed, yet the first day is what the server marks as claimed.
    EXPECT_THAT(player().rewards.claimed, ElementsAre(1));
    EXPECT_EQ(Dialog::m_openDialogs.size(), 1u);
    closeTop();
    // In the same session the dialog does not open by itself again, not even a day later.
    skip(DAY);
    EXPECT_FALSE(topDialog());
}

TEST_F(RewardDialogs, LogInDaysThatWereOpenedByHandDoNotOpenASecondTime) {
    withLoginRewards = true;
    enter([](Player& player) { countDeed(player, Deed::LoginDays, 2); });
    // The achievements are not loaded yet, so the dialog can still be opened by hand first. Their
    // arrival must then leave it the only one.
    ASSERT_FALSE(topDialog());
    press("btn_loginday");
    awaitAchievements();
    EXPECT_EQ(Dialog::m_openDialogs.size(), 1u);
}

IN_EVERY_LANGUAGE(RewardScreens, RewardDialogs);

TEST_P(RewardScreens, LookRight) {
    withLoginRewards = true;
    // Stocks and deeds in different amounts, so that tasks and achievements appear at several
    // stages of progress.
    enter([](Player& player) {
        player.items[TICKET] = 12;
        player.items[2008] = 9;
        player.items[2006] = 8;
        player.items[2003] = 5;
        player.deeds = {{2, 7}, {3, 3}, {4, 8}, {6, 2}};
    });
    // Leaves the dialog open after its picture, so each use needs a closeTop before the next
    // button on the HUD can be tapped.
    const auto show = [&](const char* button, const char* name) {
        tap(button);
        saveScreen(name);
    };
    awaitAchievements();
    show("btn_loginday", "reward_login_days");
    takeToasts();
    press("lv_achieve/#0/btn_get");
    play(6);  // until the toast of what it brought has gone
    saveScreen("signin_claimed");
    closeTop();
    show("btn_achieve", "reward_achievements");
    closeTop();
    for (const auto& [task, name] : {std::pair{14, "reward_task"}, std::pair{5, "reward_task_picture"}}) {
        setTask(task);
        show("p_task", name);
        closeTop();
    }

    show("btn_luckdraw", "reward_wheel");
    tap("btn_useitem");
    EXPECT_TRUE(playUntil([] { return topDialog<DialogLuckDrawOK>(); }));
    saveScreen("reward_wheel_prize");
    // Presses the prize away, so that closeTop below closes the wheel and not the popup.
    watchPrizes();
    closeTop();

    show("btn_box", "reward_timed_box");
    tap("btn_open");
    finishAd();
    saveScreen("reward_box_item");
    while (topDialog<DialogItemShow>()) closeTop();
    skip(200);
    // What the chest last gave stands beside the price of the next: its words say which is which.
    saveScreen("chest_last_finds");
    closeTop();

    show("btn_findbox", "reward_found_box");
    tap("btn_open");
    finishAd();
    play(7);  // until its toast has gone
    show("btn_findbox", "reward_found_box_none");
    closeTop();

    openAdOffer();
    saveScreen("reward_ad");
    closeTop();
    // Goes straight to the state after a watched ad, in which the dialog shows its gift.
    showNew<DialogAD>(hud())->onRewardPlayer();
    saveScreen("reward_ad_older");
}

}  // namespace
