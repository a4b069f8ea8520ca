#pragma once

#include "Town/BuildingBase.h"
#include "Town/GameLayer.h"
#include "tests/play/support/WorldTest.h"

/// A new account, with the tutorial on, played by touch alone. The test reads the game, and only skips time.
class NewPlayerTest : public WorldTest {
protected:
    // The buttons of a building's action bar.
    static constexpr const char *BROADCAST = "ui_b_info2.png", *PRODUCE = "ui_b_info3.png",
                                *UPGRADE = "ui_b_shengji.png", *PLANT = "ui_b_zhong.png", *CONFIRM = "ui_b_yes.png";

    void arrive();

    GameLayer& town() { return *mainScene().m_gameLayer; }
    /// The oldest of that type.
    static BuildData& own(int type) { return *data().m_station.getBuildDataWithType(type); }
    static const _BuildInfo& row(int type, int level) { return *tables().getBuildInfo(type, level); }
    BuildingBase& onMap(const BuildData& building) { return *town().getBuilding(building.m_uid); }

    void listenToGuide();
    /// Gets rid of whatever has opened by itself, or was left open.
    void backToTown();
    /// Drags the map until that node of it is near the middle.
    void panTo(const engine::Node& node);
    engine::Vec2 onScreen(const engine::Node& node) { return town().getBuildNode()->toWorld(node.position()); }
    /// Taps on bare ground, which takes the action bar out of the way and brings back the building's bubble.
    void deselect();

    void collect(const BuildData& building);
    void use(const BuildData& building, const char* action);
    /// On the site that the game suggests. It does not wait for the builders.
    void place(int type);
    void upgrade(const BuildData& building, const char* button = "btn_upgrade");
    void wait(int seconds);
    void waitForBuilders();

    int talkLines = 0;

private:
    void pause(float seconds);
    engine::Vec2 pointToTap(BuildingBase& building, int attempt);
    void tapUntil(const BuildData& building, const std::function<bool()>& done);
};
