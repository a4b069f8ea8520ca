// A level reached away from the town is announced on the next return to it, once.

#include "Dialogs/Buildings/DialogBaseUpgraded.h"
#include "server/rules/Progress.h"
#include "tests/play/support/WorldTest.h"

using namespace engine;

namespace {

IN_EVERY_LANGUAGE(LevelUpScreens, WorldTest);

TEST_P(LevelUpScreens, ALevelReachedInABattleIsAnnouncedBackInTheTown) {
    openWorldMap([](server::Player& player) { haveTown(player, NEAREST_TOWN, State::HeldByMonsters); });
    const int level = data().m_stdData.m_level;
    attack(NEAREST_TOWN);
    serverDoes([&](server::Request& request) {
        server::giveExp(request, tables().getLevelUpNeedExp(level) - request.player().exp);
    });
    ASSERT_EQ(data().m_stdData.m_level, level + 1);
    EXPECT_FALSE(topDialog<DialogBaseUpgraded>()) << "not over the battle";
    awaitResult();
    returnToMap();
    EXPECT_FALSE(topDialog<DialogBaseUpgraded>());
    goHome();

    ASSERT_TRUE(topDialog<DialogBaseUpgraded>());
    EXPECT_EQ(textOf("txt_level"), std::to_string(level + 1));
    saveScreen("level_up_after_battle");
    press("btn_ok");
    reenterTown();
    EXPECT_FALSE(topDialog()) << "a notice is shown once";
}

TEST_F(WorldTest, ALevelReachedWhileTheGameWasClosedIsAnnouncedAtTheNextStart) {
    enterTown([](server::Player& player) { player.level = 5; });
    EXPECT_FALSE(topDialog()) << "the level that a player brings to a new device is not news";
    // Levels 6 and 7 come while the game is closed: one notice tells of the level that the player has now.
    server->edit(account.playerId, [](server::Player& player) { player.level = 7; });
    reenterTown();
    ASSERT_TRUE(topDialog<DialogBaseUpgraded>());
    EXPECT_EQ(textOf("txt_level"), "7");
    press("btn_ok");
    EXPECT_FALSE(topDialog<DialogBaseUpgraded>());
}

}  // namespace
