#pragma once

#include "bench/Measuring.h"
#include "engine/render/Texture.h"
#include "tests/play/support/WorldTest.h"
#include "tests/server_support/FullTown.h"

/// The tests' game, but with pictures decoded when a player's game would decode them.
struct PlayedGame : WorldTest {
    PlayedGame() {
        engine::textures().decoding = engine::TextureCache::Decoding::AtLoad;
        decodesWhileLoading = true;
    }
    void TestBody() override {}

    /// 150 buildings and 60 walkers under the HUD, with no dialog open and the view at rest.
    void enterFullTown(const Prepare& prepare = {}) {
        enterTown([&](server::Player& player) {
            test::makeFullTown(player, tables());
            if (prepare) prepare(player);
        });
        rest();
    }

    void rest() {
        play(2);
        while (Dialog* dialog = topDialog()) dialog->close(), settle();
        millisecondsOf([] { engine::stage().draw(); });
    }

    using WorldTest::attack, WorldTest::awaitResult, WorldTest::goHome, WorldTest::returnToMap;
    using WorldTest::haveTown, WorldTest::NEAREST_TOWN, WorldTest::State;
};
