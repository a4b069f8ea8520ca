// A new player who keeps both builders busy, spends no diamonds, and tries each feature as soon as it opens.

#include "Data/Builders.h"
#include "Town/Animal.h"
#include "tests/play/support/NewPlayerTest.h"

using namespace engine;
using namespace BuildingType;

namespace {

constexpr int MINUTE = 60;
constexpr int RADISH = 1, RADISH_SEEDS = 1001;
/// What a person needs to look around and decide, besides the time of the taps.
constexpr int SECONDS_TO_THINK = 5;
constexpr int SHORTEST_ROUND = 45;
/// In the order in which the guide names them.
constexpr int WANTED[] = {CropPlot, House,    WoodProducer, Broadcast, StoneProducer,
                          Radar,    Research, DogHouse,     Workshop,  SteelProducer};

class EveryGate : public NewPlayerTest {
protected:
    struct Feature {
        const char* button;
        int level;
        std::function<void()> tryOut = [] {};
    };

    static int level() { return data().m_stdData.m_level; }
    int secondsPlayed() { return static_cast<int>(clock.wallSeconds() - START_TIME); }
    void lookAround() { EXPECT_THAT(screenFaults(), testing::IsEmpty()); }

    // ---- The town

    static auto buildings() { return data().m_station.m_buildings | std::views::values; }
    static bool canPay(const _BuildInfo& row) {
        return data().getGold() >= row.gold && data().getWood() >= row.wood && data().getStone() >= row.stone &&
               data().getSteel() >= row.steel;
    }

    /// Null unless it could be started now, were the goods there.
    static const _BuildInfo* upgradeOf(const BuildData& building) {
        const _BuildInfo* next = tables().getBuildInfo(building.m_id, building.getLevel() + 1);
        const int reached = building.m_id == Base ? level() : own(Base).getLevel();
        return next && next->needLevel <= reached && building.m_state == BUILD_STATE_NORMAL ? next : nullptr;
    }

    /// Something new, or else the town hall, or else the cheapest upgrade.
    bool startAJob() {
        for (const int type : WANTED) {
            const bool isSparePlot = type == CropPlot && data().m_station.getBuildDataWithType(CropPlot);
            if (!isSparePlot && isBuildable(type) && canPay(row(type, 1))) return place(type), true;
        }
        const BuildData* best = nullptr;
        const auto price = [](const BuildData& building) {
            return building.m_id == Base ? 0 : upgradeOf(building)->gold;
        };
        for (const auto& building : buildings()) {
            const _BuildInfo* next = upgradeOf(*building);
            if (next && canPay(*next) && (!best || price(*building) < price(*best))) best = building.get();
        }
        if (!best) return false;
        upgrade(*best);
        EXPECT_TRUE(best->isUpgrading()) << best->m_id;
        return true;
    }

    void collectEverything() {
        for (const auto& building : buildings()) {
            if (onMap(*building).canCollect()) collect(*building);
        }
    }

    void plant(int crop) {
        use(own(CropPlot), PLANT);
        press(format("seed_dlg_item_%d", crop));
    }

    /// The builders get work; when the goods do not run to any, everything is collected first.
    void playARound() {
        for (bool collected = false; hasFreeBuilder();) {
            if (startAJob()) {
                skip(SECONDS_TO_THINK);
                continue;
            }
            if (std::exchange(collected, true)) break;
            collectEverything();
        }
        wait(hasFreeBuilder() ? SHORTEST_ROUND
                              : static_cast<int>(data().getUpgradingBuilding()->getBuildingTime()) + 1);
    }

    void growTheFirstMeal() {
        place(CropPlot);
        waitForBuilders();
        EXPECT_LT(secondsPlayed(), 30) << "nothing is finished in the first half minute";
        plant(RADISH);
        wait(tables().getSeedInfo(RADISH)->growTime);
        collect(own(CropPlot));
        backToTown();
        press("p_task");
        lookAround();
        press("btn_yes");
        EXPECT_GT(data().getResource(ResKind::Heart), 0);
    }

    /// Calls for guests and takes them in while beds and gold last.
    void recruit() {
        waitForBuilders();
        use(own(Broadcast), BROADCAST);
        press("btn_sendbroadcast");
        wait(1);
        collectEverything();
        const auto waiting = data().m_guests | std::views::keys;
        for (const uint32_t id : std::vector(waiting.begin(), waiting.end())) {
            if (!data().m_guests.contains(id)) continue;  // he stood in front of another, and was tapped first
            for (int taps = 0; taps < 8 && !isShown("btn_guyong"); ++taps) {
                wait(0);  // for whoever is in the way to move on
                deselect();
                panTo(*town().getRole(id));
                // Elsewhere on him now and then, since a building's bubble may stand over the rest.
                constexpr float HEIGHTS[] = {24, 8, 40, 56};
                tapAt(onScreen(*town().getRole(id)) + Vec2(0, HEIGHTS[taps % 4]));
                settle();
            }
            lookAround();
            press("btn_guyong");
            backToTown();
        }
        EXPECT_GT(data().m_roles.size(), 3u);
    }

    // ---- The features. Each starts with its screen open.

    void buySeeds() {
        const int seeds = data().getItemCount(RADISH_SEEDS);
        const std::string offer = format("listview_items_buy/@%d", RADISH_SEEDS);
        press(offer + "/sprite_img");
        press(offer + "/button_do");
        press("btn_ok");
        EXPECT_EQ(data().getItemCount(RADISH_SEEDS), seeds + 1);
    }

    void winABattle() {
        awaitResult();
        listenToGuide();
        lookAround();
        EXPECT_EQ(data().m_battleResult[BATTLE_RESULT_OUTCOME], BATTLE_WON);
        press("btn_return");
        listenToGuide();
    }

    void freeTheNearestTown() {
        tapTown(NEAREST_TOWN);
        press("tips0/btn_do");
        attack(NEAREST_TOWN);
        winABattle();
        goHome();
    }

    void visitANeighbour() {
        press("sv_ranking/btn_visit");
        EXPECT_EQ(mainScene().m_mode, MAIN_MODE_VISIT);
        lookAround();
        press("btn_harvest");
        goHome();
    }

    void winADungeon() {
        press("lv_achieve/@1/btn_attack");
        press("btn_fight");
        winABattle();
    }

    /// The button must bring the player something.
    std::function<void()> claim(const char* button) {
        return [=, this] {
            const server::Player before = player();
            press(button);
            if (isShown("ad_card")) finishAd();
            wait(10);
            const server::Player after = player();
            const auto goods = [](const server::Player& p) {
                return std::tie(p.gold, p.wood, p.stone, p.steel, p.diamonds, p.items);
            };
            EXPECT_NE(goods(after), goods(before));
        };
    }

    std::vector<Feature> features() {
        return {{"btn_book", 1},
                {"btn_option", 1},
                {"btn_pvp", 1},
                {"btn_shop", GameCfg::btnshowshop, [this] { buySeeds(); }},
                {"btn_survivors", GameCfg::btnshowrole},
                {"btn_respack", GameCfg::respacklevel},
                {"btn_loginday", GameCfg::logindaylevel, claim("lv_achieve/#0/btn_get")},
                {"btn_achieve", GameCfg::achievelevel, claim("@201/btn_get")},
                {"btn_worldmap", GameCfg::worldmaplevel, [this] { freeTheNearestTown(); }},
                {"btn_friends", GameCfg::chatminlevel},
                {"btn_box", GameCfg::mboxlevel, claim("btn_open")},
                {"btn_luckdraw", GameCfg::luckdrawlevel, claim("btn_goldget")},
                {"btn_findbox", GameCfg::findboxlevel, claim("btn_open")},
                {"btn_hero", GameCfg::herolevel},
                {"btn_ad", GameCfg::herolevel},  // it has no gate, and comes after ten minutes
                {"btn_top100", GameCfg::rankinglistlevel, [this] { visitANeighbour(); }},
                {"btn_fb", GameCfg::fubenlevel, [this] { winADungeon(); }}};
    }

    void enter(const Feature& feature) {
        backToTown();
        press(feature.button);
        listenToGuide();
        ASSERT_TRUE(topDialog() || runningScene<WorldMapScene>());
        lookAround();
        feature.tryOut();
        backToTown();
        settle();
        // The client alone has these two states, for the second in which it celebrates.
        const auto isJustFinished = [](const auto& building) {
            return building->m_state == BUILD_STATE_BUILD_FINISHED || building->m_state == BUILD_STATE_UPGRADE_FINISHED;
        };
        EXPECT_TRUE(playUntil([&] { return std::ranges::none_of(buildings(), isJustFinished); }));
        expectModelMatchesServer();
    }
};

TEST_F(EveryGate, OpensWithinAboutAnHourAndLeadsSomewhere) {
    arrive();
    growTheFirstMeal();
    for (const Feature& feature : features()) {
        SCOPED_TRACE(feature.button);
        const bool isFight = feature.button == std::string("btn_worldmap") || feature.button == std::string("btn_fb");
        while (level() < feature.level || (isFight && !data().m_station.getBuildDataWithType(Radar))) {
            ASSERT_LT(secondsPlayed(), 70 * MINUTE) << "at level " << level();
            playARound();
        }
        std::cout << format("%2d:%02d  level %2d  %s\n", secondsPlayed() / MINUTE, secondsPlayed() % MINUTE, level(),
                            feature.button);
        if (isFight) recruit();
        if (feature.button == std::string("btn_luckdraw")) wait(2 * MINUTE);  // to save up for a spin
        collectEverything();
        ASSERT_NO_FATAL_FAILURE(enter(feature));
    }

    saveScreen("town_with_every_gate_open");
    EXPECT_THAT(logged("no handler"), testing::IsEmpty());
}

}  // namespace
