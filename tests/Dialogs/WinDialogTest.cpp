#include "Dialogs/Battle/WinDialog.h"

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

}  // namespace
