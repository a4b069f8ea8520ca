/*
 * Checks the town's HUD against a test server: the tests enter the town, change the player on the
 * server or push news into the client's data, let time pass, and read texts, sounds, toasts and
 * visible buttons back from the scene. The fixture finds which gated buttons are showing, and the
 * language suites repeat its screens for saved pictures. Changes made by a server request reach
 * the running HUD, while edits to the stored player are followed by a new entry to the town.
 * Several tests put a past time into the ad setting first, so that the ad button is on show with
 * the rest.
 */
#include "Common/TalkIds.h"
#include "Dialogs/Social/FriendsWindow.h"
#include "UI/AlertBar.h"
#include "UI/GameUILayer.h"
#include "engine/io/Settings.h"
#include "server/rules/Goods.h"
#include "server/rules/Progress.h"
#include "tests/Town/TownTest.h"
#include "tests/UI/HudSweep.h"

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Listed by the level that opens them. openGates() keeps this order, so its result can be compared
// as a list with what the level test gathers.
const std::vector<std::string> GATED = {"btn_shop",    "btn_survivors", "btn_respack", "btn_loginday", "btn_worldmap",
                                        "btn_achieve", "btn_friends",   "btn_box",     "btn_luckdraw", "btn_findbox",
                                        "btn_hero",    "btn_top100",    "btn_fb"};

class TownHud : public GameTest {
protected:
    static void raise(int event, int64_t p1 = 0, int p2 = 0) { hx::raise(nullptr, event, p1, p2); }

    std::vector<std::string> openGates() {
        std::vector<std::string> shown = GATED;
        std::erase_if(shown, [this](const std::string& name) { return !isShown(name); });
        return shown;
    }
    std::string counter(int kind) { return textOf(format("ui_res_%d/text_res_num", kind)); }
    // Gives the whole need of the current level whatever has been gained already, which is enough
    // for the next level from any starting point.
    void gainLevel() {
        serverDoes([](server::Request& request) {
            giveExp(request, request.tables().getLevelUpNeedExp(request.player().level));
        });
    }
};

TEST_F(TownHud, OpensItsGatesLevelByLevel) {
    enterTown();
    EXPECT_THAT(openGates(), IsEmpty());
    for (const char* always : {"btn_build", "btn_help", "btn_book", "btn_pvp", "btn_option", "btn_addGameGold"}) {
        EXPECT_TRUE(canTap(always));
    }

    // Levels without an entry, such as 9 and 11, open nothing, and the buttons are then expected
    // to stay as they were at the level before.
    const std::map<int, std::vector<std::string>> opensAt = {
        {2, {"btn_shop", "btn_survivors", "btn_respack"}},
        {3, {"btn_loginday"}},
        {4, {"btn_worldmap", "btn_achieve"}},
        {5, {"btn_friends", "btn_box"}},
        {6, {"btn_luckdraw"}},
        {7, {"btn_findbox"}},
        {8, {"btn_hero"}},
        {10, {"btn_top100"}},
        {12, {"btn_fb"}},
    };
    std::vector<std::string> expected;
    for (int level = 2; level <= 12; ++level) {
        gainLevel();
        if (opensAt.contains(level)) std::ranges::copy(opensAt.at(level), std::back_inserter(expected));
        EXPECT_EQ(openGates(), expected) << "level " << level;
        EXPECT_EQ(textOf("text_lv"), text(format("S_LEVEL_%d", level)));
    }
    EXPECT_FALSE(isShown("p_alert")) << "the news waits under the level's notice";
    while (Dialog* notice = topDialog()) {
        notice->close();
        settle();
    }
    play(0.1f);
    EXPECT_TRUE(isShown("p_alert")) << "the server announces every fifth level";
    // Gates are also worked out on entry and not just at a level gained: at level 12 the complete
    // list is back at once.
    reenterTown();
    EXPECT_EQ(openGates(), GATED);
}

TEST_F(TownHud, EveryButtonOpensItsDialogAndNoOther) {
    // The setting holds the moment from which the ad is offered; 1 is long past, so btn_ad shows
    // without the wait.
    settings().setInt("showadbtn_lasttime", 1);
    enterTown(test::makeVeteran);
    // The wounded role and the chat line bring up btn_treatment and p_chatmsg, which are hidden
    // otherwise; both must be there before the table is walked.
    data().roleSetHp(data().m_roles.begin()->first, 1);
    data().pushChatMsg(9001, "Oakley", CHAT_WORLD, "Hello");
    play(3.1f);
    const std::pair<const char*, const char*> dialogs[] = {{"btn_build", "BuildDlg"},
                                                           {"btn_book", "DialogBook"},
                                                           {"btn_option", "OptionDlg"},
                                                           {"btn_survivors", "DialogSurvivors"},
                                                           {"btn_hero", "DialogHero"},
                                                           {"btn_treatment", "DialogTreatment"},
                                                           {"btn_shop", "ShopDlg"},
                                                           {"btn_respack", "DialogDiamondShop"},
                                                           {"p_chatmsg", "FriendsWindow"},  // which reads it
                                                           {"btn_friends", "FriendsWindow"},
                                                           {"btn_top100", "DialogRankingList"},
                                                           {"btn_pvp", "DialogPVP"},
                                                           {"btn_fb", "DialogFuben"},
                                                           {"p_task", "DialogTask"},
                                                           {"btn_box", "DialogMasterBox"},
                                                           {"btn_findbox", "DialogFindBox"},
                                                           {"btn_luckdraw", "DialogLuckDraw"},
                                                           {"btn_loginday", "DialogLoginDay"},
                                                           {"btn_achieve", "DialogAchievement"},
                                                           {"btn_ad", "DialogADNew"}};
    for (const auto& [button, dialogClass] : dialogs) {
        for (; topDialog(); settle()) topDialog()->close();
        tap(button);
        ASSERT_EQ(Dialog::dialogShowCount, 1) << button;
        const Dialog& opened = *topDialog();
        // typeid on a reference to a polymorphic object names its real class. The spelling differs
        // by compiler and may carry a prefix, so only its end is compared.
        EXPECT_THAT(typeid(opened).name(), testing::EndsWith(dialogClass));
    }
}

TEST_F(TownHud, NothingThatItDrawsLetsATouchThroughToTheTown) {
    settings().setInt("showadbtn_lasttime", 1);
    enterTown(test::makeVeteran);
    data().roleSetHp(data().m_roles.begin()->first, 1);
    data().onGetParam(SERVER_PARAM_TASK, 2);
    data().pushChatMsg(9001, "Oakley", CHAT_WORLD, "Hello");
    data().onAlertS(1, "Oakley  Lv.12");
    play(2.1f);
    GameLayer& town = *mainScene().m_gameLayer;
    const Vec2 place = town.position();
    MapEar ear(town);

    const Vec2 portrait = centerOf("ui_l_exp");
    tapAt(portrait);
    drag(portrait, portrait + Vec2{300, -200});
    input().wheel(portrait, 2);
    settle();
    EXPECT_EQ(ear.heard, 0);
    EXPECT_FALSE(town.m_selectedBuilding);
    EXPECT_EQ(town.position(), place);
    EXPECT_FALSE(topDialog());

    // This puts a second ear on the town and restores the first one's listeners at its end, so
    // `ear` still counts for the drag below.
    expectNothingReachesTheMap(*dynamic_cast<HudLayer&>(*mainScene().m_uiLayer).layoutRoot(), town);
    // This drag also proves that the ear hears, without which the zero counts above would mean
    // nothing.
    drag(stage().visibleRect().center(), stage().visibleRect().center() + Vec2{60, 0});
    EXPECT_EQ(ear.heard, 1) << "the town between the HUD's parts is the town's";
    EXPECT_NE(town.position(), place);
}

// Its words would seem to come from under the buttons that it ran up to.
TEST_F(TownHud, TheTickerEndsAStepClearOfTheButtonsBesideIt) {
    enterTown(test::makeVeteran);
    for (const auto& [width, height] : {std::pair(1136, 640), {1024, 768}, {1260, 540}}) {
        resizeWindow(width, height);
        settle();
        const Rect strip = widget("p_alert")->worldBounds();
        for (const char* button : {"btn_shop", "btn_respack", "btn_achieve", "btn_top100"}) {
            const Rect beside = widget(button)->worldBounds();
            // Heights grow upward, so a button wholly above or below the strip is skipped. Those
            // that remain must stand to its right: with the strip ending at 700, a button may
            // start at 708 but not at 707.
            if (beside.bottom() > strip.top() || beside.top() < strip.bottom()) continue;
            EXPECT_GE(beside.left() - strip.right(), 8) << button << " in " << width << " x " << height;
        }
    }
}

TEST_F(TownHud, CountersFollowTheServerAndGainsAreHeard) {
    enterTown();
    EXPECT_EQ(textOf("text_name"), player().name);
    EXPECT_EQ(textOf("text_house"), "3, no beds") << "a fresh town has no house yet";
    server->edit(account.playerId, [](server::Player& player) { test::haveBuilding(player, BuildingType::House); });
    reenterTown();
    EXPECT_EQ(textOf("text_house"), format("3/%d", data().getHumCountMax()));
    EXPECT_GT(data().getHumCountMax(), 0);

    // A list of no sounds is a claim as well: a loss of wood and a gain of hearts must be silent,
    // while the losses of gold and diamonds are heard.
    const struct {
        int kind, change;
        std::vector<std::string> sounds;
    } cases[] = {
        {ResKind::Gold, -5, {"ogg/res_1.ogg"}},
        {ResKind::Wood, 5, {"ogg/res_2.ogg"}},
        {ResKind::Wood, -9, {}},
        {ResKind::Stone, 7, {"ogg/res_3.ogg"}},
        {ResKind::Steel, 3, {"ogg/res_4.ogg"}},
        {ResKind::Diamonds, -1, {"ogg/diamond.ogg"}},
        {ResKind::Heart, 2, {}},
    };
    for (const auto& each : cases) {
        // Read for each case, because Wood comes twice and its second case starts from what the
        // first left.
        const int before = data().getResource(each.kind);
        EXPECT_EQ(counter(each.kind), std::to_string(before));
        sounds.clear();
        serverDoes([&](server::Request& request) {
            if (each.change > 0) give(request, server::Amount{each.kind, each.change});
            if (each.change < 0) take(request, server::Amount{each.kind, -each.change});
        });
        EXPECT_EQ(counter(each.kind), std::to_string(before + each.change));
        EXPECT_EQ(sounds, each.sounds) << "kind " << each.kind;
    }

    // The values stand on both sides of each border: the face changes between 76 and 75, 51 and
    // 50, and 26 and 25.
    for (const auto& [happiness, face] : {std::pair{76, 1}, {75, 2}, {51, 2}, {50, 3}, {26, 3}, {25, 4}}) {
        data().onResChange(ResKind::Happiness, happiness, 0, 0);
        EXPECT_EQ(textOf("text_happiness"), std::to_string(happiness));
        EXPECT_EQ(widget<Image>("img_happiness")->frameName(), format("happy_%d.png", face));
    }
    // One toast for the whole series, so falling happiness is not complained of at each step.
    EXPECT_THAT(takeToasts(), ElementsAre(text("S_HAPPINESSLOW")));
}

TEST_F(TownHud, TheWorldMapButtonTakesOneTapAWhileAfterEachEntry) {
    enterTown(test::makeVeteran);
    // Leaving and entering again starts the wait anew. The button is still closed after 1.4
    // seconds and open after 1.6.
    hud()->onExit();
    hud()->onEnter();
    play(1.4f);
    EXPECT_FALSE(canTap("btn_worldmap"));
    play(0.2f);
    // The reference keeps the button alive, so it can still be asked after the tap has raised the
    // event to change scenes.
    const RefPtr<Widget> button = widget("btn_worldmap");
    EXPECT_TRUE(button->isEnabled());

    EventLog asked{EVT_SCENE_WORLDMAP};
    tap("btn_worldmap");
    EXPECT_EQ(asked.events.size(), 1u);
    EXPECT_FALSE(button->isEnabled());
}

TEST_F(TownHud, GreatExperienceDoesNotOverflowTheRing) {
    enterTown();
    // 1,500,000,000 times 100 is far beyond the 2,147,483,647 that a 32-bit int holds, so a
    // percentage worked out in int would go wrong; the right one is 75.
    widget<HudLayer>(hud())->setExp(1'500'000'000, 2'000'000'000);
    EXPECT_EQ(widget<Progress>("ui_l_exp")->percent(), 75);
}

TEST_F(TownHud, EveryRefusalHasItsToast) {
    enterTown();
    // For each event, result codes and the toast they bring; an empty key stands for no toast.
    // Codes without words of their own get a general one, as -5 does for a purchase. INT32_MIN has
    // no positive counterpart in 32 bits, so it tries a code that cannot simply be negated.
    const std::map<int, std::map<int, std::string>> toastsByEvent = {
        {EVT_ROLE_HIRE_RESULT, {{-1, "S_HIREROLERESULT_1"}, {-2, "S_HIREROLERESULT_2"}, {2, "S_HIREROLERESULT_0"}}},
        {EVT_BUILDING_UPGRADE_RESULT, {{1, ""}, {-3, "S_BUILDINGUPGRADE_FAIL_3"}, {2, "S_BUILDINGUPGRADE_FAIL_0"}}},
        {EVT_MAIL_SEND_RESULT, {{1, "S_SENDMAIL_OK"}, {-2, "S_SENDMAIL_FAIL_2"}, {-7, "S_SENDMAIL_FAIL_1"}}},
        {EVT_MAIL_OPEN_RESULT, {{-1, "S_OPENMAILFAIL"}}},
        {EVT_BUY_ITEM_RESULT, {{1, ""}, {-4, "S_BUYITEM_FAIL_4"}, {-5, "S_BUYITEM_FAIL_0"}}},
        {EVT_SELL_ITEM_RESULT, {{1, ""}, {-2, "S_SELLITEM_FAIL_2"}, {INT32_MIN, "S_SELLITEM_FAIL_0"}}},
        {EVT_BROADCAST_RESULT, {{-1, "S_SENDBROADCAST_RESULT_0"}, {-3, "S_SENDBROADCAST_RESULT_2"}}},
    };
    takeToasts();
    for (const auto& [event, toasts] : toastsByEvent) {
        for (const auto& [result, key] : toasts) {
            raise(event, result);
            EXPECT_EQ(takeToasts(), key.empty() ? std::vector<std::string>{} : std::vector{text(key)}) << key;
        }
    }
}

TEST_F(TownHud, BroadcastsScrollAndOtherAlertsAreToasts) {
    enterTown();
    // The two waiting messages go out with the one that arrives: kind 1 to the ticker, in order,
    // and kind 0 to a toast, where a text that is no key appears as it stands.
    data().m_alertMsgs = {{1, "first"}, {0, "S_NOT_A_KEY"}};
    data().onAlertS(1, "second");
    EXPECT_THAT(takeToasts(), ElementsAre("S_NOT_A_KEY"));
    EXPECT_THAT(data().m_alertMsgs, IsEmpty());
    EXPECT_EQ(textOf(widget("p_alert")->children().front().get()), "first");
}

TEST_F(TownHud, TheChatLineShowsWhatOthersSay) {
    enterTown();
    const int self = static_cast<int>(player().id);
    const auto colorOfLine = [&] { return widget<Text>("txt_chatmsg")->style().color; };

    // A sender of -1 is shown as the system, and the percent sign must come through as plain text.
    data().pushChatMsg(-1, "", CHAT_WORLD, "100% up");
    EXPECT_EQ(textOf("txt_chatmsg"), "[System]:\n100% up");
    EXPECT_EQ(colorOfLine(), (Color{0, 252, 255}));
    data().pushChatMsg(self, "Me", CHAT_WORLD, "mine");
    EXPECT_EQ(textOf("txt_chatmsg"), "[System]:\n100% up");
    // The third argument names the receiver here: with the player's own id in it, the line is
    // marked private and coloured apart.
    data().pushChatMsg(self + 1, "Ann", self, "psst");
    EXPECT_EQ(textOf("txt_chatmsg"), "[Private] Ann:\npsst");
    EXPECT_EQ(colorOfLine(), (Color{255, 222, 0}));
    data().pushChatMsg(self + 2, "Bo", CHAT_WORLD, "hello");
    EXPECT_EQ(textOf("txt_chatmsg"), "[World] Bo:\nhello");

    // Each is shown on the line once: coming back, as many times as the player likes, brings none of them again,
    // and what comes next is shown.
    for (int comingBack = 0; comingBack < 3; ++comingBack) {
        reenterTown();
        EXPECT_FALSE(isShown("txt_chatmsg")) << comingBack;
    }
    data().pushChatMsg(self + 2, "Bo", CHAT_WORLD, "again");
    EXPECT_EQ(textOf("txt_chatmsg"), "[World] Bo:\nagain");
    EXPECT_EQ(widget("node_mb")->children().size(), 1u);
}

// A line stays a while and goes; tapping it reads it, and so puts it away as well.
TEST_F(TownHud, AChatLineGoesByItselfOrWhenItIsRead) {
    enterTown(test::makeVeteran);
    const int self = static_cast<int>(player().id);
    data().pushChatMsg(self + 1, "Ann", self, "psst");
    play(15);
    EXPECT_TRUE(isShown("txt_chatmsg"));
    EXPECT_TRUE(playUntil([&] { return !isShown("txt_chatmsg"); }, 10));

    data().pushChatMsg(self + 1, "Ann", self, "again");
    EXPECT_EQ(textOf("txt_chatmsg"), "[Private] Ann:\nagain");
    play(5);
    press("txt_chatmsg");
    ASSERT_TRUE(topDialog<FriendsWindow>());
    topDialog()->close();
    settle();
    EXPECT_FALSE(isShown("txt_chatmsg"));
}

TEST_F(TownHud, UnreadNewsOfFriendsIsStillMarkedAfterABattleOrAVisit) {
    enterTown(test::makeVeteran);
    EXPECT_FALSE(isShown("img_news"));
    data().m_hasNewFriendMsg = true;
    // The flag was set without an event, so a newly made layer must read it from the data by
    // itself.
    EXPECT_TRUE(find(make<GameUILayer>(&mainScene()), "img_news")->isVisible());
}

TEST_F(TownHud, TheTaskBannerFollowsTheTaskAndOnlyTheFirstBounces) {
    enterTown();
    play(3);
    holdLink(true);  // the test names the tasks
    // A bounce is seen by the banner's scale dropping below 0.9; the search stops at the first, or
    // gives up after the given seconds.
    const auto bouncesWithin = [&](float seconds) {
        return playUntil([&] { return widget("p_task")->scale() < 0.9f; }, seconds);
    };
    for (const int task : {2, 1}) {
        data().onGetParam(SERVER_PARAM_TASK, task);
        play(1);
        EXPECT_TRUE(isShown("p_task"));
        EXPECT_EQ(textOf("txt_tasktitle"), text(format("S_TASK_TITLE_%d", task)));
        EXPECT_EQ(bouncesWithin(7), task == 1);
    }
    for (const int none : {0, 9999}) {
        data().onGetParam(SERVER_PARAM_TASK, none);
        EXPECT_FALSE(isShown("p_task"));
    }
}

TEST_F(TownHud, OffersAnAdAfterTenMinutesAndThenEveryHalfHour) {
    enterTown();
    play(1.1f);
    // 591 seconds are short of the ten minutes, and 15 more pass them.
    skip(590);
    EXPECT_FALSE(isShown("btn_ad"));
    skip(15);
    tap("btn_ad");
    // The tap stores the next moment to offer, 1800 seconds ahead; a second either way allows for
    // the clock moving on.
    EXPECT_NEAR(settings().getInt("showadbtn_lasttime"), GameData::getTimeSecondNow() + 1800, 1);
    EXPECT_TRUE(isShown("btn_ad"));

    reenterTown();
    skip(1700);
    EXPECT_FALSE(isShown("btn_ad"));
    // While this string is 0 the ad stays away, although 1900 seconds have passed by then; with 1
    // again, it is back at the next second.
    LStrings::m_stringMap["S_ADBTN_UNLOCK"] = "0";
    skip(200);
    EXPECT_FALSE(isShown("btn_ad"));
    LStrings::m_stringMap["S_ADBTN_UNLOCK"] = "1";
    skip(1);
    EXPECT_TRUE(isShown("btn_ad"));
}

TEST_F(TownHud, OnlyAKnownAchievementPastItsTargetLightsTheBadge) {
    constexpr int BUILDER = 201, UNKNOWN = 987654;
    enterTown(test::makeVeteran);
    const int target = tables().getAchieveInfo(BUILDER)->target;
    data().onAchieve(UNKNOWN, 1000);
    data().onAchieve(BUILDER, target);
    EXPECT_FALSE(isShown("img_newachieve"));
    data().onAchieve(BUILDER, target + 1);
    EXPECT_TRUE(isShown("img_newachieve"));
}

TEST_F(TownHud, PointsAtTheBuildButtonWhileSomethingNewCanBeBuilt) {
    enterTown();
    play(1.1f);
    EXPECT_TRUE(isShown("img_canbuildnew"));
    EXPECT_TRUE(playUntil([&] { return widget("canbuild_mark")->shift().y > 4; }, 3));
    raise(EVT_NO_UPGRADABLE);
    EXPECT_TRUE(playUntil([&] { return widget("btn_build")->scale() > 1.3f; }, 0.2f));
    // Lets the swelling end, since the last check wants a button without actions.
    play(1);

    // Ornaments are always on offer, and do not count.
    std::erase_if(tables().m_firstLevelBuildings, [](const _BuildInfo* row) { return !row->isOrnament(); });
    raise(EVT_NO_UPGRADABLE);
    EXPECT_FALSE(isShown("img_canbuildnew"));
    EXPECT_FALSE(widget("btn_build")->hasActions());
}

TEST_F(TownHud, CountsDownWhileSomebodyIsWounded) {
    enterTown();
    play(1.1f);
    EXPECT_FALSE(isShown("btn_treatment"));
    data().roleSetHp(data().m_roles.begin()->first, 1);
    play(2.1f);
    EXPECT_TRUE(isShown("btn_treatment"));
    const int left = data().getRoleTreatmentTimeTop();
    // The label may lag the clock by a second, so the time now left and one second more both pass.
    EXPECT_THAT(textOf("text_treatmenttime_top"),
                testing::AnyOf(Common::getTimeString(left), Common::getTimeString(left + 1)));
    skip(left + 2);
    EXPECT_FALSE(isShown("btn_treatment"));
}

TEST_F(TownHud, TheGuideGreetsANewcomerAndSpeaksAtMilestones) {
    withTutorial = true;
    enterTown([](server::Player& player) { player.level = 3; });
    const auto hearOut = [&](int talk, int fromLine = 1) {
        play(0.7f);  // as it opens, a tap goes to what lies under it
        EXPECT_EQ(textOf("helper_talk/text_msg"), text(format("S_TALK_%d_%d", talk, fromLine)));
        for (; isShown("helper_talk"); play(0.3f)) tap("btn_continue");
    };
    hearOut(TALK_WELCOME);
    tap("btn_help");
    hearOut(TALK_WELCOME, 2);  // without her greeting
    gainLevel();
    EXPECT_FALSE(isShown("helper_talk")) << "what she points at on the HUD is under the level-up notice";
    press("btn_ok");
    play(0.5f);
    hearOut(TALK_LEVEL_4);
    // Level 5 has no talk of its own, neither now nor on the next entry.
    gainLevel();
    EXPECT_FALSE(isShown("helper_talk"));
    reenterTown();
    EXPECT_FALSE(isShown("helper_talk"));
}

IN_EVERY_LANGUAGE(TownHudScreens, TownHud);

TEST_P(TownHudScreens, OfANewcomer) {
    withTutorial = true;
    enterTown();
    play(3);
    saveScreen("talk");
    for (; isShown("helper_talk"); play(0.3f)) tap("btn_continue");
    saveScreen("hud_newcomer");
}

// The strip runs along the bottom edge, clear of the HUD's buttons and the buildings' labels (the layout check of every
// picture holds it to that), and a line is read once: the dialogs that come between hold it where it stood.
TEST_P(TownHudScreens, OfTheTickerAtTheEdgeWhereALineRunsOnce) {
    settings().setInt("showadbtn_lasttime", 1);
    enterTown(test::makeVeteran);
    auto& ticker = *widget<AlertBar>("p_alert");
    const Node& words = *ticker.children().front();
    const std::string line = LStrings::format("S_REPRISAL_VOWED", "Otis Flint", "10");
    data().onAlertS(ALERT_TICKER, line);
    play(3);
    saveScreen("ticker_at_edge");
    EXPECT_LT(ticker.worldBounds().top(), stage().visibleRect().bottom() + 40) << "at the bottom edge";

    // The time of one run: the words cross the strip's width and their own at 50 units a second,
    // so 600 + 400 take 20 seconds.
    const float once = (ticker.size().width + words.size().width) / 50;
    float shown = 3;
    for (int dialog = 0; dialog < 3; ++dialog) {
        tap("btn_book");
        ASSERT_TRUE(topDialog());
        play(1);
        EXPECT_FALSE(ticker.isVisible()) << "it waits under the dialog";
        topDialog()->close();
        settle();
        // Only frames without a dialog are added to `shown`, since the line stands still under
        // one.
        for (int frame = 0; frame < 60; ++frame, shown += FRAME) step();
    }
    // The bound ends the loop for a line that would come round for ever; the comparison then
    // fails.
    for (; ticker.isVisible() && shown < 10 * once; shown += FRAME) step();
    EXPECT_NEAR(shown, once, 1) << "the line ran once, from where it stood";
}

TEST_P(TownHudScreens, AreWholeInEveryWindowWithEverythingOnShow) {
    settings().setInt("showadbtn_lasttime", 1);
    enterTown(test::makeVeteran);
    data().roleSetHp(data().m_roles.begin()->first, 1);
    data().onGetParam(SERVER_PARAM_TASK, 2);
    data().pushChatMsg(9001, "Oakley", CHAT_WORLD, text("S_BUILD_PLOT_SHORT"));
    raise(EVT_NEW_FRIEND_MSG, 1);
    data().onAlertS(1, "\u2605 Oakley  Lv.12 \u2605");  // the ticker, as the server tells of a level
    play(2.1f);

    std::vector<std::string> parts = {"btn_build", "btn_help",      "btn_book", "btn_pvp",  "btn_option",
                                      "btn_ad",    "btn_treatment", "p_task",   "p_chatmsg"};
    std::ranges::copy(GATED, std::back_inserter(parts));
    // Asked before the ticker and the counters join the list, as those need not take taps.
    for (const std::string& button : parts) EXPECT_TRUE(canTap(button));
    parts.insert(parts.end(), {"p_alert", "node_lefttop"});
    // Relies on the kinds from Gold to Heart being consecutive numbers, each with a counter in the
    // HUD.
    for (int kind = ResKind::Gold; kind <= ResKind::Heart; ++kind) parts.push_back(format("ui_res_%d", kind));

    const std::pair<const char*, Size> windows[] = {
        {"hud", {1136, 640}}, {"hud_4x3", {1024, 768}}, {"hud_21x9", {1260, 540}}};
    for (const auto& [name, window] : windows) {
        resizeWindow(window.width, window.height);
        saveScreen(name);
        for (const std::string& shown : shownTexts()) EXPECT_FALSE(shown.starts_with("ping:")) << name << ": " << shown;
        // Boxes may touch, so each is taken a little smaller.
        const auto boxOf = [&](const std::string& part) {
            const Rect box = widget(part)->worldBounds();
            // The box shrinks by 1 on each side, so 100 wide becomes 98 and two that share an edge
            // do not overlap.
            return Rect{box.origin + Vec2{1, 1}, {box.size.width - 2, box.size.height - 2}};
        };
        const Rect view = stage().visibleRect();
        for (const std::string& part : parts) {
            const Rect box = boxOf(part);
            EXPECT_TRUE(view.contains(box.origin) && view.contains({box.right(), box.top()})) << name << ": " << part;
            EXPECT_FALSE(box.contains(view.center())) << name << ": " << part;
            for (const std::string& other : parts) {
                // Comparing the names takes each pair once and leaves out a part against itself.
                EXPECT_FALSE(part < other && box.overlaps(boxOf(other))) << name << ": " << part << ", " << other;
            }
        }
    }
}

}  // namespace
