// Visits, raids, dungeons and the ranking, from the town's buttons and back home.

#include "Dialogs/Battle/DialogFuben.h"
#include "Dialogs/Battle/DialogPVP.h"
#include "Dialogs/Battle/FightQuestion.h"
#include "Dialogs/Battle/WinDialog.h"
#include "Dialogs/Framework/DialogTools.h"
#include "Dialogs/Framework/MessageDialog.h"
#include "Dialogs/Social/OpenMailDialog.h"
#include "Town/Animal.h"
#include "Town/Effects.h"
#include "server/rules/Balance.h"
#include "server/rules/Battle.h"
#include "server/rules/Goods.h"
#include "server/rules/Raids.h"
#include "tests/Dialogs/PeopleTest.h"
#include "tests/Scenes/EntryTest.h"
#include "tests/server_support/Neighbours.h"

using namespace engine;
using namespace testing;
using server::Player;
using test::LARGEST_NEIGHBOUR;
using test::SMALLEST_NEIGHBOUR;

namespace {

constexpr int MEDKIT = 4101, FLAG = 4102, FIREBOMB = 4201, FLARE = 4202;
constexpr int MIDDLING_NEIGHBOUR = SMALLEST_NEIGHBOUR + 6;  // of level 10

// The tests act through the client's widgets and look at both sides: data() and the texts on
// screen are the client's, while player() and server->player() give the server's state. A change
// made with server->edit is one the client has not asked for, which is how several tests bring
// about a refusal.
class RaidsTest : public PeopleTest {
protected:
    /// At level 12, with room in the storehouse, two heroes and battle items.
    void enterWithSquad(const Prepare& prepare = {}) {
        // The caller's change runs last, so it overrides these figures: a test that sets 599 gold
        // starts with 599 and not with 1000. The items are assigned as a whole, which drops
        // whatever the account held before.
        enter([&](Player& player) {
            player.level = 12;
            player.gold = player.wood = player.stone = player.steel = 1000;
            player.heart = 500;
            have(player, MARA, 3, "Mara");
            have(player, GUS, 3, "Gus");
            player.items = {{MEDKIT, 1}, {FLAG, 3}, {FIREBOMB, 2}};
            if (prepare) prepare(player);
        });
    }
    // Goes past the buttons, straight to the request. A failed ASSERT leaves just this helper and
    // not the test that called it, so the checks after the call still run and may fail in its
    // wake.
    void visit(int host) {
        data().visitTown(host, VISIT_MODE_NORMAL);
        settle();
        ASSERT_EQ(mode(), MAIN_MODE_VISIT);
    }
    int mode() { return mainScene().m_mode; }
    GameLayer& layer() { return *mainScene().m_gameLayer; }
    // In these paths @ picks a row by its tag, which in the ranking is the player's id, and #
    // picks it by its place, counted from 0.
    static std::string visitButton(int playerId) { return format("sv_ranking/@%d", playerId); }

    // WinDialog comes up after a defeat as well, so its presence says nothing of the outcome. That
    // is read from the battle result, which must equal 1 for a victory and 0 for a defeat, as the
    // bool is compared as a number.
    void awaitResult(bool won) {
        ASSERT_TRUE(playUntil([] { return topDialog<WinDialog>(); }, 180));
        EXPECT_EQ(data().m_battleResult[BATTLE_RESULT_OUTCOME], won);
    }
    // Besides the mode this checks that no scene is left stacked under or over the town, that the
    // layer holds as many buildings as the server has for the player, and that client and server
    // agree after whatever was done away from home.
    void goHomeBy(const char* button) {
        press(button);
        EXPECT_EQ(mode(), MAIN_MODE_HOME);
        EXPECT_EQ(stage().sceneCount(), 1);
        EXPECT_EQ(layer().m_buildings.size(), player().buildings.size());
        expectModelMatchesServer();
    }
    /// What scrolls across the top of the town just now.
    std::string ticker() { return isShown("p_alert") ? textOf(widget("p_alert")->children().front().get()) : ""; }
    // Counts the direct children of the HUD alone. Effects placed in the town, such as the rally
    // flag's circles, hang on the build node and leave this at 0.
    long effectsOnHud() {
        return std::ranges::count_if(hud()->children(),
                                     [](Node* child) { return dynamic_cast<SimpleAnim*>(child) != nullptr; });
    }
};

// One line says what came in and what the full Storehouse had no room for, and nothing else is said of it.
TEST_F(RaidsTest, AHarvestIntoFullStoresSaysWhatCameInAndWhatDidNot) {
    // The 50,000 replace the 1000 of enterWithSquad and leave no room for more wood or stone,
    // while gold still has room. One harvest thus yields both something that came in and something
    // that did not.
    enterWithSquad([](Player& player) { player.wood = player.stone = 50'000; });
    const Player host = server->player(MIDDLING_NEIGHBOUR);
    const int woodBefore = data().getWood(), goldBefore = data().getGold();
    press("btn_top100");
    press(visitButton(host.id));
    press("btn_harvest");
    // Gives a second message the time to appear, for the next check wants exactly one.
    skip(5);

    const std::vector<std::string> toasts = takeToasts();
    ASSERT_EQ(toasts.size(), 1u) << testing::PrintToString(toasts);
    EXPECT_THAT(toasts[0], testing::HasSubstr(rewardText(ResKind::Gold, data().getGold() - goldBefore)));
    // The bars take the places of the two lists, and the text before the first bar is the fixed
    // opening of the message. For a text of the form "In: |. Out: |" that would be "In: ", so the
    // opening can be checked without knowing the lists.
    const std::string report = LStrings::format("S_HARVEST_REPORT_LEFT_OUT", "|", "|");
    EXPECT_THAT(toasts[0], testing::StartsWith(report.substr(0, report.find('|'))));
    for (const int full : {ResKind::Wood, ResKind::Stone}) {
        // The name is followed by " x" and no number, since the amount that found no room is not
        // reckoned here.
        EXPECT_THAT(toasts[0], testing::HasSubstr(rewardName(full) + " x")) << "what did not fit is named";
    }
    EXPECT_EQ(data().getWood(), woodBefore);
    EXPECT_TRUE(data().takeLeftOut().empty()) << "told once, by the visit";
}

// The ranking's visit offers no raid, so the raid starts from the list that the harvest puts the host on.
TEST_F(RaidsTest, ATownFromTheRankingIsHarvestedAndRaided) {
    enterWithSquad();
    // A copy, taken before anything is gathered. The later comparisons need it to keep the old
    // amounts while the host on the server grows poorer.
    const Player host = server->player(MIDDLING_NEIGHBOUR);
    press("btn_top100");
    press(visitButton(host.id));
    ASSERT_EQ(mode(), MAIN_MODE_VISIT);
    EXPECT_EQ(textOf("text_name"), host.name);
    EXPECT_EQ(textOf("text_res_stone"), std::to_string(host.stone));
    EXPECT_EQ(layer().m_buildings.size(), host.buildings.size());
    EXPECT_EQ(layer().m_roles.size(), host.roles.size());
    EXPECT_FALSE(isShown("btn_attack"));
    EXPECT_TRUE(isShown("text_noraid")) << "which says why";

    // Both are read before the press, for the gains that rise from the button are worked out from
    // them: 1000 gold that become 1040 must show as "+40".
    const int goldBefore = data().getGold(), heartsBefore = data().m_stdData.m_heart;
    press("btn_harvest");
    const std::string report = LStrings::format("S_HARVEST_REPORT", "|");
    EXPECT_THAT(takeToasts(), testing::ElementsAre(testing::StartsWith(report.substr(0, report.find('|')))));
    EXPECT_GT(data().getGold(), 1000);
    // The counters are the host's, so the share rises from the button, kind after kind.
    for (const int gain : {data().getGold() - goldBefore, data().m_stdData.m_heart - heartsBefore}) {
        // The two gains are reckoned together, before the loop starts to wait, and each text is
        // then awaited in turn. Both need not be on screen at the same moment.
        const std::string shown = "+" + std::to_string(gain);
        EXPECT_TRUE(playUntil([&] { return std::ranges::count(shownTexts(), shown) > 0; }, 3)) << shown;
    }
    EXPECT_FALSE(isShown("btn_harvest"));
    // What the guest gathered was the host's, and the host's counters say so.
    const auto countersShowHost = [&] {
        // Asks the server anew at each call, so it serves after the harvest and again after the
        // raid. It hands back what it read, so that the caller can compare the same state with an
        // earlier one.
        const Player now = server->player(host.id);
        EXPECT_EQ(textOf("text_res_gold"), std::to_string(now.gold));
        EXPECT_EQ(textOf("text_res_wood"), std::to_string(now.wood));
        EXPECT_EQ(textOf("text_res_steel"), std::to_string(now.steel));
        return now;
    };
    EXPECT_LT(countersShowHost().gold, host.gold);
    goHomeBy("btn_back");

    // The host comes onto the raid list when its answer to the harvest falls due, so that time has
    // to pass before row #0 can be pressed.
    skip(server::REPRISAL_DELAY);
    press("btn_pvp");
    press("ListView_0/#0/btn_visit");
    EXPECT_EQ(textOf("text_name"), host.name);
    EXPECT_FALSE(isShown("btn_harvest"));
    EXPECT_FALSE(isShown("text_noraid"));
    // The price is taken off by hand before the attack, as it is paid when the fight starts. With
    // 1200 gold, a price of 500 and loot of 80, this is 700 and the player must end with 780.
    const int goldAfterPrice = data().getGold() - std::stoi(textOf("txt_price"));
    // Taken from the visit's counter and not from the copy above, because the harvest has already
    // lowered the host's gold and time has passed since.
    const int goldBeforeRaid = std::stoi(textOf("text_res_gold"));
    // The first press opens the question about the fight and the second accepts it. All fights
    // begun from buttons in these tests need the pair.
    press("btn_attack"), press("btn_fight");
    ASSERT_EQ(mode(), MAIN_MODE_PVP);
    awaitResult(true);
    EXPECT_GT(data().m_battleResult[BATTLE_RESULT_GOLD], 0);
    EXPECT_EQ(data().getGold(), goldAfterPrice + data().m_battleResult[BATTLE_RESULT_GOLD]);
    goHomeBy("btn_return");

    // A second visit brings the host's counters up to date. Its gold must have fallen by just what
    // the battle result credits to the raider, so that loot is moved and not made.
    visit(host.id);
    EXPECT_EQ(countersShowHost().gold, goldBeforeRaid - data().m_battleResult[BATTLE_RESULT_GOLD])
        << "the raid's loot is gone from them";
    EXPECT_FALSE(canTap("btn_attack")) << "its gates are shut, which the visit tells before any press";
    // The text pins the time too: another length of the bar, or more time played between the raid
    // and this visit, would move it off 29m.
    EXPECT_THAT(textOf("text_noraid"), HasSubstr("stay barred for 29m"));
    goHomeBy("btn_back");
}

TEST_F(RaidsTest, DiamondsMakeUpARaidsPriceAndARetreatLeadsHome) {
    // The gold falls short of the price and the single diamond has to cover the rest. The
    // confirmation therefore asks for 1, and afterwards nothing of either is left.
    enterWithSquad([](Player& player) { player.gold = 599, player.diamonds = 1; });
    visit(LARGEST_NEIGHBOUR);
    press("btn_attack"), press("btn_fight");
    EXPECT_EQ(textOf("btn_ok"), "1");
    press("btn_ok");
    ASSERT_EQ(mode(), MAIN_MODE_PVP);
    EXPECT_EQ(data().getGold() + data().getGameGold(), 0);
    // The first press asks to retreat and the second confirms it. A retreat counts as a defeat,
    // which awaitResult(false) checks.
    press("btn_cancel");
    press("btn_ok");
    awaitResult(false);
    goHomeBy("btn_return");
}

// Under the clouds that take the player home, the raid plays on while the home town loads, and the defenders' gunners
// go on firing at the squad that walks off. Their bombs must go with the raid, and not land at home holding units of a
// town that is gone.
TEST_F(RaidsTest, BombsInFlightAsTheSquadRetreatsGoWithTheRaid) {
    constexpr int GUNNER = 3;
    // Gunners on both sides, at a level where they last, keep bombs in the air until the moment of
    // the retreat.
    enterWithSquad([&](Player& player) {
        for (int i = 0; i < 4; ++i) have(player, GUNNER, 10);
    });
    // This must come before the visit, which brings the host's people to the client. The old
    // defenders are cleared first, so that all six who stand there throw bombs.
    server->edit(MIDDLING_NEIGHBOUR, [&](Player& host) {
        host.roles.clear();
        for (int i = 0; i < 6; ++i) have(host, GUNNER, 10);
    });
    visit(MIDDLING_NEIGHBOUR);
    press("btn_attack"), press("btn_fight");
    ASSERT_EQ(mode(), MAIN_MODE_PVP);
    // The retreat has to wait until something is in flight, or there would be nothing for the test
    // to catch.
    ASSERT_TRUE(playUntil([] { return effectManager::getInstance()->count() > 0; }, 30));
    press("btn_cancel");
    press("btn_ok");
    awaitResult(false);

    // Counts the bombs directly on a town's build node. A null town counts as 0, which lets the
    // loop below ask about the home town before it has loaded.
    const auto bombsOn = [](const Node* town) {
        return town ? std::ranges::count_if(town->children(), [](Node* child) { return dynamic_cast<Bomb*>(child); }) : 0;
    };
    // A plain pointer that keeps nothing alive. It is used only while the clouds are the running
    // scene, during which the raid still plays.
    const Node* raid = layer().getBuildNode();
    // A tap and not goHomeBy, whose press is done only when the player stands at home. Here the
    // frames under the clouds are the ones to be watched.
    tap("btn_return");
    auto* clouds = dynamic_cast<Transition*>(stage().runningScene());
    ASSERT_TRUE(clouds);
    // Holds a reference to the incoming scene, so that homeTown can look into it throughout the
    // change of scenes.
    const RefPtr<Scene> home = clouds->incoming();
    const auto homeTown = [&]() -> const Node* {
        // Answers null until the layer exists and has finished loading, so that a half-built town
        // is not taken for the home town.
        const GameLayer* town = static_cast<MainScene&>(*home).m_gameLayer;
        return town && town->isLoadFinashed() ? town->getBuildNode() : nullptr;
    };
    long firedAfterHomeLoaded = 0, landedAtHome = 0;
    // One frame at a time, a rise in the bombs of both towns together counts as shots. From 2 to 3
    // adds one; from 3 to 1 adds nothing and makes 1 the new base. A shot in the same frame as a
    // landing is hidden, so the sum is a lower bound, which is enough for a check against 0.
    for (long before = 0; stage().runningScene() == clouds; step()) {
        const long now = bombsOn(raid) + bombsOn(homeTown());
        if (homeTown() && now > before) firedAfterHomeLoaded += now - before;
        before = now;
        landedAtHome = std::max(landedAtHome, bombsOn(homeTown()));
    }
    // Guards the next check: with no shot after the home town had loaded, a count of 0 bombs there
    // would prove nothing.
    EXPECT_GT(firedAfterHomeLoaded, 0) << "no bomb was in flight as the raid ended";
    EXPECT_EQ(landedAtHome, 0);
    play(2);  // what had landed would explode now
    EXPECT_EQ(effectManager::getInstance()->count(), 0u);
    EXPECT_EQ(mode(), MAIN_MODE_HOME);
}

TEST_F(RaidsTest, AMuchSmallerTownCostsDiamondsAndAnEmptyOneFallsAtOnce) {
    // With no defenders the raid is won at once, so the test is about the price alone.
    const auto other = addOtherPlayer([](Player& player) { player.roles.clear(); });
    enterWithSquad([](Player& player) { player.diamonds = 4; });
    visit(other->id());
    EXPECT_EQ(widget<Image>("img_priceicon")->frameName(), "ui_i_5.png");
    press("btn_attack"), press("btn_fight");
    // Four diamonds do not pay for the raid and the player stays on the visit. One more makes
    // five, the raid starts, and the last check finds 0 left, so the price is exactly 5.
    EXPECT_EQ(mode(), MAIN_MODE_VISIT);
    serverDoes([](server::Request& request) { give(request, {ResKind::Diamonds, 1}); });
    press("btn_attack"), press("btn_fight");
    awaitResult(true);
    goHomeBy("btn_return");
    EXPECT_EQ(data().getGameGold(), 0);
}

TEST_F(RaidsTest, AGuestHealsTheWoundedAndIsToldOfARefusedHarvest) {
    // Wren comes with 1 hp, so that there is someone to treat while away from home.
    enterWithSquad([&](Player& player) { have(player, WREN, 5).hp = 1; });
    visit(MIDDLING_NEIGHBOUR);
    // Marks the town as harvested behind the client's back while the visit is open. The button is
    // still offered, and the press reaches the server and is refused there.
    server->edit(account.playerId, [&](Player& player) { player.raids.harvested[MIDDLING_NEIGHBOUR] = server.now(); });
    takeToasts();
    press("btn_harvest");
    EXPECT_THAT(takeToasts(), ElementsAre(LStrings::format("S_VISITTOWN_HARVEST", 2)));
    // A refusal leaves the button in place, whereas a harvest that succeeds takes it away.
    EXPECT_TRUE(canTap("btn_harvest"));

    press("btn_treatment");
    press("btn_treatmentall_now");
    play(1);
    EXPECT_FALSE(isShown("btn_treatment"));
    goHomeBy("btn_back");
}

TEST_F(RaidsTest, TheRaidListFillsByFivesAndARefusedVisitIsToldAtHome) {
    enterWithSquad([&](Player& player) {
        // Twelve records, pushed from id 12 down to 1. The number is no multiple of five, so the
        // last batch is a short one.
        for (int id = 12; id > 0; --id) player.raids.suffered.push_back({id, server.now(), MIDDLING_NEIGHBOUR});
    });
    press("btn_pvp");
    press("button_close");
    // The dialog that the button opened has filled by the time press is done. A second one is put
    // up by hand, so that its rows can be counted frame by frame: 5, then 10, then the remaining
    // 2.
    auto* list = showNew<DialogPVP>(hud())->ui().get<ListView>("ListView_0");
    for (const int rows : {5, 10, 12}) {
        step();
        EXPECT_EQ(list->rowCount(), rows);
    }

    // The button's tag is the id of the town to visit, so changing it sends the request to a
    // player that does not exist.
    widget("ListView_0/#0/btn_visit")->setTag(7);  // a town that is not there
    takeToasts();
    press("ListView_0/#0/btn_visit");
    EXPECT_TOAST("S_VISITTOWN_FAIL_2");

    // While the link is held no answer comes, so the second tap falls into the wait for the first.
    // Two visits carried out would show as doubled buildings, which is why their number is
    // compared with the server's.
    holdLink(true);
    tap("ListView_0/#1/btn_visit");
    tap("ListView_0/#1/btn_visit");
    holdLink(false);
    settle();
    ASSERT_EQ(mode(), MAIN_MODE_VISIT);
    EXPECT_EQ(layer().m_buildings.size(), server->player(MIDDLING_NEIGHBOUR).buildings.size());
    goHomeBy("btn_back");
}

TEST_F(RaidsTest, TheRankingLoadsAsItIsScrolledAndPaysItsReward) {
    enterWithSquad();
    press("btn_top100");
    const Node* rows = widget<ScrollView>("sv_ranking")->content();
    EXPECT_EQ(rows->children().size(), 10u);
    EXPECT_EQ(textOf("text_myidx"), "6");
    EXPECT_FALSE(isShown(visitButton(account.playerId)));

    // One drag must ask for the next part of the list once, although the list moves over several
    // frames. The answer adds 6 rows to the first 10.
    dragBy("sv_ranking", {0, 100});
    EXPECT_EQ(logged("loadHeartRankingList").size(), 1u);
    play(2);
    EXPECT_EQ(rows->children().size(), 16u);
    // It ends with its last row.
    auto* view = widget<ScrollView>("sv_ranking");
    view->scrollToEnd();
    // World coordinates grow upwards, so this is how far the last row ends above the lower edge of
    // the view. A negative value would mean that the row is cut off, and 12 or more that empty
    // space follows it.
    const float below = rows->children().back()->worldBounds().bottom() - view->worldBounds().bottom();
    EXPECT_GE(below, 0);
    EXPECT_LT(below, 12);  // the gap under a row

    const int diamonds = data().getGameGold();
    takeToasts();
    press("btn_reward");
    EXPECT_EQ(data().getGameGold(), diamonds + 15);
    EXPECT_FALSE(isShown("btn_reward"));
    EXPECT_THAT(takeToasts(), testing::ElementsAre("You got Diamonds x15."));

    // With the answers held back, the first tap decides: the town that opens is the largest
    // neighbour's, although another was tapped after it.
    holdLink(true);
    tap(visitButton(LARGEST_NEIGHBOUR));
    tap(visitButton(MIDDLING_NEIGHBOUR));
    holdLink(false);
    settle();
    EXPECT_EQ(textOf("text_name"), server->player(LARGEST_NEIGHBOUR).name);
}

TEST_F(RaidsTest, ADungeonIsWonWithBattleItemsDoubledAndCoolsDown) {
    constexpr int TICKET = 6001;
    enterWithSquad();
    press("btn_fb");
    press("lv_achieve/@1/btn_attack"), press("btn_fight");
    ASSERT_EQ(mode(), MAIN_MODE_FUBEN);
    const auto* skills = widget<ListView>("lv_skill");
    // Three kinds of items were packed and one of them is not offered.
    EXPECT_EQ(skills->rowCount(), 2) << "the first-aid kit needs Doctor Lin";

    const std::string firebomb = format("lv_skill/@%d", FIREBOMB);
    // The second tap falls into the cooldown that the first one started, so one of the two
    // firebombs is spent. Its six effects would be twelve if both taps had counted.
    tap(firebomb);
    tap(firebomb);
    EXPECT_EQ(effectsOnHud(), 6);
    EXPECT_EQ(textOf(firebomb + "/text_itemcount"), "x1");
    // Just past the cooldown, so that the last firebomb can be thrown. With none left, its row
    // must go from the list.
    play(GameCfg::skillcd + 0.1f);
    press(firebomb);
    EXPECT_FALSE(skills->rowByTag(FIREBOMB));

    awaitResult(true);
    // Watching the advertisement doubles the spoils, which is why two tickets are counted at home.
    press("btn_showad");
    finishAd();
    goHomeBy("btn_return");
    EXPECT_EQ(data().getItemCount(TICKET), 2);

    press("btn_fb");
    // The cooldown belongs to one dungeon and leaves the next one open.
    EXPECT_FALSE(canTap("lv_achieve/@1/btn_attack"));
    EXPECT_TRUE(canTap("lv_achieve/@2/btn_attack"));
    const int seconds = std::stoi(textOf("lv_achieve/@1/text_cd"));
    EXPECT_THAT(seconds, AllOf(Gt(60), Lt(180)));
    // Runs the row's own countdown to its end with the dialog open: a text of 118 takes 118 steps
    // of one second. The button must then work without the list being opened again.
    for (int i = 0; i < seconds; ++i) step(1);
    press("lv_achieve/@1/btn_attack"), press("btn_fight");
    EXPECT_EQ(mode(), MAIN_MODE_FUBEN);
}

// Six heal circles were scattered over the screen, on parked cars and beyond the fence; they stand on the squad.
TEST_F(RaidsTest, TheRallyFlagsCirclesStandOnTheSquad) {
    enterWithSquad();
    press("btn_fb");
    press("lv_achieve/@1/btn_attack"), press("btn_fight");
    ASSERT_EQ(mode(), MAIN_MODE_FUBEN);
    tap(format("lv_skill/@%d", FLAG));
    EXPECT_EQ(effectsOnHud(), 0);
    std::vector<Vec2> feet, circles;
    // The squad's places and the circles' places are gathered with no frame between them, as they
    // are compared for equality and the units move.
    for (const auto& [id, unit] : layer().m_roles) {
        if (unit->m_isOwnRole) feet.push_back(unit->position());
    }
    for (Node* child : layer().getBuildNode()->children()) {
        if (dynamic_cast<SimpleAnim*>(child)) circles.push_back(child->position());
    }
    ASSERT_FALSE(feet.empty());
    // There is one circle for each member of the squad and six at most; the four who go here get
    // four.
    EXPECT_EQ(circles.size(), std::min<size_t>(feet.size(), 6));
    for (const Vec2 circle : circles) EXPECT_THAT(feet, Contains(circle));
    play(0.3f);
    saveScreen("battle/rally_flag");
}

// A store edited by hand, with a survivor past the role table, made the attack fail inside the server.
TEST_F(RaidsTest, AnAttackThatFailsInTheServerIsAnsweredAsRefusedAndSaysSo) {
    enterWithSquad();
    press("btn_fb");
    // A level beyond the role table makes the server's reckoning of a fight fail. It is a function
    // so that the moment can be chosen below.
    const auto breakTheSquad = [&] {
        server->edit(account.playerId, [&](Player& player) {
            for (auto& [id, role] : player.roles) role.level = 999;
        });
    };
    takeToasts();
    press("lv_achieve/@1/btn_attack");
    // The question was answered while the squad was still sound, so the failure strikes the attack
    // itself. Broken earlier, the squad would already fail at the question, which is the second
    // case below.
    breakTheSquad();
    press("btn_fight");
    EXPECT_TOAST(REQUEST_FAILED_ALERT);
    EXPECT_EQ(mode(), MAIN_MODE_HOME);
    EXPECT_TRUE(topDialog<DialogFuben>());
    EXPECT_TRUE(player().dungeonAttacks.empty()) << "nothing of it was kept";

    press("lv_achieve/@1/btn_attack");  // now the question fails there too
    EXPECT_TOAST(REQUEST_FAILED_ALERT);
    EXPECT_FALSE(topDialog<FightQuestion>()) << "nothing would ever answer it";
    EXPECT_TRUE(topDialog<DialogFuben>());
}

// The spoils that the stores have no room for are named on the result, and not again after it.
TEST_F(RaidsTest, SpoilsThatDoNotFitAreNamedOnTheResult) {
    const auto other = addOtherPlayer([](Player& player) { player.roles.clear(); });
    // The diamonds are there to pay for the raid if the price calls for them, while wood and stone
    // are filled up so that the spoils find no room.
    enterWithSquad([](Player& player) { player.wood = player.stone = 50'000, player.diamonds = 100; });
    visit(other->id());
    press("btn_attack"), press("btn_fight");
    ASSERT_EQ(mode(), MAIN_MODE_PVP);
    awaitResult(true);
    // Kept in a copy, because the dialog is gone by the time the toasts at home are compared with
    // it.
    const std::string leftOut = textOf("text_left_out");
    for (const int full : {ResKind::Wood, ResKind::Stone}) EXPECT_THAT(leftOut, HasSubstr(rewardName(full) + " x"));
    EXPECT_THAT(leftOut, Not(HasSubstr(rewardName(ResKind::Gold))));
    EXPECT_EQ(data().getWood(), 50'000);
    saveScreen("raid_spoils_left_out");
    takeToasts();
    goHomeBy("btn_return");
    skip(2);
    EXPECT_THAT(takeToasts(), Not(Contains(HasSubstr(leftOut))));
}

TEST_F(RaidsTest, ARefusedAttackIsToldAndARefusedItemShowsNoEffect) {
    enterWithSquad();
    press("btn_fb");
    // The edit comes after the dungeon list was opened, so the client still believes that the
    // dungeon is ready and that it has items. Both refusals must therefore come from the server.
    server->edit(account.playerId,
                 [&](Player& player) { player.dungeonAttacks[1] = server.now(), player.items.clear(); });
    takeToasts();
    press("lv_achieve/@1/btn_attack"), press("btn_fight");
    EXPECT_TOAST("S_BUFENATTACK_FAIL_3");

    press("lv_achieve/@2/btn_attack"), press("btn_fight");
    press("lv_skill/#0");
    // The refused item still starts its cooldown on the button, but no effect is drawn.
    EXPECT_GT(widget<Progress>("lv_skill/#0/cdtime")->percent(), 0);
    EXPECT_EQ(effectsOnHud(), 0);
}

// Gives the parameterised tests below all the helpers of RaidsTest. As they run in each language,
// their expected sentences are built from text ids through LStrings and not written out.
IN_EVERY_LANGUAGE(Reprisals, RaidsTest);

// A neighbour that was raided swears to strike back, and does so only when the time that it named has passed.
TEST_P(Reprisals, AreAnnouncedAtTheRaidAndWhenTheyComeWithWhatTheyTook) {
    enterWithSquad();
    const Player host = server->player(LARGEST_NEIGHBOUR);
    const std::string minutes = std::to_string(server::REPRISAL_DELAY / 60);
    visit(LARGEST_NEIGHBOUR);
    press("btn_attack"), press("btn_fight");
    press("btn_cancel");
    press("btn_ok");
    awaitResult(false);
    goHomeBy("btn_return");
    EXPECT_EQ(ticker(), LStrings::format("S_REPRISAL_VOWED", host.name, minutes));
    play(60);  // for it to scroll by

    // Taken when the vow has scrolled by, so it holds the reprisal that is still to come and the
    // gold before it.
    const Player before = player();
    const server::Time wait = before.raids.reprisals.at(LARGEST_NEIGHBOUR).due - server.now();
    // The minute of scrolling and the retreat have already used up part of the delay, for which 90
    // seconds are allowed.
    EXPECT_GT(wait, server::REPRISAL_DELAY - 90);
    // Stops ten seconds short of the due time, when no raid may be recorded, no gold taken and
    // nothing announced. The skip of 15 further down then ends five seconds past it.
    skip(static_cast<int>(wait) - 10);
    EXPECT_EQ(player().raids.suffered.size(), before.raids.suffered.size());
    EXPECT_EQ(data().getGold(), before.gold);
    EXPECT_EQ(ticker(), "");

    skip(15);
    // The newest record stands at the front.
    const server::RaidRecord raid = player().raids.suffered.front();
    ASSERT_EQ(raid.raider, LARGEST_NEIGHBOUR);
    ASSERT_TRUE(raid.raiderWon);
    const auto [gold, wood, stone, steel] = raid.lost;
    EXPECT_GT(gold, 0);
    // The loss recorded on the server must be the one that the client's stores show, with no new
    // entry into the town.
    EXPECT_EQ(data().getGold(), before.gold - gold);
    EXPECT_EQ(data().getSteel(), before.steel - steel);
    const std::string told = ticker();
    EXPECT_EQ(told, LStrings::format("S_REPRISAL_RAIDED", host.name, std::to_string(gold), std::to_string(wood),
                                     std::to_string(stone), std::to_string(steel)));
    EXPECT_THAT(told, AllOf(HasSubstr(host.name), HasSubstr(std::to_string(gold))));
    play(15);  // for the start of it to reach the left
    saveScreen("alert_raided");

    press("btn_pvp");
    EXPECT_EQ(textOf("ListView_0/#0/txt_name"), LStrings::format("S_PVP_LOST_RESOURCE", host.name));
}

TEST_F(RaidsTest, AReprisalFindsBarredGatesOrStrongerDefendersAndAHarvestBringsOnlyScouts) {
    // Makes a reprisal due at once instead of waiting for it. The caller's change is part of the
    // same edit, so the server cannot carry out the reprisal before, say, the shield is up.
    const auto sufferReprisal = [&](int from, const std::function<void(Player&)>& change) {
        server->edit(account.playerId, [&](Player& player) {
            player.raids.reprisals[from] = {server.now(), true};
            change(player);
        });
        skip(5);
        return ticker();
    };
    enterWithSquad();
    const std::string smallest = server->player(SMALLEST_NEIGHBOUR).name;
    const std::string largest = server->player(LARGEST_NEIGHBOUR).name;
    EXPECT_EQ(
        sufferReprisal(LARGEST_NEIGHBOUR, [&](Player& player) { player.raids.shieldedUntil = server.now() + 60; }),
        LStrings::format("S_REPRISAL_BARRED", largest));
    // Clears the ticker for the next message and outlasts the shield of 60 seconds, which would
    // otherwise bar the second reprisal as well.
    for (int second = 0; second < 90; ++second) skip(1);
    EXPECT_EQ(sufferReprisal(SMALLEST_NEIGHBOUR, [](Player&) {}), LStrings::format("S_REPRISAL_REPELLED", smallest));
    for (int second = 0; second < 90; ++second) skip(1);
    // Neither the barred nor the repelled reprisal took anything from the starting 1000.
    EXPECT_EQ(data().getGold(), 1000);

    visit(MIDDLING_NEIGHBOUR);
    press("btn_harvest");
    goHomeBy("btn_back");
    // A harvest, unlike a raid, is followed by no vow, so the ticker stays empty until the scouts
    // come after the full delay.
    for (int second = 0; second < 90; ++second) skip(1);
    EXPECT_EQ(ticker(), "");
    skip(server::REPRISAL_DELAY);
    EXPECT_EQ(ticker(), LStrings::format("S_REPRISAL_SCOUTS", server->player(MIDDLING_NEIGHBOUR).name));
}

using AwayFromHome = EntryTest;

TEST_F(AwayFromHome, ALostLinkLeadsToTheErrorAndBackToTheTown) {
    const auto visit = [] { data().visitTown(LARGEST_NEIGHBOUR, VISIT_MODE_NORMAL); };
    const auto raid = [] { data().visitTown(LARGEST_NEIGHBOUR, VISIT_MODE_RAID); };
    // Each entry leaves the client at another point away from home, from the change of scenes to a
    // battle's result. They run in one session, so each starts from the town that the round before
    // it came back to.
    const std::function<void()> moments[] = {
        [&] { visit(), step(); },  // still under the clouds
        [&] { visit(), settle(); },
        [&] { raid(), settle(), play(1); },
        [&] { raid(), settle(), hx::raise(nullptr, EVT_BATTLE_RETREAT), settle(); },               // at the result
        [&] { link().reqFubenAttack(1), settle(), link().reqFubenAttack(1), settle(), play(1); },  // warned first
    };
    storeNewAccount();
    server->edit(account.playerId, test::makeVeteran);
    reachStartScreen();
    expectTownOpens();
    for (const auto& moment : moments) {
        // The difference of the two addresses is the index, 0 to 4, which tells in a failure which
        // moment it was.
        SCOPED_TRACE(&moment - moments);
        moment();
        // Proves that the moment did lead away: another scene lies on top, the running scene is no
        // town, or the town is not the player's own. Otherwise a moment that did nothing would
        // pass the rest.
        EXPECT_TRUE(stage().topScene() != stage().runningScene() || !runningScene<MainScene>() ||
                    mainScene().m_mode != MAIN_MODE_HOME);
        dropLink();
        expectErrorAndRestart(-1003);
        expectTownOpens();
        EXPECT_EQ(mainScene().m_mode, MAIN_MODE_HOME);
    }
}

IN_EVERY_LANGUAGE(RaidScreens, RaidsTest);

TEST_P(RaidScreens, AreSaved) {
    enterWithSquad([&](Player& player) {
        have(player, WREN, 2, "Wren");
        player.items[FLARE] = 12;
        player.dungeonAttacks[2] = server.now() - 45;
        // One row of each kind for the picture, newest first: lost with four amounts, held with
        // none, and lost more than a day ago with no steel taken.
        player.raids.suffered = {{3, server.now() - 500, SMALLEST_NEIGHBOUR + 8, true, {1180, 420, 365, 90}},
                                 {2, server.now() - 7000, MIDDLING_NEIGHBOUR},
                                 {1, server.now() - 90000, LARGEST_NEIGHBOUR, true, {640, 215, 88, 0}}};
    });
    const auto saveAndClose = [&](const char* name) {
        saveScreen(name);
        press("button_close");
    };
    press("btn_top100");
    saveAndClose("ranking");
    press("btn_pvp");
    saveAndClose("raid_list");
    press("btn_fb");
    saveAndClose("dungeons");
    // The mail is put into the client's model and shown directly, with no server involved, since
    // just its picture is wanted.
    data().m_openedMail = {.fromName = "Nell Rowan", .items = {2001, MEDKIT, 2202, 1008}};
    OpenMailDialog::showShared(hud(), 0);
    saveAndClose("mail_opened");

    visit(SMALLEST_NEIGHBOUR + 8);
    play(2);
    saveScreen("visit");
    press("btn_harvest");
    play(0.3f);
    saveScreen("visit_harvest");
    press("btn_friend");
    EXPECT_TRUE(played("findfriend"));
    saveAndClose("friend_request");
    press("btn_attack"), press("btn_fight");
    play(4);
    tap("lv_skill/#1");
    saveScreen("raid");
}

// Mara, Gus and the two soldiers against the eight defenders of the largest town, and the smallest's one.
TEST_P(RaidScreens, AFarStrongerTownIsToldOfBeforeTheRaidAndAWarnedRoutCostsASurvivor) {
    enterWithSquad();
    // The weak town comes first as the counterpart: the same wait of 2 that shows the warning at
    // the strong town must show none here.
    visit(SMALLEST_NEIGHBOUR);
    play(2);
    EXPECT_FALSE(isShown("p_warning"));
    goHomeBy("btn_back");

    const Player host = server->player(LARGEST_NEIGHBOUR);
    visit(LARGEST_NEIGHBOUR);
    play(2);
    ASSERT_TRUE(isShown("p_warning"));
    EXPECT_THAT(textOf("text_warning"), HasSubstr(host.name));
    EXPECT_TRUE(canTap("btn_attack")) << "the warning leaves the raid to the player";
    saveScreen("visit_strong_warning");

    // Counted before the fight, because a rout that the player was warned of takes one survivor
    // for good.
    const size_t survivors = data().m_roles.size();
    press("btn_attack"), press("btn_fight");
    ASSERT_EQ(mode(), MAIN_MODE_PVP);
    awaitResult(false);
    goHomeBy("btn_return");
    EXPECT_EQ(data().m_roles.size(), survivors - 1);
}

// A raid on a far stronger and on a far weaker town, and a dungeon: each is asked first, with both sides' strength as
// the server reckons it, the price, what a rout costs, and who goes and who stays wounded. No spends and sends nothing.
TEST_P(RaidScreens, EveryFightIsAskedFirstAndNoSpendsNothing) {
    enterWithSquad([&](Player& player) {
        // Tam is the wounded one who stays behind: the list of those who go must leave him out,
        // and the line of the wounded must name him and count 1.
        server::Role& tam = have(player, 1, 2, "Tam");  // a soldier
        tam.hp = 1;
        tam.hpTime = server.now();
    });
    // Reckons the odds with the server's own function inside a request, to be compared with what
    // the question shows. The result is filled in by reference, so the request has to be carried
    // out before serverDoes returns.
    const auto serverOdds = [&](server::Battle::Kind kind, int id, int group) {
        server::Odds odds;
        serverDoes([&](server::Request& request) { odds = server::oddsOf(request, kind, id, group); });
        return odds;
    };
    const std::string survivorStake = LStrings::format("S_FIGHT_Q_STAKE_SURVIVOR", "2");
    // The strengths are compared with the server's figures, but the estimate with a value that the
    // caller states, so that a shift in the balance shows up as a failure.
    const auto expectQuestion = [&](const server::Odds& odds, int estimate) {
        ASSERT_TRUE(topDialog<FightQuestion>());
        EXPECT_EQ(textOf("text_squad_power"), std::to_string(odds.squad));
        EXPECT_EQ(textOf("text_enemy_power"), std::to_string(odds.enemy));
        EXPECT_EQ(data().m_fightOdds.estimate, estimate);
        EXPECT_EQ(textOf("text_estimate"), FightQuestion::estimateText(data().m_fightOdds));
        EXPECT_THAT(textOf("text_stake"), HasSubstr(survivorStake));
        EXPECT_THAT(textOf("text_going"), AllOf(HasSubstr("Mara"), HasSubstr("Gus"), Not(HasSubstr("Tam"))));
        // With an empty list of names the format gives just the opening with its count, which the
        // real text must start with.
        EXPECT_THAT(textOf("text_going"), StartsWith(LStrings::format("S_FIGHT_Q_GOING", "4", "")))
            << "Mara, Gus and the two soldiers";
        EXPECT_EQ(textOf("text_wounded"), LStrings::format("S_FIGHT_Q_WOUNDED", "1", "Tam"));
        EXPECT_TRUE(widget("btn_fight")->isEnabled());
    };

    struct Raid {
        server::PlayerId host;
        int estimate;
    };
    for (const auto& [host, estimate] : {Raid{LARGEST_NEIGHBOUR, FIGHT_HOPELESS}, Raid{SMALLEST_NEIGHBOUR, FIGHT_FAVOURED}}) {
        visit(host);
        const Player before = player();
        press("btn_attack");
        expectQuestion(serverOdds(server::Battle::Kind::Raid, host, 0), estimate);
        // Worked out from the state before the press, as the question does. The price has a kind
        // as well as a count, and the kind decides which coin is shown beside it.
        const server::Amount price = server::raidPrice(before, server->player(host));
        EXPECT_EQ(textOf("text_price"), std::to_string(price.count)) << host;
        EXPECT_EQ(widget<Image>("img_price")->frameName(), Common::getIconOfId(price.kind)) << host;
        EXPECT_FALSE(isShown("text_free"));
        EXPECT_THAT(textOf("text_stake"), StartsWith(LStrings::format("S_FIGHT_Q_PRICE_SPENT", "")));
        if (host == LARGEST_NEIGHBOUR) saveScreen("fight_question");
        press("btn_fight_cancel");
        EXPECT_FALSE(topDialog<FightQuestion>());
        EXPECT_EQ(mode(), MAIN_MODE_VISIT);
        // Both currencies are checked, because a raid may be priced in either.
        EXPECT_EQ(player().gold, before.gold);
        EXPECT_EQ(player().diamonds, before.diamonds);
        goHomeBy("btn_back");
    }

    press("btn_fb");
    EXPECT_EQ(textOf("lv_achieve/@1/text_odds"), text("S_FIGHT_SHORT_0")) << "each row says how the squad stands";
    press("lv_achieve/@1/btn_attack");
    expectQuestion(serverOdds(server::Battle::Kind::Dungeon, 1, tables().getFuben(1)->monGenId), FIGHT_FAVOURED);
    EXPECT_THAT(textOf("text_enemy"), HasSubstr(text("S_FUBEN_1_TITLE")));
    EXPECT_TRUE(isShown("text_free"));
    EXPECT_FALSE(isShown("text_price"));
    EXPECT_FALSE(isShown("img_price")) << "no coin beside the word free";
    press("btn_fight_cancel");
    EXPECT_EQ(mode(), MAIN_MODE_HOME);
    // No closes the question alone and leaves the list of dungeons open beneath it.
    EXPECT_TRUE(topDialog<DialogFuben>());
    EXPECT_TRUE(player().dungeonAttacks.empty()) << "no cooldown began";
    EXPECT_TRUE(canTap("lv_achieve/@1/btn_attack"));
}

TEST_F(RaidsTest, AHopelessRaidThatNobodyWarnedOfCostsNoSurvivor) {
    enterWithSquad();
    const size_t survivors = data().m_roles.size();
    data().visitTown(LARGEST_NEIGHBOUR, VISIT_MODE_RAID);  // straight from home, with no look at the town
    settle();
    ASSERT_EQ(mode(), MAIN_MODE_PVP);
    awaitResult(false);
    // Three settlers, Mara and Gus make five, so four are down after the battle.
    EXPECT_EQ(data().m_deadRoles.size(), survivors - 1) << "all fell but the farmer";
    goHomeBy("btn_return");
    // The fallen are wounded and not lost, since no warning was shown before this raid: all five
    // are still there at home.
    EXPECT_EQ(data().m_roles.size(), survivors);
    EXPECT_TRUE(data().haveWounded());
}

// The first dungeon, for a town that has only its three settlers: a farmer and two soldiers.
TEST_F(RaidsTest, TheFirstDungeonWarnsThreeSettlersAndIsNoInstantWipe) {
    // Raises the level to the one at which dungeons open and adds nobody to the town.
    enter([](Player& player) { player.level = server::balance::DUNGEON_LEVEL; });
    const size_t survivors = data().m_roles.size();
    press("btn_fb");
    press("lv_achieve/@1/btn_attack");
    ASSERT_TRUE(topDialog<FightQuestion>());
    EXPECT_EQ(mode(), MAIN_MODE_HOME);
    EXPECT_THAT(textOf("text_enemy"), HasSubstr(text("S_FUBEN_1_TITLE")));
    EXPECT_EQ(data().m_fightOdds.estimate, FIGHT_HOPELESS);
    saveScreen("dungeon_warning");
    press("btn_fight");
    ASSERT_EQ(mode(), MAIN_MODE_FUBEN);

    // Measures the battle by the test's clock, up to the moment when it is decided and not to the
    // dialog that follows. A squad wiped out at once would end it in under 8 seconds.
    const int64_t start = clock.wallSeconds();
    ASSERT_TRUE(playUntil([&] { return layer().m_battleOver; }, 120));
    EXPECT_GE(clock.wallSeconds() - start, 8) << "the squad is seen to fight";
    awaitResult(false);
    goHomeBy("btn_return");
    EXPECT_EQ(data().m_roles.size(), survivors - 1) << "the player was warned";
}

IN_EVERY_LANGUAGE(RaidNews, RaidsTest);

// Another player raids the town while its owner plays: once held, once not. News that comes while a dialog stands over
// the town waits for it to close, each raid is told in turn with what it took, and the Raids button is marked until
// the player has looked at the list, in this sitting or the next.
TEST_P(RaidNews, EveryRaidOnTheTownIsToldWhereItCanBeSeenAndMarkedUntilLookedAt) {
    enterWithSquad();
    // The gold is there so that the raider can pay for several raids.
    const auto raider = addOtherPlayer([](Player& player) { player.gold = 5000; });
    const std::string name = raider->player().name;
    // Plays the raider's part by messages alone: it enters in raid mode and then reports an
    // outcome, with no battle fought. The settle lets the news reach the owner's client.
    const auto suffer = [&](int8_t outcome) {
        raider->ask(Msg::VisitTown, account.playerId, VISIT_MODE_RAID);
        raider->ask(Msg::PVPResult, account.playerId, outcome);
        settle();
    };
    EXPECT_FALSE(isShown("btn_pvp/img_raided"));
    // Any outcome but BATTLE_WON means that the town held. Such a raid does not shut the gates, as
    // the ones that follow still get through.
    suffer(BATTLE_WON - 1);
    play(15);  // for the start of it to reach the left
    EXPECT_EQ(ticker(), LStrings::format("S_RAID_HELD", name));
    EXPECT_TRUE(isShown("btn_pvp/img_raided"));
    saveScreen("alert_raid_held");
    // The first news has to be gone, for the next held raid is told in the same words and could
    // not be told apart from it.
    ASSERT_TRUE(playUntil([&] { return ticker().empty(); }, 90));

    press("btn_book");
    ASSERT_TRUE(topDialog());
    suffer(BATTLE_WON - 1);
    // Read between the two raids, so that the difference is the loss of the second one alone.
    const int gold = data().getGold();
    suffer(BATTLE_WON);
    const auto [lostGold, wood, stone, steel] = player().raids.suffered.front().lost;
    EXPECT_GT(lostGold, 0);
    EXPECT_EQ(data().getGold(), gold - lostGold);
    // Long enough for a message to have scrolled by unseen, had it been started under the dialog.
    play(90);
    EXPECT_FALSE(isShown("p_alert")) << "nothing scrolls under the dialog";

    topDialog()->close();
    settle();
    play(1);
    EXPECT_EQ(ticker(), LStrings::format("S_RAID_HELD", name)) << "neither raid went by unseen";
    const std::string lost = LStrings::format("S_RAID_LOST", name, std::to_string(lostGold), std::to_string(wood),
                                              std::to_string(stone), std::to_string(steel));
    // The news waits in a queue: the lost raid follows once the held one has run its course, in
    // the order in which they happened.
    ASSERT_TRUE(playUntil([&] { return ticker() == lost; }, 90));
    play(15);
    EXPECT_TRUE(isShown("btn_pvp/img_raided"));
    saveScreen("raid_marked");

    // The mark outlives a new entry into the town. Opening the list clears it, and the second
    // entry below shows that this is kept as well.
    reenterTown();
    EXPECT_TRUE(isShown("btn_pvp/img_raided")) << "until the player has looked";
    press("btn_pvp");
    EXPECT_EQ(textOf("ListView_0/#0/txt_name"), LStrings::format("S_PVP_LOST_RESOURCE", name));
    EXPECT_FALSE(isShown("btn_pvp/img_raided"));
    topDialog()->close();
    reenterTown();
    EXPECT_FALSE(isShown("btn_pvp/img_raided"));
}

// A raid that lands while the player is away from the town, on the world map, in a battle or on a visit, is told on
// coming home, held or not, with what it took, and marks the Raids button.
TEST_P(RaidNews, ARaidWhileAwayIsToldOnComingHomeAndMarksRaids) {
    enterWithSquad();
    const auto raider = addOtherPlayer([](Player& player) { player.gold = 5000; });
    const std::string name = raider->player().name;
    // Each way pairs a means of leaving with its means of coming home. The battle's raid is held
    // and the other two are lost, so both messages are seen.
    const struct {
        const char* away;
        std::function<void()> leave, comeHome;
        int8_t outcome;
    } ways[] = {
        {"the world map", [&] { press("btn_worldmap"); }, [&] { press("btn_back"); }, BATTLE_WON},
        {"a battle",
         [&] {
             press("btn_fb");
             press("lv_achieve/@1/btn_attack"), press("btn_fight");
             ASSERT_EQ(mode(), MAIN_MODE_FUBEN);
         },
         [&] {
             ASSERT_TRUE(playUntil([] { return topDialog<WinDialog>(); }, 180));
             press("btn_return");
         },
         BATTLE_WON - 1},
        {"a visit", [&] { visit(SMALLEST_NEIGHBOUR + 1); }, [&] { press("btn_back"); }, BATTLE_WON},
    };
    for (const auto& [away, leave, comeHome, outcome] : ways) {
        // What was told in the round before must be gone, or the ticker could already show a
        // message when this round's is awaited.
        ASSERT_TRUE(playUntil([&] { return ticker().empty(); }, 120)) << away;
        // Looking at the list takes the mark off, so that a mark found on coming home stems from
        // this round's raid.
        press("btn_pvp");
        topDialog()->close();
        settle();
        leave();
        raider->ask(Msg::VisitTown, account.playerId, VISIT_MODE_RAID);
        raider->ask(Msg::PVPResult, account.playerId, outcome);
        // A lost raid shuts the gates for a while. Lifting that, after the result has set it, lets
        // the raider in again in the next round.
        server->edit(account.playerId, [](Player& player) { player.raids.shieldedUntil = 0; });
        settle();
        // Leaves the news time to arrive, and perhaps be missed, while the player is still away.
        play(20);
        comeHome();
        settle();
        ASSERT_EQ(mode(), MAIN_MODE_HOME) << away;
        play(1);
        const auto [gold, wood, stone, steel] = player().raids.suffered.front().lost;
        const std::string told =
            outcome == BATTLE_WON ? LStrings::format("S_RAID_LOST", name, std::to_string(gold), std::to_string(wood),
                                                     std::to_string(stone), std::to_string(steel))
                                  : LStrings::format("S_RAID_HELD", name);
        EXPECT_TRUE(isShown("btn_pvp/img_raided")) << away;
        EXPECT_TRUE(playUntil([&] { return ticker() == told; }, 120)) << away << ": " << told;
        // Made a std::string because comparing two const char* would compare addresses and not
        // letters.
        if (std::string(away) == "the world map") {
            play(6);
            saveScreen("raid_told_on_return");
        }
    }
}

// The warning of far stronger defenders is read and put away: by its cross, by a tap on it, or by Esc, which then
// asks nothing. It stays away for the visit.
TEST_P(RaidNews, TheWarningOfAStrongTownIsPutAwayByATapOrEsc) {
    enterWithSquad();
    // Esc in the town can bring up the question whether to leave the game. The first lookup is
    // optional, so that a message dialog without that text gives false and no failure.
    const auto asksToLeave = [] {
        const auto* question = topDialog<MessageDialog>();
        return question && Widgets(const_cast<MessageDialog*>(question)).optional().get<Text>("text_msg") &&
               Widgets(const_cast<MessageDialog*>(question)).get<Text>("text_msg")->text() == text("S_INFO_EXITGAME");
    };
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"its cross", [&] { tap("btn_warning_close"); }},
        {"a tap on it", [&] { tapAt(widget("p_warning")->worldBounds().center() - Vec2(60, 20)); }},
        {"Esc", [&] { releaseEscape(app); }},
    };
    // Each way gets a visit of its own, which also shows that a warning put away on one visit is
    // back on the next.
    for (const auto& [way, putAway] : ways) {
        visit(LARGEST_NEIGHBOUR);
        play(2);
        ASSERT_TRUE(isShown("p_warning")) << way;
        if (std::string(way) == "its cross") saveScreen("visit_warning_closable");
        putAway();
        settle();
        EXPECT_FALSE(isShown("p_warning")) << way;
        EXPECT_FALSE(asksToLeave()) << way;
        EXPECT_FALSE(topDialog()) << way;
        // Longer than the 2 in which the warning first appeared, so one that came back the same
        // way would be seen.
        play(3);
        EXPECT_FALSE(isShown("p_warning")) << way << ": it stays away";
        EXPECT_EQ(mode(), MAIN_MODE_VISIT) << way;
        goHomeBy("btn_back");
    }
}

TEST_F(RaidsTest, VisitsFitEveryWindow) {
    enterWithSquad();
    resizeWindow(1024, 768);
    // The visits follow each other without going home, and the window changes its shape while one
    // is open. The first size is 4 to 3; 1260 by 540 is about 2.33 to 1, or 21 to 9.
    visit(SMALLEST_NEIGHBOUR + 1);
    play(2);
    saveScreen("visit_4x3");
    visit(LARGEST_NEIGHBOUR);
    play(2);
    EXPECT_TRUE(isShown("p_warning"));
    saveScreen("visit_warning_4x3");
    resizeWindow(1260, 540);
    visit(LARGEST_NEIGHBOUR - 2);
    play(2);
    saveScreen("visit_21x9");
    goHomeBy("btn_back");
    press("btn_fb");
    press("lv_achieve/@3/btn_attack"), press("btn_fight");
    play(3);
    saveScreen("dungeon_21x9");
}

}  // namespace
