// Most of what the monkey can find, it finds under the sanitizers. For a long run:
//     MONKEY_SEED=7 MONKEY_FRAMES=250000 build/sanitize/bin/game_tests --gtest_filter='MonkeyTest.*'
// MONKEY_TRACE=1 prints each deed.

#include "tests/play/support/Monkey.h"

using namespace testing;

namespace {

constexpr int SHORT_RUN = 5000;
constexpr int FRAMES_AWAY_FROM_HOME = 600;

class MonkeyTest : public Monkey {
protected:
    /// The client keeps a building in a finished state until its next update; the server has no such states.
    void letFinishedJobsSettle() {
        const auto isFinished = [](const auto& entry) {
            const int state = entry.second->m_state;
            return state == BUILD_STATE_BUILD_FINISHED || state == BUILD_STATE_UPGRADE_FINISHED;
        };
        EXPECT_TRUE(playUntil([&] {
            player();  // brings in the answers that are on their way
            return std::ranges::none_of(data().m_station.m_buildings, isFinished);
        }));
    }

    /// From the program's start.
    void run(const Prepare& prepare) {
        storeNewAccount(prepare);
        account.playerId = 0;  // whoever is logged in, for it may register another account
        app.onStart();

        const int length = numberFromEnvironment("MONKEY_FRAMES", SHORT_RUN);
        while (frames < length && !HasFailure()) {
            for (const int end = frames + FRAMES_AWAY_FROM_HOME; frames < end;) doAnything();
            findWayHome();
            letFinishedJobsSettle();
            expectModelMatchesServer();
            EXPECT_THAT(logged("missing "), IsEmpty());
            EXPECT_THAT(logged("server: message"), IsEmpty());
        }
        std::printf("%d frames\n%zu scenes:%s\n%zu dialogs:%s\n", frames, scenesSeen.size(), listed(scenesSeen).c_str(),
                    dialogsSeen.size(), listed(dialogsSeen).c_str());
    }
};

TEST_F(MonkeyTest, PlaysABeginner) {
    withTutorial = withLoginRewards = true;
    run({});
    EXPECT_GE(dialogsSeen.size(), 15u);
}

TEST_F(MonkeyTest, PlaysAVeteran) {
    run([this](server::Player& player) { furnish(player); });
    EXPECT_GE(scenesSeen.size(), 9u);
    EXPECT_GE(dialogsSeen.size(), 25u);
}

}  // namespace
