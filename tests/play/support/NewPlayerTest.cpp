#include "tests/play/support/NewPlayerTest.h"

#include "Town/Bubbles.h"

using namespace engine;

void NewPlayerTest::arrive() {
    withTutorial = withLoginRewards = true;
    enterTown();
    wait(1);
}

// Fingers

/// In long frames, which keeps an hour of play short.
void NewPlayerTest::pause(float seconds) {
    constexpr float LONG_FRAME = 0.1f;
    for (long frames = std::lround(seconds / LONG_FRAME); frames > 0; --frames) step(LONG_FRAME);
}

void NewPlayerTest::listenToGuide() {
    // Out of sight, she waits for room beside the dialog, or for it to go.
    for (settle(); isShown("helper_talk") && canTap("btn_continue"); pause(0.3f)) {
        EXPECT_THAT(screenFaults(), testing::IsEmpty());
        tap("btn_continue");
        ++talkLines;
    }
}

void NewPlayerTest::backToTown() {
    for (listenToGuide(); topDialog(); listenToGuide()) {
        const char* way = "btn_ok";
        for (const char* button : {"btn_close", "button_close"}) {
            if (isShown({topDialog(), button})) way = button;
        }
        tap({topDialog(), way});
        pause(0.5f);
    }
}

void NewPlayerTest::panTo(const Node& node) {
    const Vec2 aim = stage().visibleRect().center() - Vec2(0, 80);
    for (int zooms = 0; zooms < 3; ++zooms) {
        for (int drags = 0; drags < 10 && (aim - onScreen(node)).length() > 90; ++drags) {
            const Vec2 way = aim - onScreen(node);
            // Far from the selected building, which the finger would drag along.
            BuildingBase* selected = town().m_selectedBuilding;
            const Vec2 from = aim + Vec2(selected && onScreen(*selected).x > aim.x ? -280 : 280, 0);
            drag(from, from + way * std::min(1.f, 200 / way.length()));
        }
        if ((aim - onScreen(node)).length() <= 90) return;
        // At the map's edge the view goes no further; zoomed out, the building stands further from the edge of the
        // window, as a player finds.
        input().wheel(aim, -1);
        pause(0.5f);
    }
}

void NewPlayerTest::deselect() {
    const auto isBare = [this](Vec2 point) {
        return std::ranges::none_of(town().m_buildings, [&](const auto& entry) {
            const Vec2 from = point - onScreen(*entry.second);
            const bool isTree = !entry.second->isMovable();
            return std::abs(from.x) < (isTree ? 60 : 130) && from.y > -70 && from.y < (isTree ? 130 : 260);
        });
    };
    for (int x = 260; x < 900; x += 40) {
        for (int y = 140; y < 500; y += 40) {
            if (town().m_selectedBuilding && isBare({x, y})) tapAt({x, y});
        }
    }
    pause(0.1f);
}

/// Its bubble of produce, or else now its ground and now its hint: a neighbour's hint may cover the ground.
Vec2 NewPlayerTest::pointToTap(BuildingBase& building, int attempt) {
    constexpr Vec2 SPOTS[] = {{0, 0}, {-40, 0}, {40, 0}, {0, -30}};
    if (building.canCollect() && attempt % 2 == 0) return centerOf(building.m_pResourceTips->m_button);
    if (attempt % 2 == 0 || building.m_messages.empty() || building.m_resourceReady)
        return onScreen(building) + SPOTS[attempt / 2 % 4];
    return centerOf(building.m_messages.back()->children().front().get());
}

/// Taps until it has had its effect: a passer-by may be in the way, and produce is collected before selecting.
void NewPlayerTest::tapUntil(const BuildData& building, const std::function<bool()>& done) {
    for (int taps = 0; taps < 12; ++taps) {
        backToTown();
        if (done()) return;
        deselect();
        panTo(onMap(building));
        tapAt(pointToTap(onMap(building), taps));
        pause(0.4f);
    }
    savePicture("new_player_stuck");
    throw std::runtime_error(format("taps on the building of type %d come to nothing", building.m_id));
}

// Steps

void NewPlayerTest::collect(const BuildData& building) {
    ASSERT_TRUE(onMap(building).canCollect()) << building.m_id;
    tapUntil(building, [&] { return !onMap(building).canCollect(); });
}

void NewPlayerTest::use(const BuildData& building, const char* action) {
    tapUntil(building, [&] { return town().m_selectedBuilding == &onMap(building); });
    panTo(onMap(building));
    backToTown();
    press(action);
}

void NewPlayerTest::place(int type) {
    const size_t before = data().m_station.m_buildings.size();
    backToTown();
    press("btn_build");
    press(format("builddlg_buildtype_%d", row(type, 1).category));
    press(format("dlg_build_item_%d", type));
    press(CONFIRM);
    // A neighbour that was finished meanwhile may have taken the room that it was offered, and its footprint turned
    // red: it is dragged to room that there is, as a player would.
    if (BuildingBase* building = town().m_newBuilding; building && data().m_station.m_buildings.size() == before) {
        if (const Vec2 cell = town().findCanBuildSpace(*building); cell != INVALID_CELL) {
            const Vec2 foot = town().getBuildNode()->toWorld(building->position()) - Vec2(0, 8);
            drag(foot, foot + MapData::cellPoint(cell - building->getShowMapIndex()) * town().scale());
            settle();
            press(CONFIRM);
        }
    }
    if (data().m_station.m_buildings.size() == before) throw std::runtime_error(format("type %d is not built", type));
}

void NewPlayerTest::upgrade(const BuildData& building, const char* button) {
    use(building, UPGRADE);
    listenToGuide();  // the guide may speak of the dialog that the action bar opened
    press(button);
}

void NewPlayerTest::wait(int seconds) {
    skip(seconds);
    pause(2);  // buildings take one step of their own each second
    backToTown();
}

void NewPlayerTest::waitForBuilders() {
    while (const BuildData* job = data().getUpgradingBuilding()) wait(static_cast<int>(job->getBuildingTime()) + 1);
}
