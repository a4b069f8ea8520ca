// The guide's talks as players meet them in the town.

#include "Common/TalkIds.h"
#include "Dialogs/Battle/WinDialog.h"
#include "Dialogs/Buildings/DialogBaseUpgraded.h"
#include "Dialogs/People/DialogNewSurvivor.h"
#include "Dialogs/Shop/ShopDlg.h"
#include "Scenes/OptionDlg.h"
#include "UI/HelperTalk.h"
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
    EXPECT_EQ(hearOut(), text("S_TALK_1_2")) << "her opening again, not the other player's radar";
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

// Beside the dialog that she speaks of, from 4:3 to 21:9: the layout check fails her box over its words, pictures or
// buttons. The dialog stays in the middle, and a click on its button presses it at once.
TEST_F(Guide, StandsBesideTheDialogAndLeavesItsButtonsToThePlayer) {
    finishFirstStationAtLevelOne();
    Dialog* dialog = topDialog<DialogBaseUpgraded>();
    ASSERT_TRUE(dialog && !HelperTalk::shownBoxes().empty());
    const auto expectInTheMiddle = [&](const std::string& when) {
        EXPECT_NEAR(dialog->frameBounds().center().x, stage().visibleRect().center().x, 1) << when;
    };
    for (const auto& [width, height] : {std::pair{1024, 768}, {1260, 540}, {1136, 640}}) {
        const std::string window = std::to_string(width) + " x " + std::to_string(height);
        resizeWindow(width, height);
        play(0.5f);
        EXPECT_THAT(layoutFaults(), testing::IsEmpty()) << window;
        EXPECT_FALSE(HelperTalk::shownBoxes().empty()) << window << ": she finds room beside it";
        expectInTheMiddle(window);
        for (const Node* box : HelperTalk::shownBoxes())
            EXPECT_EQ(box->worldBounds().intersection(stage().visibleRect()), box->worldBounds()) << window;
    }

    const std::string line = textOf("helper_talk/text_msg");
    tap("btn_ok");
    EXPECT_FALSE(dialog->isOpen()) << "the first click presses the button";
    EXPECT_EQ(textOf("helper_talk/text_msg"), line) << "and leaves her talk as it was";
}

// The level-up's page stays where it is while she talks and after: the next click lands where the player aims.
TEST_F(Guide, MovesNoDialogWhenSheStops) {
    finishFirstStationAtLevelOne();
    ASSERT_FALSE(HelperTalk::shownBoxes().empty());
    const Vec2 button = centerOf("btn_ok"), page = topDialog()->frameBounds().center();
    hearOut();
    play(0.5f);
    EXPECT_EQ(centerOf("btn_ok"), button);
    EXPECT_EQ(topDialog()->frameBounds().center(), page);
}

// She asks for the new plot, which stays selected once it is built, so she goes on from there: its sprout. Paging her
// on, closing her and asking her again all keep it selected, and "?" says her last talk again, not the opening.
TEST_F(Guide, KeepsTheBuildingSheSpeaksOfSelected) {
    enterTown();
    hearOut();
    BuildingBase& plot = startPlacing(CropPlot);
    tap("ui_b_yes.png");
    settle();
    skip(tables().getBuildInfo(CropPlot, 1)->buildTime + 1);
    play(1);
    ASSERT_EQ(town().m_selectedBuilding, &plot);
    ASSERT_EQ(textOf("helper_talk/text_msg"), text("S_TALK_2_2")) << "not to click the plot that is selected";
    EXPECT_THAT(layoutFaults(), testing::IsEmpty()) << "her box leaves the plot and its bar in sight";
    hearOut();
    EXPECT_EQ(town().m_selectedBuilding, &plot);
    EXPECT_TRUE(town().m_opMenu->isShown());

    askAgain();
    EXPECT_EQ(town().m_selectedBuilding, &plot);
    EXPECT_EQ(hearOut(), text("S_TALK_2_2"));
    EXPECT_EQ(town().m_selectedBuilding, &plot);
}

// "?" repeats her last tip: the opening comes again without her greeting.
TEST_F(Guide, AskedAgainSheRepeatsHerTipsAndNotHerGreeting) {
    enterTown();
    ASSERT_EQ(hearOut(), text("S_TALK_1_1"));
    askAgain();
    EXPECT_EQ(hearOut(), text("S_TALK_1_2"));
}

// The tap right after her last line does what it points at, and so does one beside her box while she talks.
TEST_F(Guide, DropsNoTap) {
    enterTown();
    ASSERT_TRUE(isShown("helper_talk"));
    tap("btn_option");
    EXPECT_TRUE(topDialog<OptionDlg>()) << "a tap beside her box";
    press("button_close");
    for (int line = 1; line < 4; ++line, play(0.3f)) tap("btn_continue");
    ASSERT_EQ(textOf("helper_talk/text_msg"), text("S_TALK_1_4"));
    tap("btn_continue");  // the last line: she leaves
    tap("btn_option");
    EXPECT_TRUE(topDialog<OptionDlg>()) << "a tap as she leaves";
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

// Where she points at the HUD, she waits until nothing covers it: the merchant's lists fill the window, and she
// speaks of him by his button once he has gone.
TEST_F(Guide, PointsAtTheHudOnlyWhenItCanBeSeen) {
    visitTheMerchant();
    EXPECT_FALSE(isShown("helper_talk")) << "his lists leave her no room";
    topDialog()->close();
    play(0.5f);
    EXPECT_EQ(hearOut(), firstLineOf(TALK_MERCHANT));
    EXPECT_TRUE(canTap("btn_shop")) << "the merchant's button";
}

IN_EVERY_LANGUAGE(GuideScreens, Guide);

// The victory's spoils and fallen fill its page: she tells of them in the town, beside the medical bag.
TEST_P(GuideScreens, AfterTheVictory) {
    enterTown();
    hearOut();
    data().m_battleType = BATTLE_TYPE_RAID;
    data().m_battleResult = {BATTLE_WON, 150, 86, 57, 19, 2, 3};
    WinDialog::showShared(hud(), true, 0);
    settle();
    play(0.5f);
    EXPECT_TRUE(HelperTalk::shownBoxes().empty()) << "not over the Fallen";
    press("btn_return");
    play(0.5f);
    ASSERT_EQ(textOf("helper_talk/text_msg"), firstLineOf(TALK_RAID_VICTORY));
    ASSERT_FALSE(HelperTalk::shownBoxes().empty());
    saveScreen("talk_after_victory");
}

TEST_P(GuideScreens, OverTheLevelUp) {
    finishFirstStationAtLevelOne();
    ASSERT_FALSE(HelperTalk::shownBoxes().empty());
    saveScreen("talk_beside_level_up");
}
// Her talk of the newcomer sends the player to People, on the HUD: it waits until the newcomer's card has gone.
TEST_P(GuideScreens, AfterTheNewSurvivor) {
    ASSERT_NO_FATAL_FAILURE(hireAGuest());
    ASSERT_TRUE(topDialog());
    EXPECT_FALSE(isShown("helper_talk"));
    topDialog()->close();
    play(0.5f);
    EXPECT_TRUE(isShown("helper_talk"));
    saveScreen("talk_after_new_survivor");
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
TEST_P(GuideScreens, AfterTheMerchant) {
    visitTheMerchant();
    saveScreen("merchant_without_talk");
    press("button_close");
    play(0.5f);
    ASSERT_EQ(textOf("helper_talk/text_msg"), firstLineOf(TALK_MERCHANT));
    saveScreen("talk_after_merchant");
}
// Beside the world map's Guarded panel and its way home, which she speaks of.
TEST_P(GuideScreens, OnTheWorldMap) {
    enterTown([](server::Player& player) {
        test::makeSettled(player);
        player.level = 6;
        test::haveBuilding(player, Radar);
    });
    hearOut();
    tap("btn_worldmap");
    settle();
    play(1);
    ASSERT_EQ(textOf("helper_talk/text_msg"), firstLineOf(TALK_WORLD_MAP));
    ASSERT_FALSE(HelperTalk::shownBoxes().empty());
    saveScreen("talk_on_world_map");
}
// Two visitors at the gate, after a broadcast: her box leaves both in sight, and both can be tapped.
TEST_P(GuideScreens, BesideTheVisitors) {
    enterTown([](server::Player& player) {
        test::makeSettled(player);
        test::haveBuilding(player, Broadcast, 3);
        player.gold = 1000;
    });
    hearOut();
    select(building(Broadcast));
    press("ui_b_info2.png");
    press("btn_sendbroadcast");
    ASSERT_TRUE(playUntil([this] {
        return data().m_guests.size() >= 2 && std::ranges::all_of(data().m_guests, [this](const auto& guest) {
                   return town().getRole(guest.first) != nullptr;
               });
    }));
    settings().setBool(TalkManager::heardKey(TALK_BROADCAST_SENT), false);
    hx::raise(nullptr, EVT_HELP_TALK, TALK_BROADCAST_SENT);
    play(1);
    for (int page = 0; page < 3 && textOf("helper_talk/text_msg") != text("S_TALK_8_2"); ++page, play(0.3f))
        tap("btn_continue");
    ASSERT_EQ(textOf("helper_talk/text_msg"), text("S_TALK_8_2"));
    ASSERT_FALSE(HelperTalk::shownBoxes().empty());
    EXPECT_EQ(guideView().spokenOf.size(), data().m_guests.size()) << "each visitor is in the window";
    saveScreen("talk_beside_visitor");
}

}  // namespace
