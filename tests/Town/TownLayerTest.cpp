// The town layer's modes, and what turns up in the own town.
#include "Dialogs/Framework/DialogTools.h"
#include "Town/Animal.h"
#include "Town/MailTips.h"
#include "server/rules/Progress.h"
#include "tests/Town/TownTest.h"

using namespace engine;
using server::Param;
using testing::Contains;

namespace {

using TownLayerTest = TownTest;

TEST_F(TownLayerTest, AProwlerTurnsUpAndIsTappedAwayForGold) {
    openTown();
    EXPECT_TRUE(town().m_attackMons.empty());
    // Time is skipped first, and the frames are then played until the town itself has put up a
    // prowler, so the test doesn't depend on the exact frame in which it comes.
    skip(125);
    ASSERT_TRUE(playUntil([&] { return town().m_attackMons.size() == 1; }));
    step();
    // Held by a RefPtr, because the kill takes the animal out of m_attackMons while the loop below
    // still asks it isDead().
    const RefPtr<Animal> zombie = town().m_attackMons[0];
    const int gold = data().getGold();
    lookAt(*zombie);
    // The loop stops at the kill and gives up after ten taps, in which case the checks below fail
    // instead of the test hanging. Each tap lands 20 points above the animal's own position, on
    // its body.
    for (int taps = 0; taps < 10 && !zombie->isDead(); ++taps) tapAt(screenPointOf(*zombie) + Vec2(0, 20));
    settle();
    EXPECT_TRUE(town().m_attackMons.empty());
    EXPECT_THAT(shownTexts(), Contains("+12"));
    EXPECT_EQ(data().getGold(), gold + 12);
    EXPECT_EQ(progressOf(player(), server::Deed::ProwlersKilled), 1);
    EXPECT_THAT(sounds, Contains("ogg/6.ogg"));
}

// A kill counts for the fence task in the kill's own answer, and the open task shows it as it comes.
TEST_F(TownLayerTest, AKilledProwlerCountsForTheFenceTaskAtOnce) {
    openTown([](server::Player& player) { player.level = 3; });
    // The server sets the task, so the client learns of it as it would in play. Row 5 is the fence
    // task, which the test of the whole task below asserts with isProwlerTask().
    serverDoes([](server::Request& request) { setParam(request, Param::Task, 5); });
    skip(125);
    ASSERT_TRUE(playUntil([&] { return town().m_attackMons.size() == 1; }));
    step();
    const RefPtr<Animal> zombie = town().m_attackMons[0];
    lookAt(*zombie);
    for (int taps = 0; taps < 10 && !zombie->isDead(); ++taps) tapAt(screenPointOf(*zombie) + Vec2(0, 20));
    settle();
    // No time is skipped between the kill and this check, so the count can't have come from a
    // later ping.
    EXPECT_EQ(data().m_taskDone, 1);

    tap("p_task");
    // The count is raised to 2 while the task's dialog is already open, so the text has to change
    // in place, from one of three to two of three.
    serverDoes([](server::Request& request) { setParam(request, Param::TaskDone, 2); });
    settle();
    EXPECT_EQ(textOf("p_bg1/txt_progress"), LStrings::format("S_TASK_PROGRESS", counterText(2, 3)));
}

// The zombies of "Hold the Fence" stand away from where the view starts: the task takes the player to them, and says so
// when none is there yet.
TEST_F(TownLayerTest, TheFenceTaskTakesThePlayerToTheZombiesAndCanBeDone) {
    openTown([](server::Player& player) { player.level = 3; });
    const _taskInfo& task = *tables().getTaskInfo(5);
    ASSERT_TRUE(task.isProwlerTask());
    serverDoes([](server::Request& request) { setParam(request, Param::Task, 5); });
    // The dialog's closing button doubles as the way to the zombies while the task is undone. The
    // play after it gives the view time to travel.
    const auto showMe = [&] {
        tap("p_task");
        EXPECT_EQ(textOf("btn_close"), text("S_TASK_SHOW_PROWLERS"));
        press("btn_close");
        play(1.5f);
    };
    // Called before any time is skipped, while there is no prowler to go to, so the toast must
    // come instead.
    showMe();
    EXPECT_THAT(takeToasts(), Contains(text("S_TASK_PROWLERS_NONE")));

    for (int killed = 0; killed < task.needCount[0]; ++killed) {
        skip(125);
        ASSERT_TRUE(playUntil([&] { return !town().m_attackMons.empty(); }));
        showMe();
        const RefPtr<Animal> zombie = town().m_attackMons[0];
        // Nothing calls lookAt in this test. If the button hadn't moved the view, the taps below
        // would miss, so this stops the test first.
        ASSERT_TRUE(stage().visibleRect().contains(screenPointOf(*zombie))) << "the view went to it";
        for (int taps = 0; taps < 10 && !zombie->isDead(); ++taps) tapAt(screenPointOf(*zombie) + Vec2(0, 20));
        settle();
        ASSERT_TRUE(zombie->isDead());
    }
    skip(6);  // the next ping tells how far the task is
    tap("p_task");
    // With the task done, the same button no longer offers the zombies but puts the reward off,
    // and btn_yes takes it.
    EXPECT_EQ(textOf("btn_close"), text("S_TASK_LATER"));
    press("btn_yes");
    EXPECT_THAT(takeToasts(), Contains(text("S_TASK_OK")));
}

TEST_F(TownLayerTest, BoxesWaitAtTheLoadOrFlyInAndHoldDiamonds) {
    openTown([](server::Player& player) { player.params[static_cast<int>(Param::Boxes)] = 1; });
    ASSERT_EQ(town().m_boxes.size(), 1u);
    skip(425);
    ASSERT_TRUE(playUntil([&] { return town().m_boxes.size() == 2; }));
    play(2);
    // Index 0 is the chest that was there at the load. The one that flew in comes after it.
    const RefPtr<Node> box = town().m_boxes[1];
    // The amount in a chest isn't fixed here, so the expected texts are worked out from the
    // difference: a rise from 50 to 53 must show "+3".
    const int diamonds = data().getGameGold();
    lookAt(*box);
    // Drops the toasts shown so far, because ElementsAre below accepts the reward's toast and no
    // other.
    takeToasts();
    tapAt(screenPointOf(*box) + Vec2(0, 10));
    settle();
    EXPECT_THAT(shownTexts(), Contains(format("+%d", data().getGameGold() - diamonds)));
    EXPECT_THAT(takeToasts(), testing::ElementsAre(LStrings::format(
                                  "S_REWARD_GOT", rewardText(ResKind::Diamonds, data().getGameGold() - diamonds))));
    EXPECT_EQ(box->parent(), nullptr);
    EXPECT_EQ(town().m_boxes.size(), 1u);
    // One at the load, one flown in and one opened leave one in the server's count too.
    EXPECT_EQ(paramOf(player(), Param::Boxes), 1);
}

TEST_F(TownLayerTest, ChestsThatWereSeenAreThereAfterTheServerRestarts) {
    openTown();
    // Time for two chests, at 425 for each. One is opened and the other must outlast the restart.
    skip(2 * 425);
    ASSERT_TRUE(playUntil([&] { return town().m_boxes.size() == 2; }));
    play(2);
    const RefPtr<Node> box = town().m_boxes[0];
    lookAt(*box);
    tapAt(screenPointOf(*box) + Vec2(0, 10));
    settle();
    ASSERT_EQ(town().m_boxes.size(), 1u);

    endSession();
    server.restart();
    reenterTown();
    play(2);
    EXPECT_EQ(town().m_boxes.size(), 1u);
    EXPECT_EQ(paramOf(player(), Param::Boxes), 1);
}

TEST_F(TownLayerTest, TheMailTipNamesTheNewestSenderAndTheMerchantAnswers) {
    openTown();
    data().onFriendMail({.mailId = 1, .fromName = "Rosa"});
    // The newer name holds a format specifier, which must come out as plain text and not be filled
    // in.
    data().onFriendMail({.mailId = 2, .fromName = "100%s"});
    EXPECT_EQ(textOf("text_mailtips_title"), "A gift from 100%s");
    hx::raise(nullptr, EVT_MOVE_VIEW_TO, 2450, 780);
    play(0.6f);

    // The link is held while the tap is counted: opening the envelope must send exactly one frame.
    // The mails are then cleared by hand, to see the tip go.
    holdLink(true);
    const auto sent = link().framesSent();
    tapAt(centerOf("envelope"));
    EXPECT_EQ(link().framesSent(), sent + 1);
    data().m_mails.clear();
    town().refreshMail();
    EXPECT_FALSE(isShown("envelope"));

    EventLog taps{EVT_MERCHANT_TAP};
    tapAt(town().toWorld(town().m_merchant->position() + Vec2(0, 20)));
    EXPECT_EQ(taps.events.size(), 1u);
}

TEST_F(TownLayerTest, AVisitWaitsForItsTownAndShowsNothingOfTheOwnOne) {
    openTown();
    // The visited town gives this same id to a crop plot, so that any mix-up between the two towns
    // would show.
    const int houseUid = static_cast<int>(building(BuildingType::House).m_id);
    auto* visit = GameLayer::create(GameLayer::MODE_VISIT);
    scene().addChild(visit);
    play(0.1f);
    EXPECT_FALSE(visit->isLoadFinashed());

    data().m_visitTown.m_mapId = 1;
    data().m_visitTown.m_buildings = {
        {houseUid, BuildingType::CropPlot, 1, 10, 10}, {900, 777, 1, 20, 20}, {901, BuildingType::House, 1, 12, 12}};
    data().m_visitTown.m_roles = {{1, 20, 1}, {2, 777, 1}};
    // Set last, once the buildings and walkers are filled in, because the layer builds itself from
    // them in the step after it.
    data().m_visitLoaded = true;
    step();
    ASSERT_EQ(visit->m_buildings.size(), 1u) << "not the one without a row, nor the one whose cells are taken";
    EXPECT_EQ(visit->m_roles.size(), 1u);
    EXPECT_EQ(visit->m_merchant, nullptr);

    // The player's own building with that id starts an upgrade. The visited plot must keep its
    // state and show no hint.
    data().m_station.getBuildData(houseUid)->setState(BUILD_STATE_UPGRADING, 0, -1, -1, -1, -1);
    const BuildingBase* plot = visit->getBuilding(houseUid);
    EXPECT_EQ(plot->getState(), BUILD_STATE_NORMAL);
    EXPECT_TRUE(plot->m_messages.empty());
}

TEST_F(TownLayerTest, WithoutAMapItIsEmptyAndHarmless) {
    // No map has this id, so the layer has nothing to build. It must still count as loaded, log
    // the lack just once and take every kind of input and a resize without effect.
    data().m_station.m_mapId = 77;
    auto* layer = GameLayer::create(GameLayer::MODE_HOME);
    layer->m_started = true;
    scene().addChild(layer);
    step();
    EXPECT_TRUE(layer->isLoadFinashed());
    tapAt({300, 300});
    drag({300, 300}, {500, 300}, 1.5f);
    input().pinch({300, 300}, 0.5f);
    input().wheel({300, 300}, -1);
    resizeWindow(800, 600);
    EXPECT_EQ(logged("mapinfo == NULL").size(), 1u);
    EXPECT_TRUE(layer->children().empty());
}

}  // namespace
