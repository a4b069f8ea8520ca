// The guide's talks as players meet them in the town.

#include "Common/TalkIds.h"
#include "Dialogs/People/DialogNewSurvivor.h"
#include "Dialogs/Shop/ShopDlg.h"
#include "engine/core/Format.h"
#include "engine/io/Settings.h"
#include "server/rules/Roles.h"
#include "server/rules/Town.h"
#include "UI/TalkManager.h"
#include "tests/Town/TownTest.h"

using namespace engine;
using namespace BuildingType;

namespace {

class Guide : public TownTest {
protected:
    Guide() { withTutorial = true; }

    /// Pages through the open talk and returns its first line, or "" when none is open.
    std::string hearOut() {
        if (!isShown("helper_talk")) return "";
        const std::string first = textOf("helper_talk/text_msg");
        for (; isShown("helper_talk"); play(0.3f)) tap("btn_continue");
        return first;
    }
    static std::string firstLineOf(int talk) { return text(format("S_TALK_%d_1", talk)); }
    void askAgain() {
        tap("btn_help");
        play(0.3f);
    }

    /// A beginner whose radio station is about to be finished, which takes them to level 2.
    void finishFirstStationAtLevelOne() {
        enterTown([](server::Player& player) {
            test::makeSettled(player);
            server::Building& station = test::haveBuilding(player, Broadcast);
            station.state = server::BuildingState::Constructing;
            station.stateTime = player.created;
            player.exp = 19;
        });
        hearOut();
        skip(tables().getBuildInfo(Broadcast, 1)->buildTime + 1);
        play(1);
    }
    /// A survivor who came after a broadcast is hired.
    void hireAGuest() {
        enterTown([](server::Player& player) {
            test::makeSettled(player);
            test::haveBuilding(player, Broadcast);
            player.gold = 1000;
        });
        hearOut();
        select(building(Broadcast));
        press("ui_b_info2.png");
        press("btn_sendbroadcast");
        ASSERT_TRUE(
            playUntil([this] { return !data().m_guests.empty() && town().getRole(data().m_guests.begin()->first); }));
        hearOut();
        hx::raise(nullptr, EVT_GUEST_TAP, data().m_guests.begin()->first);  // as a tap on the guest does
        settle();
        press("btn_guyong");
        play(1);
    }
    void visitTheMerchant() {
        enterTown([](server::Player& player) {
            test::makeSettled(player);
            player.level = 3;
        });
        hearOut();
        press("btn_shop");
        play(1);
    }
};

// Two accounts take turns on one computer, and so share one store: each keeps its own place in the guide.
TEST_F(Guide, KeepsEachPlayersPlaceOnASharedComputer) {
    enterTown([](server::Player& player) { player.level = 6; });
    EXPECT_EQ(hearOut(), firstLineOf(TALK_WELCOME));
    hx::raise(nullptr, EVT_HELP_TALK, TALK_FIRST_RADAR);
    EXPECT_EQ(hearOut(), firstLineOf(TALK_FIRST_RADAR));
    const server::Credentials veteran = account;

    endSession();
    enterTown();
    EXPECT_EQ(hearOut(), firstLineOf(TALK_WELCOME)) << "a newcomer is welcomed";
    askAgain();
    EXPECT_EQ(hearOut(), firstLineOf(TALK_WELCOME)) << "not the other player's radar";
    const server::Credentials newcomer = account;

    account = veteran;
    reenterTown();
    EXPECT_EQ(hearOut(), "") << "the welcome was heard before";
    askAgain();
    EXPECT_EQ(hearOut(), firstLineOf(TALK_FIRST_RADAR));
    hx::raise(nullptr, EVT_HELP_TALK, TALK_FIRST_RADAR);
    EXPECT_EQ(hearOut(), "");

    account = newcomer;
    reenterTown();
    EXPECT_EQ(hearOut(), "");
    hx::raise(nullptr, EVT_HELP_TALK, TALK_FIRST_RADAR);
    EXPECT_EQ(hearOut(), firstLineOf(TALK_FIRST_RADAR)) << "what the other has heard is news to this one";
}

// Beside the dialog that it speaks of, from 4:3 to 21:9, and back in the middle when the talk is over.
TEST_F(Guide, LeavesTheDialogItSpeaksOfClearInEveryWindow) {
    finishFirstStationAtLevelOne();
    const Dialog* dialog = topDialog();
    ASSERT_TRUE(dialog && isShown("helper_talk"));
    for (const auto& [width, height] : {std::pair{1024, 768}, {1136, 640}, {1260, 540}}) {
        resizeWindow(width, height);
        play(0.5f);
        Rect frame = dialog->frameBounds();
        frame.size.height += 30;  // the title banner
        const Rect window = stage().visibleRect();
        for (const char* box : {"helper_talk/speech", "helper_talk/img_npc", "helper_talk/card"}) {
            if (!isShown(box)) continue;
            const Rect talk = widget<Node>(box)->worldBounds();
            EXPECT_FALSE(talk.overlaps(frame)) << box << " in " << width << " x " << height;
            EXPECT_EQ(talk.intersection(window), talk) << box << " in " << width << " x " << height;
        }
        EXPECT_EQ(frame.intersection(window).size.width, frame.size.width) << width << " x " << height;
    }
    hearOut();
    EXPECT_NEAR(dialog->frameBounds().center().x, stage().visibleRect().center().x, 1);
}

// Her tips fit the player: no basics for a veteran, and nothing asked for that is done.
TEST_F(Guide, LeavesOutWhatThePlayersLevelKnowsAndWhatIsDone) {
    enterTown(test::makeVeteran);
    hearOut();
    const auto heardLines = [&](int talk) {
        hx::raise(nullptr, EVT_HELP_TALK, talk);
        std::vector<std::string> lines;
        for (; isShown("helper_talk") && lines.size() < 10; play(0.3f)) {
            lines.push_back(textOf("helper_talk/text_msg"));
            tap("btn_continue");
        }
        return lines;
    };
    EXPECT_THAT(heardLines(TALK_SEED_CHOSEN), testing::IsEmpty()) << "when the crop is ripe, tap the plot";
    EXPECT_TRUE(settings().getBool(TalkManager::heardKey(TALK_SEED_CHOSEN))) << "it will not be news later";
    EXPECT_THAT(heardLines(TALK_BROADCAST_SENT), testing::ElementsAre(text("S_TALK_8_1"), text("S_TALK_8_2")))
        << "not to upgrade a hall that is upgraded";
    EXPECT_THAT(heardLines(TALK_BASE_LEVEL_2), testing::ElementsAre(text("S_TALK_11_1"), text("S_TALK_11_3")))
        << "not of room for what is built";
    askAgain();
    EXPECT_EQ(hearOut(), text("S_TALK_11_1"));
}

// Where she points at the HUD, she waits until nothing covers it.
TEST_F(Guide, PointsAtTheHudOnlyWhenItCanBeSeen) {
    visitTheMerchant();
    EXPECT_EQ(hearOut(), firstLineOf(TALK_MERCHANT)) << "she speaks of the merchant over his dialog";
    hx::raise(nullptr, EVT_HELP_TALK, TALK_BASE_LEVEL_2);  // as the hall's upgrade ends
    play(1);
    EXPECT_FALSE(isShown("helper_talk")) << "the cog at the upper left is under the dialog";
    topDialog()->close();
    play(0.5f);
    EXPECT_EQ(hearOut(), firstLineOf(TALK_BASE_LEVEL_2));
    EXPECT_TRUE(canTap("btn_option")) << "the cog she spoke of";
}

IN_EVERY_LANGUAGE(GuideScreens, Guide);

TEST_P(GuideScreens, OverTheLevelUp) {
    finishFirstStationAtLevelOne();
    saveScreen("talk_over_level_up");
}
TEST_P(GuideScreens, OverTheNewSurvivor) {
    ASSERT_NO_FATAL_FAILURE(hireAGuest());
    EXPECT_TRUE(isShown("helper_talk"));
    saveScreen("talk_over_new_survivor");
}
TEST_P(GuideScreens, OverAStewJustMade) {
    enterTown([](server::Player& player) {
        test::makeSettled(player);
        test::haveBuilding(player, Workshop);
        player.items = {{2001, 4}, {2002, 4}, {2003, 4}};
    });
    hearOut();
    const BuildData& workshop = *data().m_station.getBuildDataWithType(Workshop);
    hx::raise(nullptr, EVT_MENU_PRODUCE, workshop.m_uid, Workshop);
    settle();
    hearOut();  // the first look at the workshop has its own talk
    press("btn_tab_4");
    press("lv_item/@2201");
    press("btn_make_item");
    EXPECT_EQ(textOf("helper_talk/text_msg"), firstLineOf(TALK_GOODS_MADE)) << "a stew is no equipment";
    saveScreen("talk_over_goods_made");
}
TEST_P(GuideScreens, OverTheMerchant) {
    visitTheMerchant();
    saveScreen("talk_over_merchant");
}

}  // namespace
