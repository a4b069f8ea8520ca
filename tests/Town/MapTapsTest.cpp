// A tap on the map's labels reaches what the player meant: a label that does something does it, and one that does
// nothing leaves the tap to what lies under it.

#include "Dialogs/People/Dlg_Guest.h"
#include "Town/Animal.h"
#include "Town/Bubbles.h"
#include "Town/MapCover.h"
#include "Town/SeedDlg.h"
#include "server/rules/Progress.h"
#include "server/rules/Town.h"
#include "tests/Town/TownTest.h"
#include "tests/server_support/Prepared.h"

using namespace engine;
using server::Param;

namespace {

void havePlot(server::Player& player) {
    const int uid = player.newUid();
    player.buildings[uid] = {
        .uid = uid, .type = BuildingType::CropPlot, .x = 52, .y = 38, .stateTime = player.created - 100};
}

class MapTaps : public TownTest {
protected:
    /// Moves a thing of the map so that the middle of its drawing lies on `world`.
    void putAt(Node& onMap, Vec2 world) {
        const Vec2 off = drawnBounds(onMap).center() - town().getBuildNode()->toWorld(onMap.position());
        onMap.setPosition(town().getBuildNode()->toLocal(world - off));
    }
    BuildingMsg* shownHint(const BuildingBase& building) {
        for (const auto& hint : building.m_messages)
            if (hint->isShown()) return hint;
        return nullptr;
    }
    /// The first prowler at the fence.
    RefPtr<Animal> awaitProwler() {
        skip(125);
        EXPECT_TRUE(playUntil([&] { return !town().m_attackMons.empty(); }));
        step();
        return town().m_attackMons.empty() ? nullptr : town().m_attackMons[0];
    }
};

// The name over a walker is read as part of him: a guest at the gate asks to be taken in, and a survivor cheers.
TEST_F(MapTaps, AWalkersNameTakesHisTap) {
    openTown([](server::Player& player) { test::haveBuilding(player, BuildingType::Broadcast); });
    broadcastForGuests();
    Animal& guest = *guests().front();
    lookAt(guest);
    play(0.2f);
    ASSERT_TRUE(guest.m_isComing || guest.m_isLeaving);
    ASSERT_TRUE(guest.m_nameText && guest.m_nameText->isShown());
    const Rect name = drawnBounds(*guest.m_nameText);
    const Vec2 onName{name.center().x, name.top() - 2};
    ASSERT_FALSE(Common::hitTestOfNode(guest.m_anim, onName, false));
    tapAt(onName);
    settle();
    EXPECT_TRUE(topDialog<Dlg_Guest>());
    releaseEscape(app);
    settle();

    Animal* survivor = nullptr;
    for (const auto& [id, unit] : town().m_roles)
        if (!unit->m_isComing && !unit->m_isLeaving && unit->m_nameText) survivor = unit;
    ASSERT_TRUE(survivor);
    town().doSelectedBuilding(nullptr);
    lookAt(*survivor);
    play(0.2f);
    ASSERT_TRUE(survivor->m_nameText->isShown());
    tapAt(drawnBounds(*survivor->m_nameText).center());
    EXPECT_EQ(survivor->getState(), AS_CHEER1);
}

// A hint that names a button of the building's action bar does what that button does: "Plant" opens the seeds.
TEST_F(MapTaps, AHintDoesWhatItNames) {
    openTown(havePlot);
    BuildingBase& plot = building(BuildingType::CropPlot);
    lookAt(plot);
    play(1);
    BuildingMsg* hint = shownHint(plot);
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->m_text, text("S_BUILDINGMESSAGE_5"));
    EventLog asked{EVT_MENU_PLANT};
    tapAt(drawnBounds(*hint).center());
    settle();
    EXPECT_EQ(town().m_selectedBuilding, &plot);
    ASSERT_EQ(asked.events.size(), 1u);
    EXPECT_EQ(asked.events[0].p1, plot.m_id);
    EXPECT_TRUE(topDialog<SeedDlg>());
}

// A title or a time bar takes no tap: a chest or a prowler under it takes it. A hint or a walker's name does take
// taps, and so waits off the prowler's body while it stands there.
TEST_F(MapTaps, WhatLiesUnderALabelThatDoesNothingTakesTheTap) {
    openTown([](server::Player& player) {
        player.params[static_cast<int>(Param::Boxes)] = 1;
        havePlot(player);
    });
    const RefPtr<Animal> zombie = awaitProwler();
    ASSERT_TRUE(zombie);
    BuildingBase& plot = building(BuildingType::CropPlot);
    const std::function<Node*()> labels[] = {
        [&]() -> Node* { return shownHint(plot); },
        [&]() -> Node* {
            select(plot);
            return plot.m_pNameText;
        },
        [&]() -> Node* {
            town().doSelectedBuilding(nullptr);
            for (const auto& [id, unit] : town().m_roles)
                if (unit->m_nameText && unit->m_nameText->isShown()) return unit->m_nameText;
            return nullptr;
        },
    };
    for (size_t n = 0; n < std::size(labels); ++n) {
        SCOPED_TRACE(n);
        lookAt(plot);
        play(0.5f);
        Node* label = labels[n]();
        ASSERT_TRUE(label);
        ASSERT_TRUE(label->isShown()) << label->isVisible();
        const Vec2 at = drawnBounds(*label).center();
        putAt(*zombie->m_anim, at);
        zombie->setPosition(zombie->m_anim->position());
        step();
        ASSERT_TRUE(zombie->hitTest(at));
        constexpr double HARDY = 1e6;  // lives through the taps of all the cases
        zombie->m_hp = HARDY;
        tapAt(at);
        settle();
        EXPECT_LT(zombie->m_hp, HARDY);
    }

    BuildingBase& store = building(BuildingType::Storehouse);
    data().m_station.getBuildData(store.m_id)->setState(BUILD_STATE_UPGRADE_QUEUED, 0, -1, -1, -1, -1);
    lookAt(store);
    play(1);
    ASSERT_TRUE(store.m_pTimeBar && store.m_pTimeBar->isShown());
    ASSERT_EQ(town().m_boxes.size(), 1u);
    const RefPtr<Node> box = town().m_boxes[0];
    const Vec2 bar = drawnBounds(*store.m_pTimeBar).center();
    putAt(*box, bar);
    play(0.1f);
    ASSERT_TRUE(Common::hitTestOfNode(box, bar, false));
    tapAt(bar);
    settle();
    EXPECT_EQ(box->parent(), nullptr) << "the chest under the time bar is opened";
}

}  // namespace
