// Esc in one order everywhere: the top dialog or popup, else the guide's box, else what the town holds; the question
// whether to leave only when none of these is open.

#include "Dialogs/Buildings/DialogBaseUpgraded.h"
#include "Dialogs/Framework/MessageDialog.h"
#include "Dialogs/Rewards/AdDialogs.h"
#include "Common/TalkIds.h"
#include "UI/WorldMapLayer.h"
#include "UI/WorldMapScene.h"
#include "tests/Town/TownTest.h"
#include "tests/play/support/DialogWays.h"
#include "tests/play/support/Monkey.h"
#include "tests/server_support/Neighbours.h"

using namespace engine;

namespace {

bool asksToLeave() {
    const auto* question = GameTest::topDialog<MessageDialog>();
    return question && Widgets(const_cast<MessageDialog*>(question)).optional().get<Text>("text_msg") &&
           Widgets(const_cast<MessageDialog*>(question)).get<Text>("text_msg")->text() ==
               LStrings::get("S_INFO_EXITGAME");
}

bool isTalking() { return stage().runningScene() && stage().runningScene()->childByName("helper_talk"); }

struct Place {
    std::string name;  // of the dialog's class
    std::vector<Step> way;
    std::string page = {};  // shown over the dialog, which Esc closes first
};

void PrintTo(const Place& place, std::ostream* out) { *out << place.name; }

class EveryDialog : public Monkey, public testing::WithParamInterface<Place> {
public:
    void escape() {
        releaseEscape(app);
        settle();
    }
};

/// Opens the dialog, then presses Esc until nothing is open: each press closes the top dialog, none asks to leave, and
/// the first press on the bare town asks.
TEST_P(EveryDialog, EscClosesItAndAsksToLeaveOnlyOnceNothingIsOpen) {
    enterTown([this](server::Player& player) { furnish(player); });
    for (const Step& step : GetParam().way) step(*this);
    settle();
    ASSERT_EQ(place(), GetParam().name);
    if (const std::string& page = GetParam().page; !page.empty()) {
        ASSERT_TRUE(isShown(page));
        escape();
        EXPECT_FALSE(isShown(page));
        ASSERT_EQ(place(), GetParam().name);
    }
    for (int presses = 0; topDialog() && presses < 5; ++presses) {
        const Dialog* top = topDialog();
        const std::string before = place();
        escape();
        ASSERT_FALSE(asksToLeave()) << "over " << before;
        ASSERT_NE(topDialog(), top) << "Esc left " << before << " open";
    }
    ASSERT_FALSE(topDialog()) << place();
    if (sceneName() != "home") return;  // one that leads to a battle or the map is done with
    for (int presses = 0; !asksToLeave() && presses < 3; ++presses) escape();
    EXPECT_TRUE(asksToLeave());
    escape();
    EXPECT_FALSE(topDialog());
    EXPECT_FALSE(stage().isQuitting());
}

std::vector<Place> places() {
    std::vector<Place> places;
    for (const DialogWay& way : dialogWays()) {
        places.push_back({way.name, way.steps});
        if (way.name == "OptionDlg") places.push_back({way.name, {tapOn("btn_option"), tapOn("btn_setlang")}, "Panel_1"});
    }
    return places;
}

INSTANTIATE_TEST_SUITE_P(In, EveryDialog, testing::ValuesIn(places()), [](const auto& place) {
    return place.param.name + std::to_string(place.index);
});

// The popups that are no dialogs, and the order among them all.

class EscOrder : public TownTest {
public:
    /// With the guide's greeting ended.
    void openTownWithTheGuide(const Prepare& prepare = {}) {
        withTutorial = true;
        openTown(prepare);
        for (int presses = 0; isTalking() && presses < 3; ++presses) escape();
        ASSERT_FALSE(isTalking());
    }
    void escape() {
        releaseEscape(app);
        settle();
        play(0.5f);  // the guide's box has a closing of its own
    }
    void talk(int id = TALK_FIRST_RADAR) {  // one that does not wait for the HUD under the dialogs
        hx::raise(nullptr, EVT_HELP_TALK, id);
        settle();
        ASSERT_TRUE(isTalking());
    }
    void openBonusGifts() {
        hx::raise(nullptr, EVT_MENU_AD);
        settle();
        ASSERT_TRUE(topDialog<DialogADNew>());
    }
    void openAdCard() {
        tap("btn_playad");
        settle();
        ASSERT_TRUE(isShown("ad_card"));
    }
};

TEST_F(EscOrder, GoesFromTheAdCardToBonusGiftsToTheGuideToTheSelectionAndOnlyThenAsks) {
    openTownWithTheGuide([](server::Player& player) { test::haveBuilding(player, BuildingType::AdBoard); });
    for (const bool placing : {false, true}) {
        SCOPED_TRACE(placing ? "placing" : "selected");
        if (placing) {
            startPlacing(BuildingType::CropPlot);
        } else {
            select(building(BuildingType::Base));
        }
        openBonusGifts();
        openAdCard();
        talk(placing ? TALK_LEVEL_12 : TALK_FIRST_RADAR);  // each is heard once, and neither waits for the HUD

        escape();
        EXPECT_FALSE(isShown("ad_card"));
        EXPECT_TRUE(topDialog<DialogADNew>());
        EXPECT_FALSE(asksToLeave());
        escape();
        EXPECT_FALSE(topDialog());
        EXPECT_TRUE(isTalking());
        escape();
        EXPECT_FALSE(isTalking());
        EXPECT_TRUE(placing ? town().m_newBuilding : town().m_selectedBuilding);
        escape();
        EXPECT_FALSE(town().m_newBuilding || town().m_selectedBuilding);
        EXPECT_FALSE(topDialog());
        escape();
        EXPECT_TRUE(asksToLeave());
        escape();
        EXPECT_FALSE(topDialog());
    }
    EXPECT_FALSE(stage().isQuitting());
}

IN_EVERY_LANGUAGE(EscScreens, EscOrder);

// Esc has closed the ad card over Bonus Gifts: the gifts stay, with the guide beside them, and nothing asks to leave.
TEST_P(EscScreens, BonusGiftsAfterEscClosedTheAdCardOverThem) {
    openTownWithTheGuide([](server::Player& player) { test::haveBuilding(player, BuildingType::AdBoard); });
    openBonusGifts();
    openAdCard();
    talk();
    escape();
    ASSERT_TRUE(topDialog<DialogADNew>());
    ASSERT_TRUE(isTalking());
    ASSERT_FALSE(asksToLeave());
    saveScreen("esc_over_bonus");
}

// Esc puts the notice away; only its "Let's see" takes the view to a building.
TEST_F(EscOrder, TheLevelUpNoticeGoesWithoutMovingTheViewAndTheGuideAfterIt) {
    openTownWithTheGuide();
    talk();
    showNew<DialogBaseUpgraded>(hud(), 4);
    settle();
    EventLog shown{EVT_SHOW_UPGRADABLE};
    escape();
    EXPECT_FALSE(topDialog());
    EXPECT_EQ(shown.events.size(), 0u);
    EXPECT_TRUE(isTalking());
    escape();
    EXPECT_FALSE(isTalking());
    escape();
    EXPECT_TRUE(asksToLeave());
}

TEST_F(EscOrder, OnTheWorldMapClosesTheTownsPanelAndThenGoesHome) {
    openTown([](server::Player& player) { test::makeVeteran(player); });
    tap("btn_worldmap");
    ASSERT_TRUE(playUntil([] { return GameTest::runningScene<WorldMapScene>() != nullptr; }));
    play(2);  // the back button waits for the clouds
    settle();
    WorldMapLayer& map = *runningScene<WorldMapScene>()->m_mapLayer;
    const auto town = std::ranges::find_if(map.m_towns, [](const auto& entry) { return entry.first > 1; });
    ASSERT_NE(town, map.m_towns.end());
    map.onTownClick(town->second);
    settle();
    ASSERT_NE(map.m_selectedTownId, WorldMapLayer::NO_TOWN);
    escape();
    EXPECT_EQ(map.m_selectedTownId, WorldMapLayer::NO_TOWN);
    EXPECT_TRUE(runningScene<WorldMapScene>());
    escape();
    ASSERT_TRUE(playUntil([] { return GameTest::runningScene<MainScene>() != nullptr; }));
    settle();
    EXPECT_FALSE(topDialog());
}

}  // namespace
