/*
 * Opens the book and the level-up notice in every language and compares what they show with the
 * translated texts. Pages and the notice are reached as a player would reach them, by pressing
 * buttons or gaining experience, and screens are saved along the way. One test shows the notice
 * directly, to pick levels that open one thing or nothing.
 */
#include "Dialogs/Buildings/DialogBaseUpgraded.h"
#include "Dialogs/Buildings/DialogBook.h"
#include "server/rules/Progress.h"
#include "tests/Dialogs/BuildingDialogTest.h"

using namespace engine;

IN_EVERY_LANGUAGE(BookAndLevelUp, BuildingDialogTest);

TEST_P(BookAndLevelUp, TheBookWrapsForwardsOnly) {
    enterTown();
    press("btn_book");
    // Going back from the first page must do nothing, so the loop still begins at page 0.
    press("btn_prev");
    for (int page = 0; page < LStrings::getIntVal("S_BOOK_PAGE", 0); ++page) {
        EXPECT_EQ(textOf("txt_content"), text(format("S_BOOK_%d", page)));
        EXPECT_TRUE(isShown(format("node_plates/@%d", page)));
        saveScreen(format("book_%d", page));
        // On the last turn this press leaves the last page, and the check after the loop expects
        // page 0 again.
        press("btn_next");
    }
    EXPECT_EQ(textOf("txt_content"), text("S_BOOK_0"));
}

TEST_P(BookAndLevelUp, TheNoticeWaitsForItsButton) {
    enterTown();
    // Exactly the experience that level 1 needs is given, so the notice comes up for level 2.
    serverDoes([](server::Request& request) { server::giveExp(request, tables().getLevelUpNeedExp(1)); });
    // Level 2 opens the survivors, the shop and the market, and the base's second level.
    const std::string info = textOf("txt_upgraded_info");
    for (const char* opened : {"S_HUD_SURVIVORS", "S_HUD_RESPACK", "S_HUD_SHOP"}) {
        EXPECT_THAT(info, testing::HasSubstr(text(opened)));
    }
    EXPECT_THAT(info, testing::HasSubstr(LStrings::format("S_BASE_UPGRADED_BASE", text("S_BUILD_BASE"), 2)));
    saveScreen("level_up");

    // A tap away from the button must leave the notice open.
    tapAt({20, 320});
    settle();
    ASSERT_TRUE(topDialog<DialogBaseUpgraded>());
    press("btn_ok");
    EXPECT_FALSE(topDialog());
}

TEST_P(BookAndLevelUp, ALevelThatOpensNothingSaysSo) {
    enterTown();
    for (const auto& [level, opened] : {std::pair{12, "S_HUD_DUNGEON"}, std::pair{13, ""}}) {
        make<DialogBaseUpgraded>()->show(hud(), level);
        settle();
        const std::string info = textOf("txt_upgraded_info");
        if (*opened) {
            EXPECT_EQ(info, LStrings::format("S_BASE_UPGRADED_INFO_0", level, text(opened)));
        } else {
            EXPECT_EQ(info, LStrings::format("S_BASE_UPGRADED_NOTHING", level));
            saveScreen("level_up_nothing");
        }
        press("btn_ok");
    }
}
