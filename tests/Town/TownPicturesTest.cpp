/*
 * Brings towns into chosen states and saves pictures of them, then lays the game's art out on
 * contact sheets. The town tests drive the real interface, so each picture depends on the taps
 * before it, and dialogs are closed and settled before the next state is set up. The sheets need
 * no town: start() clears the scene and sets the grid, and each add() fills the next slot. Checks
 * along the way stop a picture from being taken of the wrong state, and the seed picker's test
 * also proves that its tray fits the window.
 */
#include "Town/Animal.h"
#include "Town/GameMapBG.h"
#include "Town/ResourceManager.h"
#include "server/rules/Goods.h"
#include "server/rules/Progress.h"
#include "tests/Town/TownTest.h"
#include "tests/server_support/FullTown.h"

using namespace engine;

namespace {

IN_EVERY_LANGUAGE(TownScreens, TownTest);

TEST_P(TownScreens, OfANewTown) {
    openTown([](server::Player& player) { test::haveBuilding(player, BuildingType::CropPlot); });
    select(building(BuildingType::Base));
    play(0.5f);
    saveScreen("town_selected");

    select(building(BuildingType::CropPlot));
    tap("ui_b_zhong.png");
    saveScreen("town_seeds");
    tap("button_close");
    settle();

    BuildingBase& plot = startPlacing(BuildingType::CropPlot);
    saveScreen("town_placement");
    tap("ui_b_yes.png");
    play(0.5f);
    EXPECT_TRUE(plot.isUnderConstruction());
    saveScreen("town_building_site");

    // Clears the selection, so that its title and bar stay out of the picture of the gate. The
    // mail brings the envelope into it.
    town().doSelectedBuilding(nullptr);
    data().onFriendMail({.mailId = 1, .fromName = "Rosa"});
    town().moveViewToPos({2380, 830});
    play(1);
    saveScreen("town_gate");
}

TEST_P(TownScreens, SeedPickerOfAPlotAtTheFootOfTheWindow) {
    openTown([](server::Player& player) { test::haveBuilding(player, BuildingType::CropPlot); });
    BuildingBase& plot = building(BuildingType::CropPlot);
    for (const auto& [width, height] : {std::pair{1024, 768}, {1260, 540}, {1136, 640}}) {
        resizeWindow(width, height);
        const Rect view = stage().visibleRect();
        const Vec2 nearFoot{view.center().x + 120, view.bottom() + 56};
        // Shifts the map by the gap between where the foot is and where it should be: a foot at
        // (500, 300) wanted at (688, 56) moves the town by (188, -244).
        town().setPosition(town().position() + nearFoot - footOf(plot));
        // A second tap is allowed if the first doesn't select the plot, and none is made if it is
        // still selected from the window before.
        for (int taps = 0; taps < 2 && town().m_selectedBuilding != &plot; ++taps) {
            tapAt(footOf(plot));
            settle();
        }
        ASSERT_EQ(town().m_selectedBuilding, &plot) << width;
        tap("ui_b_zhong.png");
        settle();
        const Rect tray = widget("sprite_BG")->worldBounds();
        // Two opposite corners inside the view prove that the whole tray is inside.
        EXPECT_TRUE(view.contains(tray.origin) && view.contains({tray.right(), tray.top()}))
            << width << "x" << height << ": " << tray.left() << "," << tray.bottom() << " " << tray.right() << ","
            << tray.top();
        EXPECT_TRUE(canTap("seed_dlg_item_1")) << width;
        EXPECT_TRUE(canTap("button_close")) << width;
        if (width == 1136) saveScreen("seed_picker");
        tap("button_close");
        settle();
    }
}

using TownPictures = TownTest;

TEST_F(TownPictures, OfANewTown) {
    enterTown();
    play(1.2f);
    saveScreen("town_new");
    select(building(BuildingType::Storehouse));
    play(2);
    const Vec2 foot = footOf(building(BuildingType::Storehouse));
    input().press(foot);
    input().move(foot + acrossCells({0, 6}));
    play(0.3f);
    // Taken with the finger still down, while the building hangs over the cells it was dragged to.
    // The release is back at the foot where the press began.
    savePicture("english/town_blocked_move");
    input().release(foot);

    input().wheel({568, 320}, -20);
    play(0.5f);
    saveScreen("town_new_far");
}

TEST_F(TownPictures, OfAFullTown) {
    openTown([](server::Player& player) { test::makeFullTown(player, tables()); });
    // The counts make sure that nothing of the full town was dropped in loading before it is
    // pictured.
    EXPECT_EQ(town().m_buildings.size(), 150u);
    EXPECT_EQ(town().m_roles.size(), 60u);
    play(8);
    saveScreen("town_full");
    input().wheel({568, 320}, -5);
    play(0.5f);
    saveScreen("town_full_far");
}

/// Pictures in rows on grass.
class ContactSheet : public GameTest {
protected:
    // Begins a new sheet: the old pictures go and the count returns to the first slot, so one test
    // can save several sheets.
    void start(int columns, Size slot) {
        m_columns = columns;
        m_slot = slot;
        m_count = 0;
        scene().removeAllChildren();
        scene().addChild(make<ColorLayer>(Color::rgb(0x7FA650)));
    }
    // Puts all the layers at one point of the next slot, later ones over earlier ones. `rise` is
    // the share of the slot's height by which that point stands above the slot's bottom. A missing
    // picture fails the test and leaves the slot to the next call.
    void add(std::initializer_list<Node*> layers, float scale, float rise) {
        for (Node* node : layers) {
            ASSERT_NE(node, nullptr);
            node->setScale(scale);
            // With 10 columns of 113 by 124 and a rise of 0.2, the picture with count 12 goes to
            // column 2 of row 1: x is 2.5 * 113 = 282.5 and y is 640 - 1.8 * 124 = 416.8.
            node->setPosition(
                {(m_count % m_columns + 0.5f) * m_slot.width, 640 - (m_count / m_columns + 1 - rise) * m_slot.height});
            scene().addChild(node);
        }
        ++m_count;
    }

private:
    int m_columns = 1, m_count = 0;
    Size m_slot;
};

TEST_F(ContactSheet, OfBuildingsOnTheirFootprints) {
    std::map<int, int> blocksByArt;
    // Keyed by art, so a picture that several rows share is drawn once, on the footprint of the
    // last of them. A width of 4 cells gives 2 blocks and so build_sg_2.png.
    for (const auto& [key, row] : tables().m_buildInfos) blocksByArt[row.artId] = row.width / 2;
    resizeWindow(2272, 1280);
    start(10, {113, 124});
    for (const auto& [art, blocks] : blocksByArt) {
        add({make<Sprite>(format("build_sg_%d.png", blocks)),
             make<Sprite>(ResourceManager::getInstance()->getBuildingAnimFirstFrame(art))},
            0.48f, 0.2f);
    }
    saveScreen("sheet_buildings");

    // Nine columns hold three seeds to a row, each with its three stages side by side.
    start(9, {126, 200});
    for (const auto& [id, seed] : tables().m_seedInfos) {
        // The plist is loaded before the stages are made, as they are named animations out of it.
        animations().load(format("anim/plant%d_anim.plist", seed.artId));
        for (const int stage : {1, 2, 3})
            add({AnimBase::createAnimBase(format("plant%d~%d", seed.artId, stage), DIR_MODE_EACH, 0)}, 0.9f, 0.4f);
    }
    for (const int blocks : {1, 2, 3})
        add({AnimBase::createAnimBase(format("building%d", blocks), DIR_MODE_TWO, 0)}, 0.62f, 0.4f);
    saveScreen("sheet_crops");
}

TEST_F(ContactSheet, OfIcons) {
    start(12, {94, 106});
    // Relies on the kinds from Gold to VipPoints being consecutive numbers, each with an icon.
    for (int kind = ResKind::Gold; kind <= ResKind::VipPoints; ++kind)
        add({make<Sprite>(Common::getIconOfId(kind))}, 1, 0.5f);
    for (const auto& [id, item] : tables().m_itemInfos) add({make<Sprite>(Common::getIconOfId(id))}, 1, 0.5f);
    // These names are listed by hand, so a new action's icon appears on the sheet only once it is
    // added here.
    for (const char* action : {"info", "info2", "info3", "shengji", "thunder", "zhong", "plantall", "jiafei", "chan",
                               "yes", "no", "ad", "smallbuild", "smallshengji", "ziyuan", "ziyuanman"}) {
        add({make<Sprite>(format("ui_b_%s.png", action))}, 1, 0.5f);
    }
    saveScreen("sheet_icons");
}

}  // namespace
