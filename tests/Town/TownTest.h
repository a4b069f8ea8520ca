#pragma once

#include "Town/Animal.h"
#include "Town/BuildingKinds.h"
#include "Town/GameLayer.h"
#include "Town/OperationMenu.h"
#include "engine/scene/Input.h"
#include "tests/play/support/GameTest.h"

/// Records the events of some ids.
class EventLog : public hx::EventListener {
public:
    explicit EventLog(std::initializer_list<int> ids) { addEventListeners(ids); }
    virtual ~EventLog() = default;
    void handleEvent(void*, const hx::_Event& event) override { events.push_back(event); }

    std::vector<hx::_Event> events;
};

/// Works the town map by touch.
class TownTest : public GameTest {
public:
    GameLayer& town() { return *mainScene().m_gameLayer; }
    /// Enters a settled town (see Prepared.h), and waits for the opening zoom to end.
    void openTown(const Prepare& prepare = {}) {
        enterTown([&](server::Player& player) {
            test::makeSettled(player);
            if (prepare) prepare(player);
        });
        play(1.2f);
    }
    /// The oldest of that type. Throws when there is none.
    BuildingBase& building(int type) {
        const auto found = town().getBuildingByDef(type);
        if (found.empty()) throw std::runtime_error("no building of type " + std::to_string(type) + " is on the map");
        return **std::ranges::min_element(found, {}, &Unit::m_id);
    }

    engine::Vec2 screenPointOf(const engine::Node& onMap) { return town().getBuildNode()->toWorld(onMap.position()); }
    /// How far a drag goes that moves something by so many cells.
    engine::Vec2 acrossCells(engine::Vec2 cells) { return MapData::cellPoint(cells) * town().scale(); }
    /// Stops a glide of the view, as a drag would.
    void lookAt(const engine::Node& onMap) {
        town().stopActionByTag(GameLayer::VIEW_MOVE_TAG);
        town().setPosition(town().position() + engine::stage().visibleRect().center() - screenPointOf(onMap));
    }
    /// On the footprint, below any bubble.
    engine::Vec2 footOf(const BuildingBase& building) { return screenPointOf(building) - engine::Vec2(0, 8); }
    /// On the footprint, where the bar and title of another selected building do not lie over it, as a player would
    /// tap what they see of it.
    engine::Vec2 tapPointOf(const BuildingBase& building) {
        const BuildingBase* selected = town().m_selectedBuilding;
        const engine::Vec2 foot = footOf(building);
        if (!selected || selected == &building) return foot;
        std::vector<engine::Rect> over{town().m_opMenu->shownBounds()};
        if (selected->m_pNameText.isVisible()) over.push_back(selected->m_pNameText->worldBounds());
        const engine::Rect footprint = town().getBuildNode()->toWorldTransform().bounds(building.footprintBounds());
        const engine::Vec2 middle = footprint.center(), reach(footprint.size.width / 3, footprint.size.height / 3);
        for (const engine::Vec2 point : {foot, middle - engine::Vec2(reach.x, 0), middle + engine::Vec2(reach.x, 0),
                                         middle - engine::Vec2(0, reach.y), middle + engine::Vec2(0, reach.y / 2)}) {
            if (std::ranges::none_of(over, [&](const engine::Rect& box) { return box.contains(point); })) return point;
        }
        return foot;
    }
    /// The visitors at the gate whom the map shows.
    std::vector<Animal*> guests() {
        std::vector<Animal*> found;
        for (const auto& [id, unit] : town().m_roles) {
            if (data().m_guests.contains(id)) found.push_back(unit);
        }
        return found;
    }
    /// Broadcasts from the Radio Station, and waits until each visitor whom it brings stands on the map.
    void broadcastForGuests() {
        select(building(BuildingType::Broadcast));
        press("ui_b_info2.png");
        press("btn_sendbroadcast");
        if (topDialog()) press("button_close");
        ASSERT_FALSE(data().m_guests.empty());
        ASSERT_TRUE(playUntil([&] { return guests().size() == data().m_guests.size(); }));
    }
    void tapBuilding(BuildingBase& building) {
        lookAt(building);
        tapAt(tapPointOf(building));
        settle();
    }
    /// Takes two taps when the first one collects.
    void select(BuildingBase& building) {
        for (int taps = 0; taps < 2 && town().m_selectedBuilding != &building; ++taps) tapBuilding(building);
        ASSERT_EQ(town().m_selectedBuilding, &building);
    }
    /// As the build menu does. It waits for the view to reach the building.
    BuildingBase& startPlacing(int type) {
        hx::raise(nullptr, EVT_PLACE_BUILDING, type);
        play(0.6f);
        if (!town().m_newBuilding) throw std::runtime_error("nothing is being placed");
        return *town().m_newBuilding;
    }
    void dragToCell(BuildingBase& building, engine::Vec2 cell) {
        drag(footOf(building), footOf(building) + acrossCells(cell - building.getShowMapIndex()));
        settle();
    }
};
