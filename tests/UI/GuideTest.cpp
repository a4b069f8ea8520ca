// The guide's talks as players meet them in the town.

#include "Common/TalkIds.h"
#include "engine/core/Format.h"
#include "tests/play/support/GameTest.h"

using namespace engine;

namespace {

class Guide : public GameTest {
protected:
    Guide() { withTutorial = true; }

    /// Pages through the open talk and returns its first line, or "" when none is open.
    std::string hearOut() {
        if (!isShown("helper_talk")) return "";
        const std::string first = textOf("helper_talk/text_msg");
        for (; isShown("helper_talk"); play(0.3f)) tap("btn_continue");
        return first;
    }
    static std::string firstLineOf(int talk) { return text(format("S_TALK_%d_1", talk)); }
    void askAgain() {
        tap("btn_help");
        play(0.3f);
    }
};

// Two accounts take turns on one computer, and so share one store: each keeps its own place in the guide.
TEST_F(Guide, KeepsEachPlayersPlaceOnASharedComputer) {
    enterTown([](server::Player& player) { player.level = 6; });
    EXPECT_EQ(hearOut(), firstLineOf(TALK_WELCOME));
    hx::raise(nullptr, EVT_HELP_TALK, TALK_FIRST_RADAR);
    EXPECT_EQ(hearOut(), firstLineOf(TALK_FIRST_RADAR));
    const server::Credentials veteran = account;

    endSession();
    enterTown();
    EXPECT_EQ(hearOut(), firstLineOf(TALK_WELCOME)) << "a newcomer is welcomed";
    askAgain();
    EXPECT_EQ(hearOut(), firstLineOf(TALK_WELCOME)) << "not the other player's radar";
    const server::Credentials newcomer = account;

    account = veteran;
    reenterTown();
    EXPECT_EQ(hearOut(), "") << "the welcome was heard before";
    askAgain();
    EXPECT_EQ(hearOut(), firstLineOf(TALK_FIRST_RADAR));
    hx::raise(nullptr, EVT_HELP_TALK, TALK_FIRST_RADAR);
    EXPECT_EQ(hearOut(), "");

    account = newcomer;
    reenterTown();
    EXPECT_EQ(hearOut(), "");
    hx::raise(nullptr, EVT_HELP_TALK, TALK_FIRST_RADAR);
    EXPECT_EQ(hearOut(), firstLineOf(TALK_FIRST_RADAR)) << "what the other has heard is news to this one";
}

}  // namespace
