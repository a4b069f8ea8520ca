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
    const std::vector<std::string> messages = {"short", "a very much longer message than the first"};
    for (const std::string& message : messages) bar->pushMsg(message);
    for (const std::string& message : messages) {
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

}  // namespace
