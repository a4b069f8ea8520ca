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

TEST_F(WinDialogTest, TheFallenAreWoundedUnlessTheServerTookThem) {
    constexpr int SOLDIER = 1;
    data().m_battleType = BATTLE_TYPE_RAID;
    data().m_deadRoles = {{4, {4, SOLDIER, 1, "Ada"}}, {9, {9, SOLDIER, 1, "Ben"}}};
    WinDialog::showShared(&scene(), false, 0);
    settle();
    EXPECT_EQ(textOf("text_fallen_note"), text("S_WIN_FALLEN_WOUNDED"));
    for (const char* row : {"lv_death/#0", "lv_death/#1"}) {
        EXPECT_TRUE(isShown(std::string(row) + "/txt_wounded"));
        EXPECT_FALSE(isShown(std::string(row) + "/txt_lost"));
    }
    tap("btn_return");
    settle();

    data().m_deadRoles[9].lost = true;
    WinDialog::showShared(&scene(), false, 0);
    settle();
    EXPECT_EQ(textOf("text_fallen_note"), text("S_WIN_FALLEN_KILLED"));
    EXPECT_TRUE(isShown("lv_death/#0/txt_wounded"));
    EXPECT_FALSE(isShown("lv_death/#1/txt_wounded"));
    EXPECT_TRUE(isShown("lv_death/#1/txt_lost"));
    EXPECT_EQ(textOf("lv_death/#1/name"), "Ben");
    EXPECT_TRUE(widget<Image>("lv_death/#1/img")->isGrey());
    EXPECT_FALSE(widget<Image>("lv_death/#0/img")->isGrey());
}

}  // namespace
