/*
 * Plays rewarded ads with a simulated host and counts the rewards paid. Codes arrive on another
 * thread, as a host's may, and the reward is counted in the engine's next step on the main thread.
 */
#include "Platform/ADHelper.h"

#include "tests/support/EngineTest.h"

namespace {

class ADHelperTest : public EngineTest {
protected:
    // The time passes before the codes arrive, so it is the length of the ad. The join makes sure
    // that they are all in before the step.
    void hostReports(const std::vector<int>& codes, int afterSeconds) {
        clock.advance(afterSeconds);
        std::thread([&] {
            for (const int code : codes) Java_com_Brightmere_game_TTAdHelper_onAdComplate(nullptr, nullptr, code);
        }).join();
        step(0);
    }

    int rewards = 0;
    const AdCallback count = [this, mainThread = std::this_thread::get_id()](int result) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        rewards += result;
    };
};

TEST_F(ADHelperTest, RewardsOnceForAnAdThatWasEarnedThenClosedAndLastedLongEnough) {
    // Ten seconds suffice and nine do not; a 1 after the 0 comes too late, and repeated codes pay
    // once.
    const struct {
        std::vector<int> codes;
        int seconds, rewards;
    } cases[] = {{{1, 0}, 10, 1}, {{1, 0}, 9, 0},        {{0, 1}, 30, 0},
                 {{0}, 30, 0},    {{1, 1, 0, 0}, 30, 1}, {{2, 0}, 30, 0}};
    RewardedAd ad;
    for (const auto& each : cases) {
        ad.play(count);
        hostReports(each.codes, each.seconds);
        EXPECT_EQ(std::exchange(rewards, 0), each.rewards) << testing::PrintToString(each.codes) << each.seconds;
    }

    ad.playWithoutMinimumTime(count);
    hostReports({1, 0}, 1);
    EXPECT_EQ(rewards, 1);
}

TEST_F(ADHelperTest, AHandlerGoesWithItsOwnerAndTakesNoOtherWithIt) {
    // The ad is a temporary, gone before the host reports.
    RewardedAd().play(count);
    hostReports({1, 0}, 10);
    EXPECT_EQ(rewards, 0);

    RewardedAd later;
    {
        RewardedAd earlier;
        earlier.play(count);
        later.play(count);
    }
    hostReports({1, 0}, 10);
    EXPECT_EQ(rewards, 1);
}

}  // namespace
