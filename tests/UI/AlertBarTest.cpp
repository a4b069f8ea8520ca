#include "UI/AlertBar.h"

#include "tests/support/Ui.h"

using namespace engine;

namespace {

using Ticker = UiTest;

// The strip is there only while words are on it: from the moment it shows until the last letter has left it.
TEST_F(Ticker, ScrollsEachMessageOnceInOrderAtOnePaceWithWordsOnItThroughout) {
    constexpr float WIDTH = 400;
    auto* bar = make<AlertBar>();
    bar->setSize({WIDTH, 32});
    bar->setPosition({100, 300});
    scene().addChild(bar);
    const auto* label = dynamic_cast<Text*>(bar->children().front().get());
    EXPECT_FALSE(bar->isVisible());

    bar->pushMsg("  ");
    EXPECT_FALSE(bar->isVisible()) << "nothing to read";
    // What is sent, and what scrolls: a line's blank ends would leave the strip bare as they pass.
    const std::vector<std::pair<std::string, std::string>> messages = {
        {"short", "short"},
        {"a very much longer message than the first", "a very much longer message than the first"},
        {"\r\n   news from the road\r\nand more of it \t\n", "news from the road and more of it"},
    };
    for (const auto& [sent, shown] : messages) bar->pushMsg(sent);
    for (const auto& [sent, message] : messages) {
        ASSERT_EQ(label->text(), message);
        // In at the right edge with its first letter showing, out as its last letter leaves.
        constexpr float SHOWING = 12;
        const float seconds = (WIDTH + label->size().width - 2 * SHOWING) / 50;
        for (float played = 0.1f; played < seconds - 0.4f; played += 0.1f) {
            play(0.1f);
            ASSERT_TRUE(bar->isVisible());
            ASSERT_EQ(label->text(), message) << "after " << played << " s";
            ASSERT_THAT(layoutFaults(), testing::IsEmpty()) << "after " << played << " s";
        }
        ASSERT_TRUE(playUntil([&] { return label->text() != message || !bar->isVisible(); }, 0.5f));
    }
    EXPECT_FALSE(bar->isVisible());

    bar->pushMsg("again");
    EXPECT_TRUE(bar->isVisible());
}

// A line held by a dialog while the window narrows comes back with its letters on the strip, not beyond its end.
TEST_F(Ticker, ALineHeldWhileTheWindowNarrowsComesBackOnTheStrip) {
    auto* bar = make<AlertBar>();
    bar->setSize({800, 32});
    bar->setPosition({100, 300});
    scene().addChild(bar);
    bool covered = false;
    bar->holdWhile([&] { return covered; });
    bar->pushMsg("Scouts from Pip Meadows looked your town over after your visit");
    play(1);
    covered = true;
    play(0.1f);
    EXPECT_FALSE(bar->isVisible());
    bar->setSize({300, 32});
    covered = false;
    for (float played = 0; played < 2; played += 0.1f) {
        play(0.1f);
        ASSERT_TRUE(bar->isVisible());
        ASSERT_THAT(layoutFaults(), testing::IsEmpty()) << "after " << played << " s";
    }
}

}  // namespace
