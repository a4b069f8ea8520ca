/*
 * Each test writes the client's battle data by hand, shows the shared win dialog on it and reads
 * the widgets back by path. The dialog is one instance for every showing, so the first two tests
 * show it twice and check what the second showing makes of changed data. The last test also gives
 * the server the same winnings, because the doubling after the advertisement is settled there and
 * not in the dialog. Between an action and the reading of its result, settle(), play() or
 * finishAd() has to move the scene on.
 */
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
    // After the outcome come gold, wood, stone and steel, then happiness and heart. An amount of
    // zero gets no row: only 120 and 40 are listed, which makes two rows with the 40 at #1.
    data().m_battleResult = {BATTLE_WON, 120, 0, 40, 0, 0, -5};
    data().m_dropItems[SCRAP] = {SCRAP, 2};
    data().m_battleType = BATTLE_TYPE_RAID;
    WinDialog::showShared(&scene(), true, 0);
    settle();
    EXPECT_EQ(rowsOf("lv_reward"), 2);
    EXPECT_EQ(textOf("lv_reward/#1/txt_count"), "40");
    // The 2 scrap are in m_dropItems all the same; the battle type alone keeps them out of
    // lv_prizes here.
    EXPECT_EQ(rowsOf("lv_prizes"), 0);
    EXPECT_FALSE(isShown("btn_showad"));
    EXPECT_EQ(textOf("text_happiness"), "0");
    EXPECT_EQ(textOf("text_heart"), "-5");
    tap("btn_return");
    // The count is read before settle(), so the callback must have run by the end of the tap, and
    // only once.
    EXPECT_EQ(closings, 1);
    settle();

    // Result and drops stay as they were, so whatever differs in the second showing comes from the
    // type. The prizes are now the scrap, the 120 and the 40, in that order, and the raid's two
    // rows must be gone from lv_reward.
    data().m_battleType = BATTLE_TYPE_DUNGEON;
    WinDialog::showShared(&scene(), true, 0);
    settle();
    EXPECT_EQ(rowsOf("lv_prizes"), 3);
    data().onWinRewardItem(SCRAP, 7);  // a later reward of a kind that has its slot adds to it
    EXPECT_EQ(rowsOf("lv_reward"), 0);
    EXPECT_EQ(rowsOf("lv_prizes"), 3);
    // 2 from the drop and 7 from the later reward share the slot, so the row count stays at 3.
    EXPECT_EQ(textOf("lv_prizes/#0/count"), "9");
    EXPECT_EQ(textOf("lv_prizes/#2/count"), "40");
    EXPECT_TRUE(isShown("btn_showad"));
}

TEST_F(WinDialogTest, TheFallenAreWoundedUnlessTheServerTookThem) {
    constexpr int SOLDIER = 1;
    data().m_battleType = BATTLE_TYPE_RAID;
    // Neither entry sets lost, and that flag is what decides between wounded and killed, both in
    // the note and in each row.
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

    // Whoever is gone stands first, ahead of the wounded, however many they are.
    for (const int id : {12, 15, 18, 21, 24, 27}) data().m_deadRoles[id] = {id, SOLDIER, 1, "Cal"};
    // The two fallen of the first showing are still in the data, which makes eight rows with these
    // six. The lost one has the highest id, so it can only reach row #0 by being sorted ahead of
    // the wounded.
    data().m_deadRoles[27].lost = true;
    data().m_deadRoles[27].name = "Zed";
    WinDialog::showShared(&scene(), false, 0);
    settle();
    EXPECT_EQ(textOf("text_fallen_note"), text("S_WIN_FALLEN_KILLED"));
    EXPECT_EQ(widget<ListView>("lv_death")->rowCount(), 8);
    EXPECT_FALSE(isShown("lv_death/#0/txt_wounded"));
    EXPECT_TRUE(isShown("lv_death/#0/txt_lost"));
    EXPECT_EQ(textOf("lv_death/#0/name"), "Zed");
    EXPECT_TRUE(widget<Image>("lv_death/#0/img")->isGrey());
    for (int row = 1; row < 8; ++row) {
        const std::string cell = "lv_death/#" + std::to_string(row);
        EXPECT_TRUE(isShown(cell + "/txt_wounded"));
        EXPECT_FALSE(widget<Image>(cell + "/img")->isGrey());
    }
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
    // The server doubles what its session remembers, so it needs the same amounts that the client
    // is given below.
    serverDoes([&](server::Request& request) { request.session().prizeToDouble = won; });
    data().m_battleType = BATTLE_TYPE_TOWN;
    data().m_battleResult = {BATTLE_WON, 900, 700, 500, 300, 5, 2};
    data().m_dropItems.clear();
    for (const auto& [id, count] : won) {
        // Ids up to Steel are resources and travel in m_battleResult; only the ids above it are
        // dropped items.
        if (id > ResKind::Steel) data().m_dropItems[id] = {id, count};
    }
    WinDialog::showShared(hud(), true, 0);
    settle();
    tap("btn_showad");
    finishAd();
    play(1);

    auto& prizes = *widget<ListView>("lv_prizes");
    ASSERT_EQ(prizes.rowCount(), static_cast<int>(won.size())) << "one slot for each kind";
    for (Widget* slot : prizes.rows()) {
        // A full store takes less than the whole second share of a resource.
        const int count = std::stoi(textOf({slot, "count"})), first = won.at(slot->tag());
        // Items have no store limit here, so 2 scrap must read exactly 4. For 900 gold anything
        // from 901 to 1800 passes the check below.
        if (slot->tag() > ResKind::Steel) {
            EXPECT_EQ(count, 2 * first) << slot->tag();
        }
        EXPECT_TRUE(count > first && count <= 2 * first) << slot->tag() << ": " << count;
    }
    const auto expectNoneCut = [&](const char* where) {
        const Rect shelf = prizes.worldBounds();
        for (const Widget* row : prizes.rows()) {
            const Rect slot = row->worldBounds();
            // A slot scrolled wholly out of the shelf is no concern; one that shows at all must
            // lie inside from left to right, give or take half a unit for rounding.
            if (!slot.overlaps(shelf)) continue;
            EXPECT_TRUE(slot.left() >= shelf.left() - 0.5f && slot.right() <= shelf.right() + 0.5f)
                << where << ": " << slot.left() << " to " << slot.right() << " in " << shelf.left() << " to "
                << shelf.right();
        }
    };
    expectNoneCut("after doubling");
    EXPECT_EQ(prizes.offset(), 0) << "it stays at its start";
    EXPECT_TRUE(canTap("btn_return"));
    const auto toasts = takeToasts();
    EXPECT_LE(std::ranges::count(toasts, text("S_ALERT_1")), 1);
    saveScreen("battle_spoils_doubled");

    input().wheel(prizes.worldBounds().center(), -3);
    play(0.5f);
    const float wheeled = prizes.offset();
    EXPECT_NE(wheeled, 0) << "the wheel scrolls the row";
    dragBy(&prizes, {300, 0});
    play(0.5f);
    // The drag is measured against the wheeled offset and not against 0, since it may bring the
    // row back to its start.
    EXPECT_NE(prizes.offset(), wheeled) << "so does a drag";
    expectNoneCut("after scrolling");
}

}  // namespace
