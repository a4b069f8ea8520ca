// From home over the world map into a battle and back, by taps alone.

#include "Common/Common.h"
#include "Dialogs/Battle/FightQuestion.h"
#include "Scenes/RestartScene.h"
#include "Scenes/StartGameScene.h"
#include "Town/GameLayer.h"
#include "UI/HelperTalk.h"
#include "UI/TalkManager.h"
#include "server/rules/Balance.h"
#include "server/rules/Battle.h"
#include "server/rules/WorldTowns.h"
#include "tests/play/support/WorldTest.h"

using namespace engine;

namespace {

// Seconds in one round of tax, the "every 10m" on the screen. A guard's time is counted in the
// same rounds: 24 of them make 14,400 s, which reads 4h0m, and one hour takes 6.
constexpr int TAX_ROUND = 600;

class WorldRoadsTest : public WorldTest {
protected:
    // The town is put on the map already explored and held by monsters, so a test can attack at
    // once without paying for the exploring first.
    void startBattleFor(int town) {
        openWorldMap([=](server::Player& player) { haveTown(player, town, State::HeldByMonsters); });
        attack(town);
    }
    int rowsOf(const char* list) { return widget<ListView>(list)->rowCount(); }
};

// The counters stand as in the town: gold, wood, stone and steel in a row, diamonds and hearts under the last two.
TEST_F(WorldRoadsTest, TheCountersStandInTheTownsOrder) {
    openWorldMap();
    const auto at = [&](int kind) { return widget(format("ui_res_%d", kind))->worldBounds().center(); };
    // Each counter is compared with the one after it, so the loop stops short of Steel. It relies
    // on the four kinds being numbered one after another in the order of the row.
    for (int kind = ResKind::Gold; kind < ResKind::Steel; ++kind) {
        EXPECT_NEAR(at(kind).y, at(kind + 1).y, 1) << kind;
        EXPECT_LT(at(kind).x, at(kind + 1).x) << kind;
    }
    EXPECT_NEAR(at(ResKind::Diamonds).x, at(ResKind::Stone).x, 1);
    EXPECT_NEAR(at(ResKind::Heart).x, at(ResKind::Steel).x, 1);
    // A smaller y is lower on the screen.
    EXPECT_LT(at(ResKind::Diamonds).y, at(ResKind::Stone).y);
}

TEST_F(WorldRoadsTest, ExploresWinsDoublesGuardsAndCollects) {
    openWorldMap();
    const _townInfo& row = *tables().getTownInfo(NEAREST_TOWN);
    // The balance that is expected from here on. The checks below change it inside the comparison,
    // so each of them builds on the ones before it; a step that is moved or taken out shifts all
    // the later sums.
    int gold = data().getGold();
    tapTown(NEAREST_TOWN);
    tap("tips0/btn_do");
    settle();
    EXPECT_EQ(data().getGold(), gold -= row.price);
    EXPECT_EQ(textOf("ui_res_1/text_res_num"), std::to_string(gold));
    EXPECT_EQ(rowsOf("lv_std"), 3);  // it has no steel
    EXPECT_EQ(rowsOf("lv_res"), 2);

    attack(NEAREST_TOWN);
    EXPECT_FALSE(isShown("node_ld"));
    awaitResult();
    EXPECT_EQ(textOf("text_title"), text("S_WIN_1"));
    EXPECT_TRUE(played("victory"));
    EXPECT_THAT(shownTexts(), testing::Not(testing::Contains(text("S_BATTLEOVER_WAIT"))));
    EXPECT_FALSE(widget("btn_cancel")->isEnabled());
    EXPECT_EQ(rowsOf("lv_prizes"), 5);
    EXPECT_EQ(textOf("lv_prizes/#2/count"), std::to_string(row.rewardGold));
    EXPECT_EQ(textOf("text_heart"), "+2");

    tap("btn_showad");
    abandonAd();
    // This is the prize of the win itself, which no check has counted so far: the abandoned ad
    // adds nothing and leaves the button for another try. The finished ad then pays the same
    // amount once more, which is why the slot ends at twice row.rewardGold.
    EXPECT_EQ(data().getGold(), gold += row.rewardGold);
    tap("btn_showad");
    finishAd();
    EXPECT_EQ(data().getGold(), gold += row.rewardGold);
    EXPECT_EQ(rowsOf("lv_prizes"), 5) << "each kind keeps its one slot";
    EXPECT_EQ(textOf("lv_prizes/#2/count"), std::to_string(2 * row.rewardGold));
    EXPECT_FALSE(isShown("btn_showad"));

    returnToMap();
    tapTown(NEAREST_TOWN);
    EXPECT_TRUE(isShown("town_1/txt_protect_low"));
    EXPECT_EQ(textOf("tips2/txt_protect"), text("S_TOWNTIPS_NO_GUARD")) << "rather than guarded for 0s";
    EXPECT_EQ(textOf("town_1/txt_protect"), text("S_TOWNTIPS_NO_GUARD"));
    tap("tips2/btn_do");
    EXPECT_EQ(textOf("text_hint"), text("S_SELECTSURVIVOR_HINT")) << "which says that the guard goes for good";
    // Before anyone is chosen: what the town pays, how often, and how long each would guard it.
    EXPECT_EQ(textOf("txt_tax"), "Tax while guarded: 15 gold every 10m");
    EXPECT_EQ(textOf("lv_items/#0/txt_guard"), "Guards the town for 4h0m");  // 24 rounds for a guard of level 1
    // Empties the list of toasts, so that the exact match below sees just the one raised by
    // pressing OK with nobody chosen.
    takeToasts();
    tap("btn_ok");
    EXPECT_THAT(takeToasts(), testing::ElementsAre(text("S_PICKER_CHOOSE_FIRST")));
    tap("lv_items/#0");
    EXPECT_THAT(shownTexts(), testing::Contains(text("S_SELECTSURVIVOR_FOR_GOOD")));
    tap("btn_ok");
    settle();
    // The guard is no longer one of the player's own roles; he now belongs to the town.
    EXPECT_EQ(data().m_roles.size(), 2u);
    EXPECT_TRUE(isShown("town_1/txt_protect_ok"));
    // 24 rounds of tax from a guard of level 1, counted in whole minutes up to the server's second
    EXPECT_THAT(textOf("tips2/txt_protect"), testing::AnyOf("4h0m", "4h1m"));
    EXPECT_EQ(textOf("town_1/txt_protect"), textOf("tips2/txt_protect")) << "the badge says it as the tips do";
    EXPECT_EQ(textOf("p_info/txt_protect"), "1");
    EXPECT_EQ(textOf("p_info/txt_tax"), "15");
    // The minutes are rounded up, so 14,400 s read 4h0m and 14,401 s read 4h1m. After 61 s there
    // are 14,339 or 14,340 s left, and both read 3h59m, whichever of the two texts stood there
    // before.
    play(61);
    EXPECT_EQ(textOf("tips2/txt_protect"), "3h59m") << "by the minute, not by the round of tax";
    EXPECT_EQ(textOf("town_1/txt_protect"), "3h59m");
    // A second guard adds his time to the first one's, and the picker says so.
    tap("tips2/btn_do");
    EXPECT_EQ(textOf("text_hint"), text("S_SELECTSURVIVOR_HINT_GUARDED"));
    EXPECT_EQ(textOf("lv_items/#0/txt_guard"), "Adds 4h0m to its guard");
    tap({topDialog(), "button_close"});
    settle();
    goHome();

    // Two whole rounds at 15 gold make the 30 on the button. The 61 s that were played above are
    // far from completing a third.
    skip(2 * TAX_ROUND);
    tap("btn_worldmap");
    settle();
    EXPECT_EQ(textOf("btn_tax"), "Collect 30 tax");
    // Read anew rather than carried on from above, so that the check measures the tax alone,
    // whatever the skipped time did to the balance.
    gold = data().getGold();
    // With the server's answer held back, the button has to go on the tap itself. If it waited for
    // the reply, the player could tap it a second time in between.
    holdLink(true);
    tap("btn_tax");
    EXPECT_FALSE(isShown("btn_tax"));
    holdLink(false);
    settle();
    EXPECT_EQ(data().getGold(), gold + 30);
    EXPECT_THAT(shownTexts(), testing::Contains("+30"));
    EXPECT_FALSE(isShown("btn_tax")) << "nothing to collect is not offered";
    goHome();
}

TEST_F(WorldRoadsTest, AGuardsLastHourCountsDownBySeconds) {
    constexpr int HOUR = 3600;
    // 3600 / 600 gives the guard 6 rounds, exactly one hour. Any time that passes while the map
    // opens brings the rest below the hour, where the text counts in seconds.
    openWorldMap([](server::Player& player) { haveTown(player, NEAREST_TOWN, State::HeldByPlayer, HOUR / TAX_ROUND); });
    tapTown(NEAREST_TOWN);
    std::string before;
    for (int second = 0; second < 4; ++second) {
        // Worked out from the server's clock and not from the label, as the seconds left until the
        // hour that began at START_TIME is over. The two asserts keep the loop within that last
        // hour.
        const int left = static_cast<int>(START_TIME + HOUR - server.now());
        ASSERT_GT(left, 0);
        ASSERT_LT(left, HOUR);
        const std::string shown = textOf("tips2/txt_protect");
        // The label may have been written just before the clock moved on, so it may still show one
        // second more than is left now.
        EXPECT_THAT(shown, testing::AnyOf(Common::getTimeString(left), Common::getTimeString(left + 1)));
        EXPECT_EQ(textOf("town_1/txt_protect"), shown);
        EXPECT_NE(shown, before) << "a new time each second";
        before = shown;
        play(1);
    }
}

// The town scene stays alive under the map and has its own figures of the survivors. The first
// half backs out of the picker with someone already chosen, which must change nothing; the second
// half sends him for good.
TEST_F(WorldRoadsTest, AGuardHasLeftTheTownThatWaitedUnderTheMap) {
    openWorldMap([](server::Player& player) { haveTown(player, NEAREST_TOWN, State::HeldByPlayer); });
    tapTown(NEAREST_TOWN);
    tap("tips2/btn_do");
    tap("lv_items/#0");
    // A row of the picker carries the id of its role as its tag, which is what getRole and the
    // layer's m_roles are asked for below.
    const int guard = widget("lv_items/#0")->tag();
    tap("button_close");
    settle();
    EXPECT_TRUE(data().getRole(guard));

    tapTown(NEAREST_TOWN);  // backing out of the picker closed the panel too
    tap("tips2/btn_do");
    tap("lv_items/#0");
    tap("btn_ok");
    settle();
    goHome();
    // The figure need not be gone in the first frame at home, so the game plays on until the layer
    // has dropped it.
    EXPECT_TRUE(playUntil([&] { return !mainScene().m_gameLayer->m_roles.contains(guard); }));
}

TEST_F(WorldRoadsTest, TheFirstSquadLosesToAFarTown) {
    startBattleFor(FAR_TOWN);
    awaitResult();
    EXPECT_EQ(textOf("text_title"), text("S_WIN_0"));
    EXPECT_TRUE(isShown("text_prize"));
    EXPECT_FALSE(isShown("lv_prizes"));
    EXPECT_FALSE(isShown("btn_showad"));
    // Both soldiers of the squad fell. One of them is only wounded and can be treated at home, the
    // other is lost, so the next question finds nobody who could fight.
    EXPECT_EQ(rowsOf("lv_death"), 2);
    EXPECT_EQ(textOf("text_happiness"), "-3");

    tapAt({10, 10});  // the background closes it too
    settle();
    tapTown(FAR_TOWN);
    EXPECT_EQ(textOf("tips1/txt_odds"), text("S_FIGHT_SHORT_NOBODY"));
    tap("tips1/btn_do");
    settle();
    EXPECT_EQ(textOf("text_estimate"), text("S_FIGHT_Q_NOBODY"));
    EXPECT_FALSE(widget("btn_fight")->isEnabled());
    EXPECT_EQ(textOf("text_stake"), "") << "nobody is at stake";
    EXPECT_THAT(textOf("text_wounded"), testing::HasSubstr("(1)")) << "the other stayed behind for good";
    tap("btn_fight_cancel");
    settle();
    EXPECT_TRUE(canTap("btn_treatment"));
    goHome();
}

// The question before a town's fight tells the server's odds, and a no leaves everything as it was.
TEST_F(WorldRoadsTest, ATownIsAskedFirstWithTheOddsAndANoChangesNothing) {
    openWorldMap([](server::Player& player) { haveTown(player, FAR_TOWN, State::HeldByMonsters); });
    // A copy of the whole record and not a reference, so it keeps the state from before the
    // question while the server's own record can move on.
    const server::Player before = player();
    tapTown(FAR_TOWN);
    EXPECT_EQ(textOf("tips1/txt_odds"), text("S_FIGHT_SHORT_4")) << "the panel says how the squad stands";
    tap("tips1/btn_do");
    settle();
    ASSERT_TRUE(topDialog<FightQuestion>());
    const _townInfo& row = *tables().getTownInfo(FAR_TOWN);
    server::Odds odds;
    // The server's own function gives the numbers to compare with, for the same town and the same
    // group of monsters. The test therefore holds when the balance of the tables changes, apart
    // from the estimate, which is expected to be hopeless.
    serverDoes([&](server::Request& request) {
        odds = server::oddsOf(request, server::Battle::Kind::Town, FAR_TOWN,
                              server::monsterGroupOf(row, request.player().towns[FAR_TOWN]));
    });
    EXPECT_EQ(textOf("text_enemy"), LStrings::format("S_FIGHT_Q_ATTACK_ENEMY", text(row.name)));
    EXPECT_EQ(textOf("text_squad_power"), std::to_string(odds.squad));
    EXPECT_EQ(textOf("text_enemy_power"), std::to_string(odds.enemy));
    EXPECT_EQ(data().m_fightOdds.estimate, FIGHT_HOPELESS) << "two soldiers against the third ring";
    EXPECT_EQ(textOf("text_estimate"), FightQuestion::estimateText(data().m_fightOdds));
    EXPECT_TRUE(isShown("text_free"));
    EXPECT_THAT(textOf("text_stake"), testing::HasSubstr(LStrings::format("S_FIGHT_Q_STAKE_SURVIVOR", "3")));

    tap("btn_fight_cancel");
    settle();
    EXPECT_FALSE(topDialog<FightQuestion>());
    EXPECT_TRUE(runningScene<WorldMapScene>());
    EXPECT_EQ(player().roles.size(), before.roles.size());
    EXPECT_EQ(player().happiness, before.happiness);
    attack(FAR_TOWN);  // and a yes begins it
}

// The button only asks: closing the question lets the battle go on, and OK gives it up. A retreat
// counts as lost but costs nobody, so the same squad can attack again at once and win, even with
// the question still open.
TEST_F(WorldRoadsTest, ARetreatIsConfirmedFirstAndTheTownCanBeAttackedAgain) {
    startBattleFor(NEAREST_TOWN);
    tap("btn_cancel");
    tap("button_close");
    tap("btn_cancel");
    tap("btn_ok");
    EXPECT_FALSE(widget("btn_cancel")->isEnabled());
    awaitResult();
    EXPECT_EQ(textOf("text_title"), text("S_WIN_0"));
    EXPECT_EQ(rowsOf("lv_death"), 0);
    returnToMap();

    attack(NEAREST_TOWN);
    tap("btn_cancel");  // still unanswered when the battle ends
    awaitResult();
    EXPECT_EQ(textOf("text_title"), text("S_WIN_1"));
    returnToMap();
    goHome();
}

// However its battle was lost on the way (a session that changed, an end that came twice), a retreat ends the fight.
TEST_F(WorldRoadsTest, ARetreatFromABattleThatTheServerNoLongerHasStillLeavesTheField) {
    startBattleFor(NEAREST_TOWN);
    // The battle is taken out of the server's session while the client is still fighting it, so
    // the retreat reaches a server that knows of no fight.
    serverDoes([](server::Request& request) { request.session().battle.reset(); });
    tap("btn_cancel");
    tap("btn_ok");
    awaitResult();
    EXPECT_EQ(textOf("text_title"), text("S_WIN_0"));
    returnToMap();
    goHome();
}

// In the order in which a game passes them. playUpTo compares them with <=, and nameOf lists their
// names in the same order, so a new one has to go in at its place in time.
enum class Moment { OnTheMap, PickingAGuard, UnderTheClouds, InBattle, AtTheResult, BackOnTheMap };

class WorldLinkLostTest : public WorldRoadsTest, public testing::WithParamInterface<Moment> {
protected:
    // Walks from home towards the given moment and stops there. Town 2 has a guard already and
    // serves the picker; the nearest town has monsters and serves the battle. The later moments go
    // by way of a confirmed retreat, so their result is a lost battle.
    void playUpTo(Moment moment) {
        openWorldMap([](server::Player& player) {
            haveTown(player, NEAREST_TOWN, State::HeldByMonsters);
            haveTown(player, 2, State::HeldByPlayer);
        });
        if (moment == Moment::OnTheMap) return;
        tapTown(moment == Moment::PickingAGuard ? 2 : NEAREST_TOWN);
        tap("btn_do");
        if (moment != Moment::PickingAGuard) settle(), tap("btn_fight");  // past the question before the fight
        // Far too short to settle, on purpose: the picker is still opening or the clouds are still
        // closing when the link drops.
        play(0.2f);
        // OnTheMap has returned above, so this stops PickingAGuard and UnderTheClouds.
        if (moment <= Moment::UnderTheClouds) return;
        settle();
        tap("btn_cancel");
        // Here the question about the retreat is still open over the battle.
        if (moment == Moment::InBattle) return;
        tap("btn_ok");
        awaitResult();
        if (moment == Moment::BackOnTheMap) returnToMap();
    }
};

TEST_P(WorldLinkLostTest, EndsInTheErrorSceneAndRestartsCleanly) {
    playUpTo(GetParam());
    dropLink();
    ASSERT_TRUE(runningScene<NetDisconnectScene>());
    // The error scene has replaced the whole stack: neither the town nor the map may be left
    // waiting under it.
    EXPECT_EQ(stage().sceneCount(), 1);
    tap("btn_ok");
    ASSERT_TRUE(playUntil([] { return runningScene<StartGameScene>(); }));
    // A listener that is still registered here would belong to a scene of the lost game, and the
    // next event of its kind would call into it.
    EXPECT_FALSE(hx::EventDispatcher::getInstance()->hasListeners(EVT_TOWN_DATA));
    EXPECT_FALSE(hx::EventDispatcher::getInstance()->hasListeners(EVT_BATTLE_RESULT));

    // The shared dialogs have outlived the restart.
    playUpTo(Moment::BackOnTheMap);
    goHome();
}

// The name is picked by the parameter's position in testing::Values below and not by its value, so
// both lists have to keep the same order and length.
std::string nameOf(const testing::TestParamInfo<Moment>& moment) {
    return std::array{
        "OnTheMap", "PickingAGuard", "UnderTheClouds", "InBattle", "AtTheResult", "BackOnTheMap"}[moment.index];
}

// The first argument is left empty, so the names of the tests begin with the suite itself and
// carry no prefix.
INSTANTIATE_TEST_SUITE_P(, WorldLinkLostTest,
                         testing::Values(Moment::OnTheMap, Moment::PickingAGuard, Moment::UnderTheClouds,
                                         Moment::InBattle, Moment::AtTheResult, Moment::BackOnTheMap),
                         nameOf);

}  // namespace

namespace {

class GuidedWorldRoads : public WorldRoadsTest {
public:
    // Set in the constructor, because GoogleTest runs it before SetUp and the body of the test.
    GuidedWorldRoads() { withTutorial = true; }

    // Turns the guide's pages until she is silent. The limit of 8 rounds, 2.4 s in all, ends the
    // loop when a talk waits for something other than btn_continue; she is then still shown when
    // this returns.
    void hearOut() {
        for (int page = 0; page < 8 && isShown("helper_talk"); ++page, play(0.3f)) {
            if (canTap("btn_continue")) tap("btn_continue");
        }
    }
};

IN_EVERY_LANGUAGE(WorldGuideScreens, GuidedWorldRoads);

// The guide speaks of the tax beside the panel of the town that the player has just sent a guard to, and covers
// none of it: a town west of home, whose panel opens where she stands when she can.
TEST_P(WorldGuideScreens, TheGuideKeepsOffTheOpenTownsPanel) {
    constexpr int WEST_TOWN = 2;
    enterTown([](server::Player& player) {
        player.level = server::balance::WORLD_MAP_LEVEL;
        test::haveBuilding(player, BuildingType::Radar);
        haveTown(player, WEST_TOWN, State::HeldByPlayer);
    });
    play(1);
    hearOut();
    tap("btn_worldmap");
    settle();
    play(1);
    hearOut();
    tapTown(WEST_TOWN);
    tap("tips2/btn_do");
    tap("lv_items/#0");
    play(1);
    hearOut();
    tap("btn_ok");
    settle();
    play(1);
    ASSERT_TRUE(isShown("tips2"));
    // Makes sure that she is at the talk about the tax. At any other line, the places compared
    // below would say nothing about this one.
    ASSERT_EQ(textOf("helper_talk/text_msg"), text("S_TALK_27_2"));
    // World bounds put the panel and her boxes into one space, whatever nodes they hang from.
    // Touching is allowed, overlapping is not.
    const auto keepsOff = [this](const char* when) {
        const Rect panel = widget("tips2")->worldBounds();
        for (const Node* box : HelperTalk::shownBoxes()) {
            EXPECT_TRUE(box->worldBounds().intersection(panel).isEmpty()) << box->name() << " " << when;
        }
    };
    keepsOff("as she speaks");
    saveScreen("talk_beside_town_panel");
    // The view is moved until the panel stands where she does: she makes way.
    ASSERT_FALSE(HelperTalk::shownBoxes().empty());
    // Her place before the move, kept because she is expected to leave it.
    const float her = HelperTalk::shownBoxes().front()->worldBounds().center().x;
    // The panel moves along with the map. With her at 900 and the panel at 500, the map goes 400
    // to the right.
    map().setPosition(map().position() + Vec2{her - widget("tips2")->worldBounds().center().x, 0});
    play(1);
    // The view may stop short at the edge of the map. The panel has to come within 50 of her old
    // place, or the last check would prove nothing.
    ASSERT_LT(std::abs(widget("tips2")->worldBounds().center().x - her), 50) << "the view could not move so far";
    keepsOff("once the panel came under her");
}

}  // namespace
