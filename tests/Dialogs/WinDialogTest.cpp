#include "Dialogs/Battle/WinDialog.h"

#include "server/core/Request.h"
#include "tests/play/support/GameTest.h"

using namespace engine;

namespace {

using WinDialogTest = GameTest;

TEST_F(WinDialogTest, ARaidListsItsLootAloneAndTheNextShowingStartsAfresh) {
    constexpr int SCRAP = 2101;
    const auto rowsOf = [&](const char* list) { return widget<ListView>(list)->rowCount(); };
    int closings = 0;
    WinDialog::shared()->m_closeCallback = [&] { ++closings; };
    data().m_battleResult = {BATTLE_WON, 120, 0, 40, 0, 0, -5};
    data().m_dropItems[SCRAP] = {SCRAP, 2};
    data().m_battleType = BATTLE_TYPE_RAID;
    WinDialog::showShared(&scene(), true, 0);
    settle();
    EXPECT_EQ(rowsOf("lv_reward"), 2);
    EXPECT_EQ(textOf("lv_reward/#1/txt_count"), "40");
    EXPECT_EQ(rowsOf("lv_prizes"), 0);
    EXPECT_FALSE(isShown("btn_showad"));
    EXPECT_EQ(textOf("text_happiness"), "0");
    EXPECT_EQ(textOf("text_heart"), "-5");
    tap("btn_return");
    EXPECT_EQ(closings, 1);
    settle();

    data().m_battleType = BATTLE_TYPE_DUNGEON;
    WinDialog::showShared(&scene(), true, 0);
    settle();
    data().onWinRewardItem(SCRAP, 7);
    EXPECT_EQ(rowsOf("lv_reward"), 0);
    EXPECT_EQ(rowsOf("lv_prizes"), 4);
    EXPECT_EQ(textOf("lv_prizes/#0/count"), "2");
    EXPECT_EQ(textOf("lv_prizes/#3/count"), "7");
    EXPECT_TRUE(isShown("btn_showad"));
}

IN_EVERY_LANGUAGE(WinScreens, GameTest);

TEST_P(WinScreens, TheMostSpoilsStandWholeInTheirRowAfterDoubling) {
    enterTown();
    // What the town with the most kinds of spoils gives: its group's six drops, and four resources.
    const std::map<int, int> won{{ResKind::Gold, 900},
                                 {ResKind::Wood, 700},
                                 {ResKind::Stone, 500},
                                 {ResKind::Steel, 300},
                                 {2101, 2},
                                 {2103, 1},
                                 {2104, 3},
                                 {2105, 1},
                                 {2106, 2},
                                 {2202, 1}};
    serverDoes([&](server::Request& request) { request.session().prizeToDouble = won; });
    data().m_battleType = BATTLE_TYPE_TOWN;
    data().m_battleResult = {BATTLE_WON, 900, 700, 500, 300, 5, 2};
    data().m_dropItems.clear();
    for (const auto& [id, count] : won) {
        if (id > ResKind::Steel) data().m_dropItems[id] = {id, count};
    }
    WinDialog::showShared(hud(), true, 0);
    settle();
    tap("btn_showad");
    finishAd();
    play(1);

    auto& prizes = *widget<ListView>("lv_prizes");
    ASSERT_EQ(prizes.rowCount(), 2 * static_cast<int>(won.size()));
    const auto expectNoneCut = [&](const char* where) {
        const Rect shelf = prizes.worldBounds();
        for (const Widget* row : prizes.rows()) {
            const Rect slot = row->worldBounds();
            if (!slot.overlaps(shelf)) continue;
            EXPECT_TRUE(slot.left() >= shelf.left() - 0.5f && slot.right() <= shelf.right() + 0.5f)
                << where << ": " << slot.left() << " to " << slot.right() << " in " << shelf.left() << " to "
                << shelf.right();
        }
    };
    expectNoneCut("after doubling");
    EXPECT_TRUE(prizes.row(19)->worldBounds().overlaps(prizes.worldBounds()));  // the newest came into view
    EXPECT_TRUE(canTap("btn_return"));
    const auto toasts = takeToasts();
    EXPECT_LE(std::ranges::count(toasts, text("S_ALERT_1")), 1);
    play(6);  // the toast stands over the middle of any dialog until it fades
    saveScreen("battle_spoils_many");

    prizes.scrollToStart(0.3f);
    play(0.5f);
    expectNoneCut("back at the start");
}

}  // namespace
