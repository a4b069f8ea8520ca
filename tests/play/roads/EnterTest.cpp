// Enter presses the main button of the dialog on top, or the tick of the building being placed; with nothing of these
// it does nothing.

#include "Dialogs/Framework/MessageDialog.h"
#include "Town/OperationMenu.h"
#include "UI/GameUILayer_Visit.h"
#include "tests/Town/TownTest.h"
#include "tests/play/support/DialogWays.h"
#include "tests/play/support/Monkey.h"
#include "tests/server_support/Neighbours.h"

using namespace engine;

namespace {

struct Place {
    std::string name;  // of the dialog's class
    std::vector<Step> way;
    std::string button;  // what Enter presses there; none for a dialog of many choices
};

void PrintTo(const Place& place, std::ostream* out) { *out << place.name; }

/// What Enter presses in each dialog that has a main button: the one that asks a question or has one button, and the
/// one whose layout marks one as main. The others are windows of many choices, where Enter does nothing.
const std::map<std::string, std::string>& mainButtons() {
    static const std::map<std::string, std::string> buttons{
        {"WinDialog", "btn_return"},
        {"MessageDialog", "btn_ok"},  // the question whether to leave
        {"DialogUseGold", "btn_ok"},
        {"InputDialog", "btn_send"},
        {"DialogBaseUpgraded", "btn_ok"},  // Level up!'s "Let's see"
        {"InfoDlg_Broadcast", "btn_sendbroadcast"},
        {"DialogResearch", "btn_research"},
        {"DialogHero", "btn_upgrade"},
        {"Dlg_Guest", "btn_guyong"},
        {"DialogHeroGet", "btn_ok"},
        {"DialogHeroOK", "btn_ok"},
        {"DialogHeroFail", "btn_ad"},
        {"DialogItemSelect", "btn_ok"},
        {"DialogSurvivorSelect", "btn_ok"},
        {"DialogItemBuy", "btn_ok"},
        {"DialogResPack", "btn_ok"},
        {"DialogRolePack", "btn_ok"},
        {"DialogTimeLimit", "btn_ok"},
        {"DialogFirstPay", "btn_ok"},
        {"DialogRechargePack", "btn_ok"},
        {"DialogTask", "btn_yes"},  // a task's Complete
        {"DialogLuckDraw", "btn_useitem"},
        {"DialogLuckDrawOK", "btn_ok"},
        {"DialogItemShow", "btn_ok"},
        {"DialogMasterBox", "btn_open"},
        {"DialogFindBox", "btn_open"},
        {"DialogADNew", "btn_playad"},
        {"DialogAD", "btn_playad"},
        {"DialogPVP", ""},  // no raid on this town has come yet, so there is nobody to visit
        {"DialogRankingList", "btn_reward"},
        {"NewFriendDialog", "btn_yes"},
        {"DialogMail", "btn_ok"},
        {"OpenMailDialog", "btn_ok"},
    };
    return buttons;
}

class EnterOnEveryDialog : public Monkey, public testing::WithParamInterface<Place> {};

/// Enter through the window's events presses the main button as a tap would, and the key goes no further; in a window
/// of many choices it changes nothing.
TEST_P(EnterOnEveryDialog, PressesItsMainButtonOrNothing) {
    enterTown([this](server::Player& player) { furnish(player); });
    for (const Step& step : GetParam().way) step(*this);
    settle();
    ASSERT_EQ(place(), GetParam().name);
    const Dialog* top = topDialog();
    Button* main = top->mainButton();
    ASSERT_EQ(main ? main->name() : "", GetParam().button);
    int pressed = 0;
    if (main) main->onTouch([&](Widget*, TouchPhase phase) { pressed += phase == TouchPhase::Ended; });
    const bool typing = input().textTarget() != nullptr;  // the field sends its box as the button does
    pressKey(app, Key::Enter);
    if (main) main->onTouch(nullptr);
    settle();
    if (typing) {
        EXPECT_TRUE(topDialog() != top || !takeToasts().empty());  // sent, or refused and kept to be mended
    } else if (main) {
        EXPECT_EQ(pressed, 1);
    } else {
        EXPECT_EQ(topDialog(), top);
        EXPECT_EQ(place(), GetParam().name);
    }
}

std::vector<Place> places() {
    std::vector<Place> places;
    for (const DialogWay& way : dialogWays()) {
        const auto button = mainButtons().find(way.name);
        places.push_back({way.name, way.steps, button == mainButtons().end() ? "" : button->second});
    }
    return places;
}

INSTANTIATE_TEST_SUITE_P(In, EnterOnEveryDialog, testing::ValuesIn(places()), [](const auto& place) {
    return place.param.name + std::to_string(place.index);
});

// The town: the tick of the building being placed, and nothing else.

class KeysInTown : public TownTest {
public:
    int mode() { return mainScene().m_mode; }
};

TEST_F(KeysInTown, EnterPressesThePlacementTickAndOnlyThat) {
    openTown();
    const std::size_t before = town().m_buildings.size();
    pressKey(app, Key::Enter);  // nothing to press: nothing happens, and nothing asks
    settle();
    EXPECT_FALSE(topDialog());
    select(building(BuildingType::Base));
    pressKey(app, Key::Enter);
    settle();
    EXPECT_FALSE(topDialog());
    EXPECT_TRUE(town().m_selectedBuilding);

    startPlacing(BuildingType::CropPlot);
    pressKey(app, Key::Enter, {}, true);  // Alt+Enter is the window's
    settle();
    EXPECT_TRUE(town().m_newBuilding);
    pressKey(app, Key::Enter);
    settle();
    EXPECT_FALSE(town().m_newBuilding);
    EXPECT_EQ(town().m_buildings.size(), before + 1);
    EXPECT_EQ(player().buildings.size(), before + 1);
}

// In a neighbour's town Esc goes home as the Home button does, once nothing over the town takes it.
TEST_F(KeysInTown, EscInAVisitGoesHome) {
    openTown();
    data().visitTown(test::LARGEST_NEIGHBOUR, VISIT_MODE_NORMAL);
    ASSERT_TRUE(playUntil([this] { return runningScene<MainScene>() && mode() == MAIN_MODE_VISIT; }));
    settle();
    play(2);  // the Home button waits a moment
    tap("btn_friend");
    settle();
    ASSERT_TRUE(topDialog());
    releaseEscape(app);
    settle();
    EXPECT_FALSE(topDialog());
    EXPECT_EQ(mode(), MAIN_MODE_VISIT);
    // The warning of a strong town is put away first, as a popup is.
    ASSERT_TRUE(isShown("p_warning"));
    releaseEscape(app);
    settle();
    EXPECT_FALSE(isShown("p_warning"));
    EXPECT_EQ(mode(), MAIN_MODE_VISIT);
    releaseEscape(app);
    ASSERT_TRUE(playUntil([this] { return runningScene<MainScene>() && mode() == MAIN_MODE_HOME; }));
    settle();
    EXPECT_FALSE(topDialog());
    EXPECT_FALSE(stage().isQuitting());
}

}  // namespace
