// Every gain into stores that are nearly full: each clips to the storehouse's room and says what did not fit, or,
// where the player chooses it, asks first; what a neighbour's town cannot give stays there.

#include "Dialogs/Battle/WinDialog.h"
#include "Dialogs/Framework/DialogTools.h"
#include "Dialogs/Framework/MessageDialog.h"
#include "Dialogs/Rewards/AchievementDialogs.h"
#include "server/rules/Balance.h"
#include "server/rules/Goods.h"
#include "server/rules/Raids.h"
#include "server/rules/Town.h"
#include "tests/Dialogs/PeopleTest.h"
#include "tests/server_support/Neighbours.h"

using namespace engine;
using server::Player;
using testing::HasSubstr;

namespace {

constexpr int ROOM = 10;  // what the storehouse has room for when a gain comes
constexpr int PINE = 2001;
constexpr int NEAREST_TOWN = 1;
constexpr int MIDDLING_NEIGHBOUR = test::SMALLEST_NEIGHBOUR + 6;

class StoresTest : public PeopleTest {
public:
    /// At level 12, rich, with two heroes, and with the Storehouse as a veteran's.
    void enterNearlyFull(int kind, const Prepare& prepare = {}) {
        enter([&](Player& player) {
            player.level = 12;
            have(player, MARA, 3, "Mara");
            have(player, GUS, 3, "Gus");
            player.towns[NEAREST_TOWN] = {.id = NEAREST_TOWN, .state = server::WorldTown::State::HeldByMonsters};
            if (prepare) prepare(player);
        });
        fill(kind, ROOM);
    }
    /// Leaves `room` free of that kind, as the server tells the client.
    void fill(int kind, int room) {
        serverDoes([=](server::Request& request) {
            Player& player = request.player();
            take(request, {kind, held(player, kind)});
            give(request, {kind, roomFor(request.tables(), player, kind) - room});
        });
    }
    int roomOnServer(int kind) {
        int room = 0;
        serverDoes([&](server::Request& request) { room = roomFor(request.tables(), request.player(), kind); });
        return room;
    }
    /// The question of a claim that would not all fit, which is then answered yes.
    void expectQuestionAndTake(int kind, int count, const std::string& picture) {
        auto* question = topDialog<MessageDialog>();
        ASSERT_TRUE(question) << "it asks first";
        EXPECT_THAT(textOf({question, "text_msg"}),
                    HasSubstr(LStrings::format("S_SHOP_PAST_ROOM", ROOM, rewardName(kind), count - ROOM, count)));
        saveScreen(picture);
        press("btn_ok");
    }
    void winBattle() { ASSERT_TRUE(playUntil([] { return topDialog<WinDialog>(); }, 180)); }
    GameLayer& layer() { return *mainScene().m_gameLayer; }

    int64_t hostHeld = -1;  // of the neighbour who was harvested or raided, after it
    int64_t hostBefore = -1;
};

/// A way to a gain of `kind`, which returns how much of it the gain brought, fitting or not.
struct Gain {
    const char* name;
    int kind;
    bool asks;       // the player chose it, and is asked first
    bool hostKeeps;  // it came from a neighbour, who keeps what did not fit
    bool waits = false;  // it stays where it was made
    std::function<int(StoresTest&)> take;
    StoresTest::Prepare prepare = {};
};

void PrintTo(const Gain& gain, std::ostream* out) { *out << gain.name; }

int harvest(StoresTest& t, int kind) {
    const Player host = t.server->player(MIDDLING_NEIGHBOUR);
    int yield = 0;
    for (const auto& [uid, building] : host.buildings) {
        if (rowOf(t.tables(), building).resType == kind) yield += server::balance::HARVEST_PER_LEVEL * building.level;
    }
    t.hostBefore = held(host, kind);
    t.press("btn_top100");
    t.press(format("sv_ranking/@%d", MIDDLING_NEIGHBOUR));
    t.press("btn_harvest");
    t.hostHeld = held(t.server->player(MIDDLING_NEIGHBOUR), kind);
    return yield;
}

const Gain GAINS[] = {
    {"LogInDay", ResKind::Wood, true, false, false,
     [](StoresTest& t) {
         if (!StoresTest::topDialog<DialogLoginDay>()) t.press("btn_loginday");
         t.press("lv_achieve/#0/btn_get");  // the first day: gold, 200 wood and seeds
         return 200;
     }},
    {"AdReward", ResKind::Stone, true, false, false,
     [](StoresTest& t) {
         hx::raise(nullptr, EVT_MENU_AD);
         t.settle();
         t.tap("btn_playad");
         t.finishAd();
         t.press("node_item0/btn_get");
         return 400;
     },
     [](Player& player) { player.rewards.adOffers = {{ResKind::Stone, 400}, {ResKind::Diamonds, 3}, {2101, 2}}; }},
    {"ResourcePack", ResKind::Steel, true, false, false,
     [](StoresTest& t) {
         t.press("btn_respack");
         t.press("lv_items/@5");  // 300 steel, and the question says the price too
         return 300;
     }},
    {"ClearingATree", ResKind::Wood, false, false, false,
     [](StoresTest& t) {
         t.select(t.building(PINE));
         t.tap("ui_b_chan.png");
         t.press("btn_ok");
         return t.tables().getBuildInfo(PINE, 1)->wood;
     }},
    {"TownSpoils", ResKind::Wood, false, false, false,
     [](StoresTest& t) {
         t.data().attackTown(NEAREST_TOWN, false);
         t.settle();
         t.winBattle();
         return t.tables().getTownInfo(NEAREST_TOWN)->rewardWood;
     }},
    {"TownSpoilsDoubled", ResKind::Wood, false, false, false,
     [](StoresTest& t) {
         t.data().attackTown(NEAREST_TOWN, false);
         t.settle();
         t.winBattle();
         t.press("btn_showad");
         t.finishAd();
         return 2 * t.tables().getTownInfo(NEAREST_TOWN)->rewardWood;
     }},
    {"Raid", ResKind::Stone, false, true, false,
     [](StoresTest& t) {
         const auto host = t.addOtherPlayer([](Player& player) {
             player.roles.clear();
             player.stone = 5000;
         });
         t.hostBefore = 5000;
         const server::Loot loot = server::lootOf(t.server->player(host->id()), t.server.now());
         t.data().visitTown(host->id(), VISIT_MODE_NORMAL);
         t.settle();
         t.press("btn_attack"), t.press("btn_fight");
         t.winBattle();
         t.hostHeld = t.server->player(host->id()).stone;
         return loot[ResKind::Stone - ResKind::Gold];
     }},
    {"Harvest", ResKind::Wood, false, true, false, [](StoresTest& t) { return harvest(t, ResKind::Wood); }},
    {"Sawmill", ResKind::Wood, false, false, true,
     [](StoresTest& t) {
         const server::Building mill = test::buildingOf(t.player(), BuildingType::WoodProducer);
         const int ready = server::produceOf(t.tables(), mill, t.server.now());
         t.tapBuilding(t.building(BuildingType::WoodProducer));
         return ready;
     }},
};

class EveryGain : public StoresTest, public testing::WithParamInterface<Gain> {};

// A gain into stores with room for 10: only 10 comes in, and the rest is named with its amount, on the Victory dialog
// or in a toast; a claim asks first; a neighbour keeps what the guest could not carry.
TEST_P(EveryGain, ClipsToTheRoomAndSaysWhatDidNotFitOrAsksFirst) {
    const Gain& gain = GetParam();
    withLoginRewards = std::string_view(gain.name) == "LogInDay";
    enterNearlyFull(gain.kind, gain.prepare);
    takeToasts();
    const int brought = gain.take(*this);
    ASSERT_GT(brought, ROOM);
    if (gain.asks) expectQuestionAndTake(gain.kind, brought, "stores/" + std::string(gain.name) + "_question");
    play(0.5f);

    EXPECT_EQ(roomOnServer(gain.kind), 0);
    EXPECT_EQ(held(player(), gain.kind), data().getResourceCap(gain.kind)) << "it filled the store, and no more";
    expectModelMatchesServer();
    const std::string lost = rewardText(gain.kind, brought - ROOM);
    if (auto* victory = topDialog<WinDialog>()) {
        // Among the other full stores of a veteran.
        EXPECT_THAT(textOf({victory, "text_left_out"}), HasSubstr(lost));
        // Each spoil shows what fitted of what was taken.
        const std::string slot = format(isShown("lv_reward") ? "lv_reward/@%d/" : "lv_prizes/@%d/", gain.kind);
        EXPECT_EQ(textOf(slot + (isShown("lv_reward") ? "txt_count" : "count")), std::to_string(ROOM));
        EXPECT_EQ(textOf(slot + "txt_taken"), LStrings::format("S_WIN_OF_TAKEN", brought));
        saveScreen("stores/" + std::string(gain.name));
    } else if (gain.waits) {
        EXPECT_THAT(takeToasts(), testing::Contains(HasSubstr(LStrings::format("S_STORE_WAITS", lost,
                                                                               text("S_BUILD_WOOD")))));
    } else if (gain.hostKeeps) {
        EXPECT_THAT(takeToasts(), testing::Contains(HasSubstr(lost)));
    } else {
        EXPECT_THAT(takeToasts(), testing::Contains(HasSubstr(LStrings::format("S_STORE_LOST", lost))));
    }
    if (gain.hostKeeps) {
        EXPECT_EQ(hostBefore - hostHeld, ROOM) << "the neighbour keeps what was not carried";
    }
}

INSTANTIATE_TEST_SUITE_P(, EveryGain, testing::ValuesIn(GAINS), [](const auto& gain) { return gain.param.name; });

// The keepsake that a dungeon is fought for was the eighth spoil, out of the row's sight until it was dragged.
TEST_F(StoresTest, ADungeonsOwnRewardsLeadItsSpoilsKeepsakeFirst) {
    enterNearlyFull(ResKind::Wood);
    press("btn_fb");
    press("lv_achieve/@1/btn_attack"), press("btn_fight");
    winBattle();
    const auto& leader = tables().getMonGenList(tables().getFuben(1)->monGenId)->front();
    const auto* prizes = widget<ListView>("lv_prizes");
    ASSERT_GE(prizes->rowCount(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(prizes->row(i)->tag(), leader.dropItem[i]) << i;
    EXPECT_EQ(prizes->row(0)->tag(), BADGE) << "the keepsake";
    EXPECT_TRUE(prizes->row(0)->worldBounds().overlaps(prizes->worldBounds()));
    EXPECT_EQ(prizes->offset(), 0);
}

class StoreCounters : public InEveryLanguage, public StoresTest {
protected:
    const Widgets counter(int kind) { return Widgets(widget(format("ui_res_%d", kind))); }
    float gauge(int kind) { return counter(kind).get<Bar>("bar_store")->percent(); }
    std::string gaugeFrame(int kind) { return counter(kind).get<Bar>("bar_store")->frameName(); }
    Color number(int kind) { return counter(kind).get<Text>("text_res_num")->style().color; }
};
INSTANTIATE_TEST_SUITE_P(, StoreCounters, EVERY_LANGUAGE, [](const auto& language) { return std::string(language.param); });

// Wood at 95% of its room is nearly full, stone is full, and steel at half has room: each counter says which.
TEST_P(StoreCounters, ShowHowFullEachStoreIs) {
    enterNearlyFull(ResKind::Stone, [](Player& player) { player.wood = player.steel = 0; });
    fill(ResKind::Stone, 0);
    const int woodCap = data().getResourceCap(ResKind::Wood), steelCap = data().getResourceCap(ResKind::Steel);
    fill(ResKind::Wood, woodCap / 20);
    fill(ResKind::Steel, steelCap / 2);
    play(1.1f);

    EXPECT_EQ(gaugeFrame(ResKind::Stone), "hud_gauge_red.png");
    EXPECT_EQ(gauge(ResKind::Stone), 100);
    EXPECT_EQ(gaugeFrame(ResKind::Wood), "hud_gauge_amber.png");
    EXPECT_EQ(gauge(ResKind::Wood), 95);
    EXPECT_EQ(gaugeFrame(ResKind::Steel), "hud_gauge_green.png");
    EXPECT_EQ(gauge(ResKind::Steel), 50);
    EXPECT_NE(number(ResKind::Stone), number(ResKind::Steel));
    EXPECT_NE(number(ResKind::Wood), number(ResKind::Steel));
    EXPECT_NE(number(ResKind::Wood), number(ResKind::Stone));
    for (const int unlimited : {ResKind::Gold, ResKind::Diamonds, ResKind::Heart}) {
        EXPECT_FALSE(counter(unlimited).optional().get<Bar>("bar_store") &&
                     counter(unlimited).get<Bar>("bar_store")->isVisible())
            << unlimited;
    }
    saveScreen("store_nearly_full");

    // Spending gives room again, and the counter says so at once.
    serverDoes([](server::Request& request) { take(request, {ResKind::Stone, held(request.player(), ResKind::Stone) / 2}); });
    EXPECT_EQ(gaugeFrame(ResKind::Stone), "hud_gauge_green.png");
    EXPECT_EQ(number(ResKind::Stone), number(ResKind::Steel));
}

}  // namespace
