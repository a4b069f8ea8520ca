// A new account, with the tutorial on, played by touch alone. The test reads the game, and only skips time.
#include "Dialogs/Buildings/DialogBaseUpgraded.h"
#include "Town/Bubbles.h"
#include "Town/BuildingBase.h"
#include "Town/GameLayer.h"
#include "engine/scene/Stage.h"
#include "tests/Dialogs/BuildingDialogTest.h"

using namespace engine;
using namespace BuildingType;

namespace {

constexpr int RADISH = 1, WHEAT = 3;
constexpr int RADISH_SEEDS = 1001, RADISHES = 2001, SCRAP = 2101, MACHETE = 3301;
constexpr const char *BROADCAST = "ui_b_info2.png", *PRODUCE = "ui_b_info3.png", *UPGRADE = "ui_b_shengji.png",
                     *PLANT = "ui_b_zhong.png", *CONFIRM = "ui_b_yes.png";

class FirstHour : public BuildingDialogTest {
protected:
    GameLayer& town() { return *mainScene().m_gameLayer; }
    BuildingBase& onMap(int type) { return *town().getBuilding(own(type).m_uid); }

    // ---- Fingers

    bool isTalking() { return isShown("helper_talk"); }
    void listenToGuide() {
        for (settle(); isTalking(); play(0.3f)) {
            tap("btn_continue");
            ++talkLines;
        }
    }

    /// Gets rid of whatever has opened by itself, or was left open.
    void backToTown() {
        for (listenToGuide(); topDialog(); listenToGuide()) {
            const bool isLevelUp = topDialog() == topDialog<DialogBaseUpgraded>();
            tap({topDialog(), isLevelUp ? "btn_ok" : "button_close"});
            play(0.5f);
        }
    }

    Vec2 onScreen(BuildingBase& building) { return town().getBuildNode()->toWorld(building.position()); }

    void panTo(BuildingBase& building) {
        const Vec2 aim = stage().visibleRect().center() - Vec2(0, 80);
        for (int drags = 0; drags < 10 && (aim - onScreen(building)).length() > 90; ++drags) {
            const Vec2 way = aim - onScreen(building);
            // Far from the selected building, which the finger would drag along.
            BuildingBase* selected = town().m_selectedBuilding;
            const Vec2 from = aim + Vec2(selected && onScreen(*selected).x > aim.x ? -280 : 280, 0);
            drag(from, from + way * std::min(1.f, 200 / way.length()));
        }
    }

    /// Taps on bare ground, which takes the action bar out of the way and brings back the building's bubble.
    void deselect() {
        const auto isBare = [this](Vec2 point) {
            return std::ranges::none_of(town().m_buildings, [&](const auto& entry) {
                const Vec2 from = point - onScreen(*entry.second);
                const bool isTree = !entry.second->isMovable();
                return std::abs(from.x) < (isTree ? 60 : 130) && from.y > -70 && from.y < (isTree ? 130 : 260);
            });
        };
        for (int x = 260; x < 900; x += 40) {
            for (int y = 140; y < 500; y += 40) {
                if (town().m_selectedBuilding && isBare({x, y})) tapAt({x, y});
            }
        }
        play(0.1f);
    }

    /// Its bubble of produce, or else now its ground and now its hint: a neighbour's hint may cover the ground.
    Vec2 pointToTap(BuildingBase& building, int attempt) {
        if (building.canCollect()) return centerOf(building.m_pResourceTips->m_button);
        if (attempt % 2 == 0 || building.m_messages.empty()) return onScreen(building);
        return centerOf(building.m_messages.back()->children().front().get());
    }

    /// Taps until it has had its effect: a passer-by may be in the way, and produce is collected before selecting.
    void tapBuildingUntil(int type, const std::function<bool()>& done) {
        for (int taps = 0; taps < 8; ++taps) {
            backToTown();
            if (done()) return;
            deselect();
            panTo(onMap(type));
            tapAt(pointToTap(onMap(type), taps));
            play(0.4f);
        }
        savePicture("first_hour_stuck");
        throw std::runtime_error(format("taps on the building of type %d come to nothing", type));
    }

    void collect(int type) {
        ASSERT_TRUE(onMap(type).canCollect()) << type;
        tapBuildingUntil(type, [&] { return !onMap(type).canCollect(); });
    }

    void use(int type, const char* action) {
        tapBuildingUntil(type, [&] { return town().m_selectedBuilding == &onMap(type); });
        panTo(onMap(type));
        backToTown();
        press(action);
    }

    // ---- Steps

    void wait(int seconds) {
        skip(seconds);
        play(2);  // buildings take one step of their own each second
        backToTown();
    }

    void waitForBuilders() {
        while (const BuildData* job = data().getUpgradingBuilding()) wait(static_cast<int>(job->getBuildingTime()) + 1);
    }

    void gather() {
        wait(600);
        for (const int type : {House, WoodProducer, StoneProducer}) collect(type);
    }

    void build(int type) {
        backToTown();
        press("btn_build");
        press(format("builddlg_buildtype_%d", row(type, 1).category));
        press(format("dlg_build_item_%d", type));
        press(CONFIRM);
        ASSERT_TRUE(data().m_station.getBuildDataWithType(type)) << type;
        waitForBuilders();
    }

    void upgrade(int type, const char* button = "btn_upgrade") {
        use(type, UPGRADE);
        press(button);
    }

    /// Accepts the open offer, which must cost exactly what it says.
    void payOffer() {
        const int diamonds = data().getGameGold(), price = offeredPrice();
        EXPECT_GT(price, 0);
        acceptOffer();
        EXPECT_EQ(data().getGameGold(), diamonds - price);
    }

    static bool isUpgrading(int type) { return own(type).m_state == BUILD_STATE_UPGRADING; }

    // ---- Chapters

    void settleIn() {
        collect(StoneProducer);
        for (const int type : {CropPlot, House, WoodProducer, Broadcast}) {
            const int heard = talkLines;
            build(type);
            EXPECT_GT(talkLines, heard) << "the guide has nothing to say to the first of type " << type;
        }
        ASSERT_EQ(data().m_stdData.m_level, 2);

        use(Broadcast, BROADCAST);
        press("btn_sendbroadcast");
        EXPECT_TRUE(playUntil([] { return !data().m_guests.empty(); }));
        EXPECT_TRUE(onMap(Broadcast).m_messages.empty()) << "the hint outlives the broadcast";
    }

    void upgradePlainly() {
        const int diamonds = data().getGameGold();
        upgrade(Base);
        ASSERT_TRUE(isUpgrading(Base));
        EXPECT_EQ(data().getGameGold(), diamonds);
        waitForBuilders();
        ASSERT_EQ(own(Base).getLevel(), 2);
        collect(WoodProducer);
        build(Research);
    }

    void upgradeWithDiamonds() {
        ASSERT_LT(data().getWood(), row(House, 2).wood);
        upgrade(House);
        payOffer();
        EXPECT_TRUE(isUpgrading(House));

        upgrade(Storehouse, "btn_now");
        payOffer();
        EXPECT_EQ(own(Storehouse).getLevel(), 2);
        waitForBuilders();
    }

    void growACrop() {
        use(Research, PRODUCE);
        press(format("lv_item/@%d", WHEAT));
        takeToasts();
        press("btn_research");
        EXPECT_EQ(takeToasts(), std::vector{text("S_RESEARCHITEM_FAIL_2")});

        const _seedinfo& radish = *tables().getSeedInfo(RADISH);
        const int seeds = data().getItemCount(RADISH_SEEDS);
        press(format("lv_item/@%d", RADISH));
        press("btn_research");
        wait(radish.growTime + 1);
        collect(Research);
        EXPECT_EQ(data().getItemCount(RADISH_SEEDS), seeds + radish.yield);

        use(CropPlot, PLANT);
        press(format("seed_dlg_item_%d", RADISH));
        wait(radish.growTime + 1);
        collect(CropPlot);
        EXPECT_EQ(data().getItemCount(RADISHES), radish.yield);
    }

    void upgradeWithBusyBuilders() {
        gather();
        build(DogHouse);
        upgrade(StoneProducer);
        upgrade(Broadcast);

        upgrade(Research);
        payOffer();
        EXPECT_EQ(own(StoneProducer).getLevel(), 2);
        EXPECT_TRUE(isUpgrading(Research));

        const int diamonds = data().getGameGold();
        upgrade(WoodProducer);
        press({topDialog(), "btn_ad"});
        finishAd();
        EXPECT_EQ(own(Broadcast).getLevel(), 2);
        EXPECT_TRUE(isUpgrading(WoodProducer));
        EXPECT_EQ(data().getGameGold(), diamonds);
        waitForBuilders();
    }

    void makeAnItem() {
        gather();
        upgrade(Base);
        waitForBuilders();
        ASSERT_EQ(own(Base).getLevel(), 3);
        build(Workshop);
        collect(DogHouse);

        const int scrap = data().getItemCount(SCRAP);
        use(Workshop, PRODUCE);
        press(format("lv_item/@%d", MACHETE));
        press("btn_make_item");
        EXPECT_EQ(data().getItemCount(MACHETE), 1);
        EXPECT_LT(data().getItemCount(SCRAP), scrap);
    }

    int talkLines = 0;
};

TEST_F(FirstHour, FromANewAccountToTownHallLevelThree) {
    withTutorial = true;
    enterTown();
    wait(1);
    ASSERT_NO_FATAL_FAILURE(settleIn());
    ASSERT_NO_FATAL_FAILURE(upgradePlainly());
    ASSERT_NO_FATAL_FAILURE(upgradeWithDiamonds());
    ASSERT_NO_FATAL_FAILURE(growACrop());
    ASSERT_NO_FATAL_FAILURE(upgradeWithBusyBuilders());
    ASSERT_NO_FATAL_FAILURE(makeAnItem());

    backToTown();
    saveScreen("town_after_first_hour");
    EXPECT_GT(talkLines, 10);
    expectModelMatchesServer();
}

}  // namespace
