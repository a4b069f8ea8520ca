// What a player has used up stays used up when the game and the server are killed, and its wait goes on from where
// it stood.

#include "Town/BuildingKinds.h"
#include "engine/core/Clock.h"
#include "engine/io/Settings.h"
#include "tests/Town/TownTest.h"

using namespace engine;

namespace {

class Kill : public TownTest {
protected:
    int radioDue() {
        const BuildData& station = *data().m_station.getBuildDataWithType(BuildingType::Broadcast);
        return station.m_seed + tables().getBuildInfo(BuildingType::Broadcast, station.m_level)->broadcastCooldown();
    }
};

TEST_F(Kill, WhatWasUsedUpBeforeAKillIsStillUsedUpAndItsWaitGoesOn) {
    settings().setInt("showadbtn_lasttime", 1);  // due
    openTown([](server::Player& player) {
        test::makeRich(player);
        test::haveBuilding(player, BuildingType::Broadcast);
        player.level = GameCfg::adlevel;
    });
    // Each is used up from the town, as a player does, and says when it is due again, as the game sees it. The
    // clocks of the game and of the server go together here.
    struct Wait {
        const char* name;
        std::function<void()> use;
        std::function<int()> due;
    };
    const Wait waits[] = {
        {"the radio's free call", [this] { broadcastForGuests(); }, [this] { return radioDue(); }},
        {"the Bonus button", [this] { press("btn_ad"); },
         [] { return data().m_adBtnShowTime; }},
        {"the ad card's wait",
         [this] {
             press("btn_playad");
             finishAd();
         },
         [] { return settings().getInt("ad_lasttime"); }},
    };
    std::map<std::string, int> before;
    for (const Wait& wait : waits) {
        wait.use();
        before[wait.name] = wait.due();
    }
    const int adsWatched = player().rewards.today.adsWatched;
    while (topDialog()) press("button_close");
    startPlacing(BuildingType::House);
    press("ui_b_yes.png");
    skip(20);

    server.kill();
    killGame();
    startAgain();
    for (const Wait& wait : waits) {
        EXPECT_EQ(wait.due(), before[wait.name]) << wait.name;
        EXPECT_GT(wait.due(), GameData::getTimeSecondNow()) << wait.name;
    }
    EXPECT_FALSE(isShown("btn_ad")) << "it comes back when its wait is over";
    EXPECT_EQ(player().rewards.today.adsWatched, adsWatched);

    select(building(BuildingType::Broadcast));
    press("ui_b_info2.png");
    EXPECT_EQ(textOf("text_time_label"), text("S_FACT_NEXT_CALL"));
    saveScreen("kill_radio_waits");
}

}  // namespace
