#pragma once

#include "tests/Town/TownTest.h"

/// A town with money to spend, for the dialogs of Classes/Dialogs/Shop.
class ShopDialogTest : public TownTest {
public:
    static constexpr int RADISH_SEEDS = 1001, POTATO_SEEDS = 1002, RADISH = 2001, BADGE = 5001, NO_ITEM = 9999;

    void enter(int gold, int diamonds, const Prepare& prepare = {}) {
        enterTown([&](server::Player& player) {
            player.level = 3;
            player.gold = gold;
            player.diamonds = diamonds;
            if (prepare) prepare(player);
        });
        takeToasts();
    }
    /// Slowly enough for the first tap to be answered before the second.
    void doubleTap(const Target& target) {
        const engine::Vec2 point = centerOf(target);
        tap(target);
        play(0.15f);
        tapAt(point);
        settle();
    }
    void expectToast(const std::string& key) { EXPECT_THAT(takeToasts(), testing::ElementsAre(text(key))); }
    /// Without the client's knowing.
    void editPlayer(const Prepare& change) { server->edit(player().id, change); }
    static void raise(int event, int p1, int p2 = 0, int p3 = 0) { hx::raise(nullptr, event, p1, p2, p3); }
};
