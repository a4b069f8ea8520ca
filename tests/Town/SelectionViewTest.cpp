// A selected building's title and action bar come whole into the window and out from under the HUD.
#include "Town/OperationMenu.h"
#include "engine/io/Settings.h"
#include "server/rules/Town.h"
#include "tests/Town/TownTest.h"
#include "tests/server_support/Prepared.h"

using namespace engine;

namespace {

constexpr int GRID_SIDE = 80;
/// The corners of the town, as shares of the grid.
constexpr Vec2 TOP_CORNER{0, 1}, RIGHT_CORNER{1, 1}, BOTTOM_CORNER{1, 0}, LEFT_CORNER{0, 0};

/// Everything that the town's HUD may show.
const std::vector<std::string> HUD_PARTS = {
    "node_lefttop", "btn_option",    "btn_book",    "btn_help",    "p_task",        "ui_res_1",  "ui_res_2",
    "ui_res_3",     "ui_res_4",      "ui_res_5",    "ui_res_6",    "p_alert",       "btn_shop",  "btn_respack",
    "btn_achieve",  "btn_top100",    "btn_ad",      "btn_findbox", "btn_luckdraw",  "btn_box",   "btn_loginday",
    "btn_build",    "btn_survivors", "btn_friends", "btn_hero",    "btn_treatment", "p_chatmsg", "text_ping",
    "btn_fb",       "btn_pvp",       "btn_worldmap"};

/// Moves the player's first building of that type (a new one if there is none) into a corner of the town, and
/// clears the ground that it needs.
void standInCorner(server::Player& player, int type, Vec2 corner) {
    server::Building& moved = test::haveBuilding(player, type);
    const _BuildInfo& size = server::rowOf(*GameCfg::getInstance(), moved);
    moved.x = static_cast<int>(corner.x) * (GRID_SIDE - size.width);
    moved.y = static_cast<int>(corner.y) * (GRID_SIDE - size.height);
    std::erase_if(player.buildings, [&](const auto& entry) {
        const server::Building& other = entry.second;
        const _BuildInfo& its = server::rowOf(*GameCfg::getInstance(), other);
        return other.uid != moved.uid && moved.x < other.x + its.width && other.x < moved.x + size.width &&
               moved.y < other.y + its.height && other.y < moved.y + size.height;
    });
}

class SelectionView : public TownTest {
protected:
    /// A veteran's town, where the HUD shows every button, with the chat line and the ticker on show.
    void openBusyTown(const Prepare& prepare = {}) {
        settings().setInt("showadbtn_lasttime", 1);
        openTown([&](server::Player& player) {
            test::makeVeteran(player);
            if (prepare) prepare(player);
        });
        data().roleSetHp(data().m_roles.begin()->first, 1);
        data().onGetParam(SERVER_PARAM_TASK, 2);
        data().pushChatMsg(9001, "Oakley", CHAT_WORLD, "Hello");
        data().onAlertS(1, "Oakley Lv.12");
        play(2.1f);
    }

    void zoomTo(float scale) {
        town().doScaleTo(scale, 100);
        play(0.2f);
    }

    /// Moves the map so that a point above the building's picture, `above` points over its top, is at a point of
    /// the screen, as far as the map goes.
    void putAt(BuildingBase& building, Vec2 screenPoint, float above = 0) {
        const Vec2 top = town().getBuildNode()->toWorld(building.position() + building.getTopPos());
        town().setPosition(town().position() + screenPoint - top - Vec2(0, above * town().scale()));
    }
    /// Selects the building there, as a tap or the resource bubble does, and lets the view settle.
    void selectAt(BuildingBase& building, Vec2 screenPoint, float above = 0) {
        town().doSelectedBuilding(nullptr);
        putAt(building, screenPoint, above);
        town().doSelectedBuilding(&building);
        play(0.9f);
    }
    /// With a real tap on its foot.
    void tapAt(BuildingBase& building, Vec2 screenPoint) {
        putAt(building, screenPoint);
        GameTest::tapAt(tapPointOf(building));
        settle();
        ASSERT_EQ(town().m_selectedBuilding, &building);
        play(0.9f);
    }

    /// Whether the bar is needed, which it is while most of its building is on the screen.
    bool isInSight() { return isNeededOnMap(*town().m_opMenu); }

    /// A finger pans the map by `way`, in steps, from a point beside the middle of the window. After each step
    /// (and with the finger still down), what is in sight must be clear. The count of clear checks.
    int panAndExpectClear(Vec2 way, const std::string& where) {
        constexpr int STEPS = 8;
        const Rect window = stage().visibleRect();
        const Vec2 across = Vec2(way.y, way.x).normalized();
        const Vec2 from = window.center() - way.normalized() * 100 + across * 230;
        int checks = 0;
        input().press(from);
        step();
        for (int done = 1; done <= STEPS; ++done) {
            input().move(from + way * (static_cast<float>(done) / STEPS));
            step();
            if (isInSight() && ++checks) expectClear(fmt::format("{}, pan {}/{}", where, done, STEPS));
        }
        input().release(from + way);
        step();
        return checks;
    }

    std::vector<Button*> barButtons() {
        std::vector<Button*> buttons;
        for (Node* child : town().m_opMenu->children()) {
            if (auto* button = dynamic_cast<Button*>(child); button && button->isVisible()) buttons.push_back(button);
        }
        return buttons;
    }

    /// Every button of the bar can be tapped, and the title and the bar lie inside the window and off the HUD.
    void expectClear(const std::string& where) {
        SCOPED_TRACE(where);
        ASSERT_FALSE(barButtons().empty());
        for (Button* button : barButtons()) EXPECT_TRUE(canTap(button));
        const Rect window = stage().visibleRect();
        const BuildingBase& selected = *town().m_selectedBuilding;
        std::vector<std::pair<std::string, Rect>> needed;
        for (Button* button : barButtons()) needed.emplace_back(button->name(), button->worldBounds());
        if (selected.m_pNameText.isVisible()) needed.emplace_back("the title", selected.m_pNameText->worldBounds());
        // Each look-up walks the whole town, so the HUD's parts are looked up once.
        std::vector<std::pair<std::string, Rect>> hud;
        for (const std::string& part : HUD_PARTS) {
            if (isShown(part)) hud.emplace_back(part, widget<Node>(part)->worldBounds());
        }
        for (const auto& [what, box] : needed) {
            EXPECT_TRUE(window.contains(box.origin) && window.contains({box.right(), box.top()})) << what;
            for (const auto& [part, area] : hud) EXPECT_FALSE(box.overlaps(area)) << what << ", " << part;
        }
    }
};

TEST_F(SelectionView, TheViewComesToABuildingInEachCornerOfTheTown) {
    using namespace BuildingType;
    const std::tuple<const char*, int, Vec2> corners[] = {{"top", Base, TOP_CORNER},
                                                          {"right", Radar, RIGHT_CORNER},
                                                          {"bottom", Storehouse, BOTTOM_CORNER},
                                                          {"left", Workshop, LEFT_CORNER}};
    openBusyTown([&](server::Player& player) {
        for (const auto& [name, type, corner] : corners) standInCorner(player, type, corner);
    });
    const std::pair<const char*, Size> windows[] = {
        {"16:9", {1136, 640}}, {"4:3", {1024, 768}}, {"21:9", {1260, 540}}, {"upright", {360, 640}}};
    for (const auto& [window, pixels] : windows) {
        resizeWindow(static_cast<int>(pixels.width), static_cast<int>(pixels.height));
        for (const float zoom : {1.f, 0.6f, 0.3f}) {
            zoomTo(zoom);
            for (const auto& [name, type, corner] : corners) {
                selectAt(building(type), stage().visibleRect().center());
                expectClear(fmt::format("{} corner, {} window, zoom {}", name, window, zoom));
            }
        }
    }
}

// A tap on a building near an edge of the window, the HUD's included, leaves the view where it is: its title and bar
// slide or turn to the other side to stand whole beside it.
TEST_F(SelectionView, ATapNearAnEdgeLeavesTheViewWhereItIs) {
    openBusyTown();
    BuildingBase& sawmill = building(BuildingType::WoodProducer);
    const Rect window = stage().visibleRect();
    const std::pair<const char*, Vec2> edges[] = {{"left", {window.left() + 150, window.center().y}},
                                                  {"right", {window.right() - 150, window.center().y}},
                                                  {"top", {window.center().x, window.top() - 170}},
                                                  {"bottom", {window.center().x, window.bottom() + 230}}};
    for (const auto& [edge, point] : edges) {
        town().doSelectedBuilding(nullptr);
        putAt(sawmill, point);
        play(0.5f);
        const Vec2 view = town().position();
        GameTest::tapAt(tapPointOf(sawmill));
        settle();
        ASSERT_EQ(town().m_selectedBuilding, &sawmill) << edge;
        play(0.9f);
        EXPECT_LT(town().position().distanceTo(view), 0.5f) << edge;
        expectClear(edge);
    }
}

TEST_F(SelectionView, TheViewTakesTheSelectionFromUnderEachPartOfTheHud) {
    openBusyTown();
    BuildingBase& storehouse = building(BuildingType::Storehouse);
    for (const Size pixels : {Size(1024, 768), Size(1260, 540), Size(360, 640)}) {
        resizeWindow(static_cast<int>(pixels.width), static_cast<int>(pixels.height));
        for (const std::string& part : HUD_PARTS) {
            if (!isShown(part)) continue;
            // With the middle of the bar where the part is, or else the title.
            for (const float above : {0.f, 70.f}) {
                selectAt(storehouse, centerOf(part), above);
                expectClear(fmt::format("{} x {}, {} {} over the top", pixels.width, pixels.height, part, above));
            }
        }
    }
}

TEST_F(SelectionView, APartOfTheHudThatComesLaterTakesTheSelectionOutFromUnderIt) {
    settings().setInt("showadbtn_lasttime", 1);
    openTown(test::makeVeteran);
    BuildingBase& storehouse = building(BuildingType::Storehouse);
    // Each part, and what brings it.
    const std::pair<const char*, std::function<void()>> parts[] = {
        {"p_task", [&] { data().onGetParam(SERVER_PARAM_TASK, 2); }},
        {"btn_treatment", [&] { data().roleSetHp(data().m_roles.begin()->first, 1); }},
        {"btn_ad", [&] { skip(600); }},
    };
    // The bar or the title where the part will be, or beside it.
    const Vec2 places[] = {{0, 0}, {0, 60}, {-120, 0}, {-120, 100}, {120, -50}, {120, 100}};
    for (const auto& [part, bringIt] : parts) {
        for (const Vec2 place : places) {
            const std::string where = fmt::format("{} moved by {}, {}", part, place.x, place.y);
            if (isShown(part)) widget<Node>(part)->setVisible(false);
            selectAt(storehouse, centerOf(part) + Vec2(place.x, 0), place.y);
            if (isInSight()) expectClear("before " + where);
            bringIt();
            play(1.5f);
            ASSERT_TRUE(isShown(part)) << where;
            if (isInSight()) expectClear("after " + where);
        }
    }
}

TEST_F(SelectionView, APanThatLeavesTheSelectionInSightButCoveredBringsItOut) {
    openBusyTown();
    BuildingBase& storehouse = building(BuildingType::Storehouse);
    const Rect window = stage().visibleRect();
    const Vec2 corners[] = {{window.left() + 30, window.top() - 30},
                            {window.right() - 30, window.top() - 30},
                            {window.left() + 30, window.bottom() + 30},
                            {window.right() - 30, window.bottom() + 30}};
    for (const Vec2 corner : corners) {
        tapAt(storehouse, window.center());
        // From beside the building, which a drag on it would move.
        const Vec2 from = window.center() + Vec2(corner.x < window.center().x ? 250 : -250, 0);
        drag(from, from + corner - screenPointOf(storehouse));
        play(0.9f);
        if (isInSight()) expectClear(fmt::format("panned to {}, {}", corner.x, corner.y));
    }
}

TEST_F(SelectionView, ABarThatChangesIsBroughtBackIntoView) {
    openTown(test::makeVeteran);
    BuildingBase& base = building(BuildingType::Base);
    tapAt(base, stage().visibleRect().center());
    // The player looks on until the bar is cut by the top of the window, and upgrades.
    const float cut = stage().visibleRect().top() - 10 - centerOf("ui_b_shengji.png").y;
    town().setPosition(town().position() + Vec2(0, cut));
    tap("ui_b_shengji.png");
    press("btn_upgrade");
    play(0.9f);
    ASSERT_TRUE(base.isUnderConstruction());
    expectClear("after the upgrade");

    // A bar that the player has left out of sight stays there.
    const Vec2 offTheBase = screenPointOf(base) + Vec2(250, 0);
    drag(offTheBase, offTheBase + Vec2(0, 400));
    const Vec2 away = town().position();
    skip(3600 * 24);
    EXPECT_FALSE(base.isUnderConstruction());
    EXPECT_LT(town().position().distanceTo(away), 1);
}

TEST_F(SelectionView, TheBarStaysWholeWhileThePlayerPansAndZooms) {
    openBusyTown();
    BuildingBase& storehouse = building(BuildingType::Storehouse);
    const Rect window = stage().visibleRect();
    const std::pair<const char*, Vec2> edges[] = {
        {"top", {0, 1}}, {"bottom", {0, -1}}, {"left", {-1, 0}}, {"right", {1, 0}}};
    for (const auto& [edge, outward] : edges) {
        SCOPED_TRACE(edge);
        tapAt(storehouse, window.center());
        // Out past the edge, where the building leaves (unless the map's edge holds it) and its bar may go with it,
        // then back until it is in sight.
        const float toEdge = std::abs(outward.x) * window.size.width / 2 + std::abs(outward.y) * window.size.height / 2;
        int checks = panAndExpectClear(outward * (toEdge + 160), "out");
        for (int back = 0; back < 10 && !isInSight(); ++back) checks += panAndExpectClear(-outward * 40, "back");
        ASSERT_TRUE(isInSight());
        for (const float notches : {-3.f, 2.f, 3.f, -2.f}) {
            input().wheel(window.center() + outward * 100, notches);
            for (int frame = 0; frame < 12; ++frame) {
                step();
                if (isInSight() && ++checks) expectClear(fmt::format("{} notches, frame {}", notches, frame));
            }
        }
        EXPECT_GT(checks, 20);
    }
}

IN_EVERY_LANGUAGE(SelectionScreens, SelectionView);

TEST_P(SelectionScreens, ShowTheBarAndTitleWholeAtEachEdgeAndCornerOfTheWindow) {
    openBusyTown();
    BuildingBase& storehouse = building(BuildingType::Storehouse);
    const Rect window = stage().visibleRect();
    const float height = storehouse.getTopPos().y + storehouse.footDepth();
    // Where the building's top, middle or foot is put, under the parts of the HUD at that edge or corner.
    constexpr float TOP = 0, MIDDLE = 0.5f, FOOT = 1;
    const std::tuple<const char*, Vec2, float> places[] = {
        {"top_left", {window.left() + 60, window.top() - 30}, TOP},
        {"top", {window.center().x, window.top() - 10}, TOP},
        {"top_right", {window.right() - 60, window.top() - 30}, TOP},
        {"right", {window.right() - 30, window.center().y}, MIDDLE},
        {"bottom_right", {window.right() - 60, window.bottom() + 30}, FOOT},
        {"bottom", {window.center().x, window.bottom() + 20}, FOOT},
        {"bottom_left", {window.left() + 60, window.bottom() + 30}, FOOT},
        {"left", {window.left() + 30, window.center().y}, MIDDLE},
        {"task", centerOf("p_task"), TOP},
    };
    for (const auto& [name, place, part] : places) {
        selectAt(storehouse, place, -part * height);
        expectClear(name);
        saveScreen(std::string("town_selected_") + name);
    }
}

TEST_P(SelectionScreens, ShowThePlacingButtonsWholeUnderThePlayersPlate) {
    openBusyTown();
    BuildingBase& placed = startPlacing(BuildingType::House);
    const Rect window = stage().visibleRect();
    // The player looks away from it with a drag beside it, until it stands under the plate in the top left corner.
    const Vec2 from = window.center() + Vec2(250, -100);
    drag(from, from + Vec2(window.left() + 80, window.top() - 60) - screenPointOf(placed));
    play(0.9f);
    ASSERT_EQ(town().m_newBuilding, &placed);
    expectClear("placing");
    saveScreen("town_placing_top_left");
}

TEST_P(SelectionScreens, ShowABarPannedToTheTopWhole) {
    openTown();
    const Rect window = stage().visibleRect();
    tapAt(building(BuildingType::Base), window.center());
    panAndExpectClear({0, window.size.height / 2 + 70}, "to the top");
    ASSERT_TRUE(isInSight());
    expectClear("at the top");
    saveScreen("town_selected_panned_top");
}

}  // namespace
