#pragma once

#include "Dialogs/Battle/WinDialog.h"
#include "UI/WorldMapLayer.h"
#include "UI/WorldMapScene.h"
#include "tests/play/support/GameTest.h"

/// The world map and the battles that start from it.
class WorldTest : public GameTest {
protected:
    using State = server::WorldTown::State;
    static constexpr int NEAREST_TOWN = 1, FAR_TOWN = 15;

    /// A beginner who has just come to the world map's level and built a radar, and whom `prepare` may change.
    void openWorldMap(const Prepare& prepare = {});
    static void haveTown(server::Player& player, int id, State state, int guard = 0);

    /// Throws when another scene runs.
    WorldMapLayer& map();
    /// Drags the town to the middle if it is not near there, or near the window's edge, taps it, and waits for its panel.
    void tapTown(int id);
    /// Each plays until the next scene has settled.
    void attack(int townId);
    void returnToMap();
    void goHome();
    /// Plays until the result dialog is open.
    void awaitResult();
};
