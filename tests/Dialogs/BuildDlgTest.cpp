/*
 * Drives the building menu through its cards and checks which placements it announces. A press on
 * a card can do several things: announce a placement, offer diamonds for a shortfall, show a
 * toast, or just close the menu. The fixture listens for the placement event and collects what it
 * carries, so an empty list proves that nothing was started. Other tests carry a building through
 * to the server's state or try out scrolling across the shelf.
 */
#include "Dialogs/Buildings/BuildDlg.h"

#include "engine/scene/Stage.h"
#include "tests/Dialogs/BuildingDialogTest.h"

using namespace engine;
using namespace BuildingType;

class BuildDlgTest : public BuildingDialogTest, private hx::EventListener {
public:
    using Placements = std::vector<std::pair<int, int>>;
    static constexpr int FLOWERS = 501, BENCH = 502, LANTERN = 503, CHERRY = 1001;

    // The listener must be registered before the menu is used, or placements would stay empty and
    // the checks for no placement would pass for nothing.
    BuildDlgTest() { addEventListener(EVT_PLACE_BUILDING); }

    void openTab(int tab) {
        // The menu is opened only when it is not already on top, so tabs can be changed one after
        // another with the same call.
        if (!topDialog<BuildDlg>()) press("btn_build");
        press(format("builddlg_buildtype_%d", tab));
        play(1);
    }
    static std::string card(int type) { return format("dlg_build_item_%d", type); }

    Placements placements;  // the type, and whether diamonds make up for a shortfall

private:
    void handleEvent(void*, const hx::_Event& event) override { placements.emplace_back(event.p1, event.p2); }
};
IN_EVERY_LANGUAGE(BuildDlgScreens, BuildDlgTest);

TEST_P(BuildDlgScreens, EveryTab) {
    // With the base at level 2 the tabs are drawn for a town that has moved past its start.
    enterTown([](server::Player& player) { test::haveBuilding(player, Base, 2); });
    for (int tab = 0; tab < 4; ++tab) {
        openTab(tab);
        saveScreen(format("build_menu_%d", tab));
    }
    // One window is narrower and one much wider than usual; in both the shelf must reach the left,
    // right and bottom edges to within 1 unit.
    for (const auto& [name, width, height] : {std::tuple{"4x3", 1024, 768}, {"21x9", 1260, 540}}) {
        resizeWindow(width, height);
        openTab(1);
        const Rect shelf = widget("Panel_BG")->worldBounds(), view = stage().visibleRect();
        EXPECT_NEAR(shelf.left(), view.left(), 1);
        EXPECT_NEAR(shelf.right(), view.right(), 1);
        EXPECT_NEAR(shelf.bottom(), view.bottom(), 1);
        saveScreen(format("build_menu_%s", name));
    }
}

TEST_F(BuildDlgTest, ACardThatCannotBeBuiltSaysWhyAndOnlyCloses) {
    enterTown(test::makeSettled);
    openTab(0);
    // Base and storehouse have no card at all here, while the workshop keeps its card and names
    // the level it waits for.
    EXPECT_FALSE(isShown(card(Base)) || isShown(card(Storehouse)));
    EXPECT_EQ(textOf(card(House) + "/build_canbuildcount"), "1/2");
    EXPECT_EQ(textOf(card(Workshop) + "/updateinfo"), LStrings::format("S_NEWBUILDINGNEEDLEVEL", 3));
    EXPECT_TRUE(isShown("builddlg_buildtype_1/sp_new"));
    EXPECT_FALSE(isShown("builddlg_buildtype_2/sp_new"));

    openTab(1);
    // The limit for this type is reached, so the card names level 2 as the one that allows more.
    // Pressing it closes the menu without a placement.
    EXPECT_EQ(textOf(card(WoodProducer) + "/updateinfo"), LStrings::format("S_NEWBUILDINGNEEDLEVEL_MAXCOUNT", 2));
    press(card(WoodProducer));
    EXPECT_FALSE(topDialog());
    EXPECT_TRUE(placements.empty());
}

TEST_F(BuildDlgTest, AShortfallIsOfferedInDiamonds) {
    // Without gold and wood the card cannot be paid for in the usual way, so pressing it brings up
    // an offer of 2 diamonds.
    enterTown([](server::Player& player) { player.gold = player.wood = 0; });
    openTab(0);
    press(card(Broadcast));
    EXPECT_EQ(offeredPrice(), 2);
    // Declining leads back to the open menu. Accepting closes it and passes 1 along with the type.
    closeDialog();
    EXPECT_TRUE(topDialog<BuildDlg>());
    EXPECT_TRUE(placements.empty());

    press(card(Broadcast));
    acceptOffer();
    EXPECT_EQ(placements, (Placements{{Broadcast, 1}}));
    EXPECT_FALSE(topDialog());
}

TEST_F(BuildDlgTest, AnOrnamentNeedsItsLevelAndHearts) {
    enterTown();
    openTab(2);
    // The lantern fails on the level and the bench on its hearts. The toasts come in the order of
    // the presses, and the menu stays open.
    press(card(LANTERN));
    press(card(BENCH));
    EXPECT_EQ(takeToasts(), (std::vector{text("S_BUYNEWBUILDING_FAIL_4"), text("S_BUYNEWBUILDING_FAIL_6")}));
    EXPECT_TRUE(topDialog<BuildDlg>());
}

TEST_F(BuildDlgTest, HeartsThatAnOrnamentNeedsAreKeptWhenItIsBuilt) {
    const int hearts = row(BENCH, 1).needHeart;
    // If the bench needed no hearts, the test would prove nothing.
    ASSERT_GT(hearts, 0);
    enterTown([&](server::Player& player) { player.heart = hearts; });
    openTab(2);
    EXPECT_EQ(textOf(card(BENCH) + "/need_heart/get0"), std::to_string(hearts));
    EXPECT_FALSE(isShown(card(FLOWERS) + "/need_heart"));

    const int wood = data().getWood();
    press(card(BENCH));
    // Lets the menu give way to the placing view before its confirm button is pressed.
    play(0.6f);
    press("ui_b_yes.png");
    ASSERT_TRUE(data().m_station.getBuildDataWithType(BENCH));
    // Hearts are a condition and not a price, so the server and the client must both still hold
    // them all, while the wood is really spent.
    EXPECT_EQ(std::pair(player().heart, data().m_stdData.m_heart), std::pair(hearts, hearts));
    EXPECT_EQ(player().wood, wood - row(BENCH, 1).wood);
    expectModelMatchesServer();
}

TEST_F(BuildDlgTest, ALockedOrnamentIsPaidForOnce) {
    enterWithLevels(2, 1, [](server::Player& player) {
        // The diamonds cover the unlocking exactly. With 0 left, the card can still place the
        // ornament, and it passes 0 because nothing falls short.
        player.diamonds = row(CHERRY, 1).gameGold;
        player.heart = row(CHERRY, 1).needHeart;
    });
    openTab(2);
    press(card(CHERRY) + "/btn_unlock");
    EXPECT_EQ(offeredPrice(), row(CHERRY, 1).gameGold);
    acceptOffer();
    EXPECT_EQ(data().getGameGold(), 0);
    EXPECT_FALSE(isShown(card(CHERRY) + "/panel_lock"));

    press(card(CHERRY));
    EXPECT_EQ(placements, (Placements{{CHERRY, 0}}));
}

// Wherever a wheel turn scrolls the shelf, so does a drag: on a card, its picture, its button, and between the cards.
TEST_F(BuildDlgTest, TheShelfScrollsByDragWhereverItScrollsByWheel) {
    enterWithLevels(2, 1);
    // On this narrower window every tab has to overflow, as checked below; a shelf that fits could
    // not scroll at all.
    resizeWindow(1024, 768);
    for (int tab = 0; tab < 4; ++tab) {
        openTab(tab);
        auto* shelf = widget<ListView>("ListView_1");
        ASSERT_GT(shelf->maxOffset(), 0) << "tab " << tab;
        std::vector<std::pair<std::string, Vec2>> points;
        for (Widget* card : shelf->rows()) {
            const Rect box = card->worldBounds();
            if (!stage().visibleRect().contains(box.center())) continue;
            points.emplace_back(card->name(), box.center());
            // Six units past the right edge lies in the gap between two cards.
            points.emplace_back(card->name() + " edge", Vec2{box.right() + 6, box.center().y});
            for (const char* part : {"img", "title", "btn_unlock"}) {
                if (isShown({card, part})) points.emplace_back(card->name() + "/" + part, centerOf({card, part}));
            }
        }
        // Points outside the visible part of the shelf are dropped, such as the gap behind a card
        // at the screen's edge, because input there would not reach the shelf.
        std::erase_if(points, [&](const auto& entry) {
            return !shelf->worldBounds().intersection(stage().visibleRect()).contains(entry.second);
        });
        for (const auto& [name, point] : points) {
            for (const bool byWheel : {true, false}) {
                // The points were measured with the shelf at its start, so it has to go back there
                // before each try; the pause lets the movement end.
                shelf->scrollToStart();
                play(0.5f);
                // A wheel step of -1 and a drag of 120 units to the left both move the shelf
                // forwards, so one check on the offset serves for both.
                byWheel ? input().wheel(point, -1) : drag(point, point + Vec2{-120, 0}, 0.15f);
                play(0.5f);
                EXPECT_GT(shelf->offset(), 0) << "tab " << tab << ", " << name << (byWheel ? " by wheel" : " by drag");
            }
        }
        EXPECT_TRUE(topDialog<BuildDlg>()) << "a drag is not a tap";
        EXPECT_TRUE(placements.empty());
    }
}
