#include "UI/AlertBar.h"

#include "tests/support/Ui.h"

using namespace engine;

namespace {

using Ticker = UiTest;

TEST_F(Ticker, ScrollsEachMessageOnceInOrderAtOnePaceAndThenHides) {
    constexpr float WIDTH = 400;
    auto* bar = make<AlertBar>();
    bar->setSize({WIDTH, 32});
    scene().addChild(bar);
    const auto* label = dynamic_cast<Text*>(bar->children().front().get());
    EXPECT_FALSE(bar->isVisible());

    const std::vector<std::string> messages = {"short", "a very much longer message than the first", ""};
    for (const std::string& message : messages) bar->pushMsg(message);
    for (const std::string& message : messages) {
        ASSERT_EQ(label->text(), message);
        EXPECT_NEAR(label->position().x, WIDTH, 5);
        play((WIDTH + label->size().width) / 50 - 0.1f);
        EXPECT_TRUE(bar->isVisible());
        EXPECT_LT(label->bounds().right(), 0);
        ASSERT_TRUE(playUntil([&] { return label->text() != message || !bar->isVisible(); }, 0.2f));
    }
    EXPECT_FALSE(bar->isVisible());

    bar->pushMsg("again");
    EXPECT_TRUE(bar->isVisible());
}

}  // namespace
