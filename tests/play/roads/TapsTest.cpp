// A tap goes where the player aimed it, also at the moment that something opens over it.

#include "Common/TalkIds.h"
#include "Dialogs/Buildings/BuildDlg.h"
#include "Scenes/OptionDlg.h"
#include "Town/Bubbles.h"
#include "server/rules/Town.h"
#include "tests/Town/TownTest.h"

using namespace engine;

namespace {

// Taps a screen position just as the guide starts to talk, and checks that the button there
// answers while the talk stays on its line. Each test opens the town with the greeting dismissed,
// notes where its button is, and sets off something the guide comments on. The position has to be
// read before the talk opens.
class Taps : public TownTest {
public:
    bool isTalking() { return scene().childByName("helper_talk") != nullptr; }
    std::string talkLine() { return textOf("helper_talk/text_msg"); }
    /// With the guide's greeting over.
    void openTownWithTheGuide(const Prepare& prepare) {
        withTutorial = true;
        openTown(prepare);
        // Three presses at most, so a greeting that never ends fails the assert below instead of
        // looping forever.
        for (int presses = 0; isTalking() && presses < 3; ++presses) {
            releaseEscape(app);
            play(0.5f);
        }
        ASSERT_FALSE(isTalking());
    }
    /// Frames until the guide begins to talk.
    void untilTheGuideTalks() {
        // Goes frame by frame to stop on the very frame the talk appears; a longer step would miss
        // the moment under test.
        for (int frames = 0; !isTalking() && frames < 600; ++frames) step();
        ASSERT_TRUE(isTalking());
    }
};

TEST_F(Taps, OneAsABuildingFinishesReachesTheCogAndLeavesTheGuidesFirstLine) {
    constexpr int RADAR_LEVEL = 1;
    int seconds = 0;
    openTownWithTheGuide([&](server::Player& player) {
        server::Building& radar = test::haveBuilding(player, BuildingType::Radar, RADAR_LEVEL);
        radar.state = server::BuildingState::Constructing;
        // Construction counts from the player's creation, so moving the clocks on by the build
        // time and one second more finishes it.
        radar.stateTime = player.created;
        seconds = tables().getBuildInfo(BuildingType::Radar, RADAR_LEVEL)->buildTime;
    });
    const Vec2 cog = centerOf("btn_option");
    advanceClocks(seconds + 1);
    untilTheGuideTalks();
    tapAt(cog);
    settle();
    EXPECT_TRUE(topDialog<OptionDlg>());
    EXPECT_EQ(talkLine(), text(format("S_TALK_%d_1", TALK_FIRST_RADAR)));

    // Once she can be seen, a tap on her box goes to her.
    releaseEscape(app);
    settle();
    play(0.7f);
    tap("helper_talk/btn_continue");
    EXPECT_EQ(talkLine(), text(format("S_TALK_%d_2", TALK_FIRST_RADAR)));
}

TEST_F(Taps, TheNextAfterTheFirstHarvestReachesWhatItAimsAt) {
    openTownWithTheGuide([](server::Player& player) {
        const int uid = player.newUid();
        // Planted long before the player was created, so the crop is ripe as soon as the town
        // opens.
        player.buildings[uid] = {.uid = uid, .type = BuildingType::CropPlot, .x = 52, .y = 38,
                                 .stateTime = player.created - 100'000, .seed = 1, .plantTime = player.created - 100'000};
    });
    BuildingBase& plot = building(BuildingType::CropPlot);
    ASSERT_TRUE(plot.canCollect());
    lookAt(plot);
    const Vec2 build = centerOf("btn_build");
    tapAt(plot.m_pResourceTips->m_button->worldBounds().center());
    untilTheGuideTalks();
    // The plot is empty now, so the first tap did harvest it.
    EXPECT_FALSE(plot.canCollect());
    const std::string first = talkLine();
    tapAt(build);
    settle();
    EXPECT_TRUE(topDialog<BuildDlg>());
    EXPECT_EQ(talkLine(), first);
}

}  // namespace
