// A level reached away from the town is announced on the next return to it, once.

#include "Common/TalkIds.h"
#include "Dialogs/Buildings/DialogBaseUpgraded.h"
#include "engine/core/Format.h"
#include "server/rules/Balance.h"
#include "server/rules/Progress.h"
#include "tests/play/support/WorldTest.h"

using namespace engine;

namespace {

IN_EVERY_LANGUAGE(LevelUpScreens, WorldTest);

TEST_P(LevelUpScreens, ALevelReachedInABattleIsAnnouncedBackInTheTown) {
    openWorldMap([](server::Player& player) { haveTown(player, NEAREST_TOWN, State::HeldByMonsters); });
    const int level = data().m_stdData.m_level;
    attack(NEAREST_TOWN);
    // The gift is just what is missing: a level that needs 100 with 30 in hand gets 70, so one
    // level is gained and not two.
    serverDoes([&](server::Request& request) {
        server::giveExp(request, tables().getLevelUpNeedExp(level) - request.player().exp);
    });
    ASSERT_EQ(data().m_stdData.m_level, level + 1);
    EXPECT_FALSE(topDialog<DialogBaseUpgraded>()) << "not over the battle";
    awaitResult();
    returnToMap();
    // The notice is looked for at each stop on the way, battle, map and town, so one that comes
    // too early fails here and not only at the end.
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
    // Closing the notice must not bring a second one for level 6, which was passed in the same
    // jump from 5 to 7.
    EXPECT_FALSE(topDialog<DialogBaseUpgraded>());
}

// A veteran's first start on a device that last saw them at level 3: one notice of all that came since, then one talk.
TEST_F(WorldTest, AJumpOfManyLevelsIsToldOnceWithAllThatItOpenedAndOneTalk) {
    withTutorial = true;
    enterTown([](server::Player& player) {
        test::makeVeteran(player);
        player.level = 3;
    });
    // Her first talk has to be over before the restart, since the lines gathered below must come
    // from the talk after the notice alone. Each pass taps once and gives the box 0.3 seconds to
    // turn or close.
    for (; isShown("helper_talk"); play(0.3f)) tap("btn_continue");  // the welcome
    server->edit(account.playerId, [](server::Player& player) { player.level = 20; });
    reenterTown();

    ASSERT_TRUE(topDialog<DialogBaseUpgraded>());
    const std::string told = textOf("txt_upgraded_info");
    for (const char* opened : {"S_HUD_WORLDMAP", "S_HUD_HERO", "S_HUD_LUCKDRAW", "S_HUD_RANKING", "S_HUD_DUNGEON",
                               "S_HUD_ACHIEVE", "S_BASE_UPGRADED_WORLDCHAT"}) {
        EXPECT_THAT(told, testing::HasSubstr(text(opened))) << opened;
    }
    for (const char* old : {"S_HUD_RESPACK", "S_HUD_SHOP", "S_HUD_AD", "S_HUD_FRIENDS"}) {
        EXPECT_THAT(told, testing::Not(testing::HasSubstr(text(old)))) << old;
    }
    EXPECT_FALSE(isShown("helper_talk")) << "she waits while the notice covers what she points at";
    saveScreen("level_up_after_a_jump");
    press("btn_ok");
    play(0.5f);
    std::vector<std::string> heard;
    // The cap of 20 lines ends the loop when a box never closes, and the comparison below then
    // fails instead of the test hanging.
    for (; isShown("helper_talk") && heard.size() < 20; play(0.3f)) {
        heard.push_back(textOf("helper_talk/text_msg"));
        tap("btn_continue");
    }
    EXPECT_EQ(heard, std::vector<std::string>({text("S_TALK_26_1"), text("S_TALK_26_2")}))
        << "only the talk of the highest level passed";
}

// What a notice names is what that level opens, and not what could be used before it.
TEST_F(WorldTest, ALevelTellsOnlyWhatItOpens) {
    enterTown([](server::Player& player) { player.level = 2; });
    // Both elements are made int because a range-for over a braced list needs one type. The player
    // starts at level 2, so the first pass gains one level and the second runs on from 3 to the
    // world chat's level.
    for (const int level : {3, int{server::balance::WORLD_CHAT_LEVEL}}) {
        serverDoes([&](server::Request& request) {
            // The first gift is made unconditionally and the loop adds more until the level is
            // reached, all in one request. The need is read again each time, as it depends on the
            // level just gained.
            server::giveExp(request, tables().getLevelUpNeedExp(request.player().level));
            while (request.player().level < level)
                server::giveExp(request, tables().getLevelUpNeedExp(request.player().level));
        });
        ASSERT_TRUE(topDialog<DialogBaseUpgraded>()) << level;
        const std::string told = textOf("txt_upgraded_info");
        EXPECT_THAT(told, testing::Not(testing::HasSubstr(text("S_HUD_AD")))) << "the Bonus comes with time";
        EXPECT_THAT(told, testing::Not(testing::HasSubstr(text("S_HUD_FRIENDS")))) << "the chat line opens it";
        if (level == server::balance::WORLD_CHAT_LEVEL) {
            EXPECT_THAT(told, testing::HasSubstr(text("S_BASE_UPGRADED_WORLDCHAT")));
        }
        press("btn_ok");
    }
}

}  // namespace
