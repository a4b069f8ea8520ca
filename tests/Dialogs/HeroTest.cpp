/*
 * Drives the hero screen against the test server: unlocking, levelling up with a chance of
 * failure, training over time and doubling it by an ad. A test prepares the player before
 * entering, fixes the server's draws where a roll matters, taps through the screen and then
 * compares texts, toasts and pop-ups with what the player owns. Holding the link delays the
 * answers, which lets a test place a tap or a close between request and reply. The parameterized
 * tests at the end repeat the layouts in each language and save pictures.
 */
#include "Dialogs/Framework/DialogUseGold.h"
#include "Dialogs/People/DialogHero.h"
#include "Dialogs/People/HeroPopups.h"
#include "server/rules/Goods.h"
#include "server/rules/Roles.h"
#include "tests/Dialogs/PeopleTest.h"

using namespace engine;
using server::Player;

namespace {

// Values for the server's fixed draws: with 0 a level-up succeeds, with 99 it fails.
constexpr uint32_t LUCKY = 0, UNLUCKY = 99;

class HeroTest : public PeopleTest {
public:
    /// Opens the screen on Mara, with badges for several steps.
    void openWithMara(int level, int exp) {
        enter([&](Player& player) {
            have(player, MARA, level, "S_ROLE_MARA").exp = exp;
            player.items[BADGE] = 20;
        });
        press("btn_hero");
    }
    static int marasLevel() { return data().getRoleByDef(MARA)->m_level; }
};

TEST_F(HeroTest, AHeroIsUnlockedOnceTheLevelTheKeepsakeAndThePriceAreThere) {
    // Level 8 is enough for Mara but not for Gus, and 380 gold is short of the price, so each
    // condition can be met or missed in turn.
    enter([](Player& player) { player.level = 8, player.gold = 380; });
    press("btn_hero");
    EXPECT_EQ(textOf("p_item/txt_count"), "0 / 1");
    EXPECT_FALSE(isShown("txt_needlevel"));
    press("btn_unlock");
    EXPECT_TOAST("S_HEROUNLOCK_FAIL_5");

    press(cell(GUS));
    EXPECT_TRUE(isShown("txt_needlevel"));
    press("btn_unlock");
    EXPECT_TOAST("S_HEROUNLOCK_FAIL_4");

    // The keepsake arrives while the screen is open, so the count has to follow without reopening
    // it. The missing gold is then offered for 2 diamonds.
    press(cell(MARA));
    serverDoes([](server::Request& request) { give(request, {BADGE, 1}); });
    EXPECT_EQ(textOf("p_item/txt_count"), "1 / 1");
    const int diamonds = player().diamonds;
    press("btn_unlock");
    EXPECT_EQ(textOf({topDialog<DialogUseGold>(), "btn_ok"}), "2");
    press("btn_ok");
    ASSERT_TRUE(topDialog<DialogHeroGet>());
    EXPECT_EQ(textOf("txt_desc"), text("S_ROLE_MARA"));
    EXPECT_EQ(player().diamonds, diamonds - 2);

    press("btn_ok");
    EXPECT_FALSE(isShown(cell(MARA) + "/img_lock"));
    EXPECT_TRUE(isShown(cell(GUS) + "/img_lock"));
    EXPECT_TRUE(canTap("btn_upgrade"));
    expectModelMatchesServer();
}

TEST_F(HeroTest, ALevelGivesAToastAMilestoneAPopupAndARefusalItsReason) {
    server.fixDraws(LUCKY);
    // The training covers exactly two levels, 720 for the fifth and 1050 for the sixth, so the
    // third attempt is refused for lack of training.
    openWithMara(4, 720 + 1050);
    press("btn_upgrade");
    press("btn_upgrade");
    EXPECT_TOAST("S_HEROLEVELUP_OK");
    EXPECT_EQ(marasLevel(), 5) << "a double tap buys one level, however quick the answer";
    // The button takes no second tap for a moment after a level, so half a second must pass before
    // the next press counts.
    play(0.5f);
    press("btn_upgrade");
    EXPECT_EQ(marasLevel(), 6);
    ASSERT_TRUE(topDialog<DialogHeroOK>());
    press("btn_ok");

    press("btn_upgrade");
    EXPECT_TOAST("S_HEROUNLOCK_FAIL_6");
    // This reply comes without a request from the screen. Its toast is the general text with the
    // number 7 behind it, and ElementsAre also demands that no other toast is waiting.
    serverDoes([](server::Request& request) { request.reply(Msg::OnHeroUnlock, MARA, 7, -7); });
    EXPECT_THAT(takeToasts(), testing::ElementsAre(text("S_HEROUNLOCK_FAIL_0") + " 7"));
    expectModelMatchesServer();
}

// The server keeps training past what a level needs and takes only that much for it: the bar stops full with the rest
// beside it, and what training is missing is said where the other needs are, as the refusal says it.
TEST_F(HeroTest, TheTrainingFiguresStayOnTheBarAndTheMissingTrainingIsSaid) {
    server.fixDraws(LUCKY);
    // Level 2 needs 240, so 791 leaves 551 beside the full bar. At level 3 the need is 450, and
    // those 551 fill it with 101 left over.
    openWithMara(2, 791);
    EXPECT_EQ(textOf("text_exp"), LStrings::format("S_HERO_EXP_BEYOND", 240, 240, 551));
    EXPECT_FALSE(isShown("txt_needlevel"));
    press("btn_upgrade");
    EXPECT_EQ(marasLevel(), 3);
    EXPECT_EQ(textOf("text_exp"), LStrings::format("S_HERO_EXP_BEYOND", 450, 450, 101)) << "the rest was kept";
    takeToasts();

    // The role is changed on the server as well as reported, so the screen and the later refusal
    // agree: 450 - 100 leaves 350 missing.
    serverDoes([](server::Request& request) {
        server::Role& mara = *findRoleByDef(request.player(), MARA);
        mara.exp = 100;
        request.reply(Msg::OnRoleExp, mara.id, mara.level, mara.exp, 0, 0);
    });
    EXPECT_EQ(textOf("text_exp"), "100/450");
    EXPECT_EQ(textOf("txt_needlevel"), LStrings::format("S_HERO_NEEDTRAINING", 350));
    play(0.5f);
    press("btn_upgrade");
    EXPECT_TOAST("S_HEROUNLOCK_FAIL_6");
    EXPECT_EQ(marasLevel(), 3);
}

TEST_F(HeroTest, AFailedRollIsPaidOnceAndRetriedOnlyForAnAd) {
    // 240 is exactly what level 2 needs. The failed rolls must leave it untouched, or the retry at
    // the end could not reach level 3.
    openWithMara(2, 240);
    const int gold = player().gold;
    server.fixDraws(UNLUCKY);
    // Both taps fall before the first answer, so the button has to block the second by itself;
    // otherwise 1350 would be paid twice.
    holdLink(true);
    tap("btn_upgrade");
    tap("btn_upgrade");
    holdLink(false);
    settle();
    EXPECT_EQ(player().gold, gold - 1350);

    play(0.5f);
    press("btn_ok");
    EXPECT_FALSE(isShown("ad_card")) << "giving up starts no ad";

    // The draw is still unlucky here, so this attempt fails and costs another 1350. The luck turns
    // before the ad, whose retry is free: the total stays at 2 * 1350.
    press("btn_upgrade");
    server.fixDraws(LUCKY);
    play(0.5f);
    press("btn_ad");
    finishAd();
    EXPECT_EQ(marasLevel(), 3);
    EXPECT_EQ(player().gold, gold - 2 * 1350);
}

TEST_F(HeroTest, TheSecondHalfOfADoubleTapDoesNotDismissTheFailure) {
    openWithMara(2, 240);
    server.fixDraws(UNLUCKY);
    const Vec2 background{20, 20};
    // Right after the failure appears, neither the background nor the ad button may react, since
    // the player's second tap was meant for the button underneath.
    press("btn_upgrade");
    tapAt(background);
    tap("btn_ad");  // which covers a part of "Level up"
    ASSERT_TRUE(topDialog<DialogHeroFail>());

    play(0.5f);
    tapAt(background);
    settle();
    EXPECT_FALSE(topDialog<DialogHeroFail>() || isShown("ad_card")) << "a later tap on the background gives up";
}

TEST_F(HeroTest, AFailureThatArrivesWhileClosingOffersNoRetry) {
    openWithMara(2, 240);
    server.fixDraws(UNLUCKY);
    // The reply is held until the screen is closing, so the failure arrives with no dialog to
    // offer a retry on. It is reported as a toast and no dialog may stay counted as shown.
    holdLink(true);
    tap("btn_upgrade");
    topDialog<DialogHero>()->close();
    holdLink(false);
    settle();
    EXPECT_TOAST("S_HERO_FAIL_TITLE");
    EXPECT_EQ(Dialog::dialogShowCount, 0);
}

TEST_F(HeroTest, TrainingFillsTheBarAndAnAdDoublesItButNotForALockedHero) {
    openWithMara(1, 30);
    EXPECT_FALSE(isShown("text_exp_gain"));
    // Forty-five seconds bring 15 points, one for every three seconds, so 30 becomes 45 of 90 and
    // the bar stands at 50 percent.
    for (const int seconds : {43, 1, 1}) skip(seconds);  // three ticks of the screen's timers
    EXPECT_EQ(textOf("text_exp"), "45/90");
    EXPECT_EQ(textOf("text_exp_gain"), "+15");
    EXPECT_FLOAT_EQ(widget<Bar>("loadingbar_exp")->percent(), 50);

    // The check runs twice with a tick between, because a timer could bring the training widgets
    // back after the locked hero was selected. It returns to Mara so that the caller goes on with
    // her.
    const auto expectNoTrainingForGus = [&] {
        press(cell(GUS));
        for (int tick = 0; tick < 2; ++tick, skip(1)) {
            EXPECT_FALSE(isShown("btn_playad") || isShown("text_doubleexp") || isShown("loadingbar_exp"));
        }
        press(cell(MARA));
    };
    expectNoTrainingForGus();
    // The locked hero is checked again while the doubling runs, since Mara's countdown must not
    // show on his panel and must still be there afterwards.
    press("btn_playad");
    finishAd();
    EXPECT_EQ(textOf("text_doubleexp"), Common::getTimeString(600));
    EXPECT_FALSE(isShown("btn_playad"));
    expectNoTrainingForGus();
    EXPECT_TRUE(isShown("text_doubleexp"));

    skip(600);
    EXPECT_TRUE(isShown("btn_playad"));
    EXPECT_FALSE(isShown("text_doubleexp"));
}

TEST_F(HeroTest, AHiddenHeroIsListedOnlyWhileOwnedAndNoHeroLeavesThePanelEmpty) {
    enter([&](Player& player) { have(player, WREN, 1); });
    // Rewrites the kind of each hero from MARA's id on and opens a new screen, which builds its
    // list from the changed table. As hidden heroes only the owned Wren is listed; as survivors
    // none are, and the panel has to cope without a selection.
    const auto listedAs = [&](int kind) {
        for (auto& [key, row] : tables().m_roleInfos) row.isHero = row.id >= MARA ? kind : row.isHero;
        showNew<DialogHero>(hud());
        settle();
        return widget<GridView>({topDialog(), "grid"})->itemCount();
    };
    EXPECT_EQ(listedAs(HeroKind::HiddenHero), 1);
    EXPECT_EQ(textOf("text_hero_name"), text("S_ROLE_WREN"));
    press("button_close");

    EXPECT_EQ(listedAs(HeroKind::Survivor), 0);
    EXPECT_EQ(textOf("text_hero_name"), "");
    EXPECT_FALSE(isShown("img_hero_showimg") || isShown("btn_unlock") || isShown("btn_playad"));
}

IN_EVERY_LANGUAGE(HeroScreens, HeroTest);

TEST_P(HeroScreens, Pictures) {
    enter([&](Player& player) {
        // One setup serves three pictures: Mara in training, Gus not owned, and Wren at level 10,
        // who has no next level and so shows neither its panel nor the conditions.
        player.level = 11;
        player.items[BADGE] = 2;
        have(player, MARA, 2).exp = 150;
        server::Role& wren = have(player, WREN, 10);
        wren.hp = 100;
        wren.doubleExpTime = server.now() + 500;
    });
    press("btn_hero");
    saveScreen("hero");
    press(cell(GUS));
    saveScreen("hero_locked");
    press(cell(WREN));
    EXPECT_FALSE(isShown("p_next") || isShown("node_condition"));
    EXPECT_EQ(textOf("text_exp"), "0/2100000000");
    saveScreen("hero_mastered");

    showNew<DialogHeroGet>(hud(), GUS, 1);
    saveScreen("hero_get");
    press("btn_ok");
    showNew<DialogHeroOK>(hud(), MARA, 6);
    saveScreen("hero_ok");
    press("btn_ok");
    showNew<DialogHeroFail>(hud());
    saveScreen("hero_fail");
}

TEST_P(HeroScreens, AGainRisesClearOfTheTrainingTextsAndOneStillUpJoinsTheNext) {
    enter([&](Player& player) { have(player, MARA, 2).exp = 150; });
    press("btn_hero");
    const uint32_t id = data().getRoleByDef(MARA)->m_id;
    // Only the screen is told of the new training; the server's role keeps 150, so the model is
    // not compared with the server here.
    const auto gainTo = [&](int exp) {
        serverDoes([&](server::Request& request) { request.reply(Msg::OnRoleExp, id, 2, exp, 0, 0); });
    };
    // Checks the layout after each single frame, because the gain text moves and could cross the
    // training texts for only a few frames.
    const auto expectRoomWhile = [&](float seconds) {
        for (float played = 0; played < seconds; played += FRAME) {
            step();
            ASSERT_THAT(layoutFaults(), testing::IsEmpty()) << "after " << played << " s";
        }
    };
    gainTo(163);
    expectRoomWhile(0.3f);
    // The first gain of 13 is still up after 0.3 seconds, so the next 1200 are added to it: 1363 -
    // 150 = 1213.
    gainTo(1363);
    EXPECT_EQ(textOf("text_exp_gain"), "+1213");
    expectRoomWhile(0.5f);
    saveScreen("hero_gain");
    expectRoomWhile(1.5f);
    EXPECT_FALSE(isShown("text_exp_gain"));
}

}  // namespace
