#include "engine/io/Settings.h"
#include "engine/render/Display.h"
#include "engine/scene/Input.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace engine {
void PrintTo(const WindowPlace& place, std::ostream* out) {
    *out << place.width << " x " << place.height << " at " << place.x << ", " << place.y
         << (place.fullScreen ? ", full screen" : "");
}
}  // namespace engine

namespace {

// The display in memory stands for a screen of 1024 x 768 with no frames round its windows.
constexpr Size SCREEN{1024, 768};

class WindowTest : public EngineTest {
protected:
    /// As the program ends and starts again: the window closes and opens as it was left, or as `meanwhile` changes it.
    void startAgain(const std::function<void()>& meanwhile = {}) {
        shutDown();
        if (meanwhile) meanwhile();
        ASSERT_TRUE(display().openHeadless(1136, 640)) << display().error();
    }
    static WindowPlace centred(int width, int height) {
        return {(int(SCREEN.width) - width) / 2, (int(SCREEN.height) - height) / 2, width, height};
    }

    struct : Application {
        bool onStart() override { return true; }
        void onBackground() override {}
        void onForeground() override {}
    } application;
};

struct Field : TextTarget {
    void insertText(std::string_view typed) override { text += typed; }
    bool keyPressed(Key key, KeyMods) override {
        if (key == Key::Enter) ++submitted;
        return true;
    }
    std::string text;
    int submitted = 0;
};

TEST_F(WindowTest, F11AndAltEnterSwitchToTheFullScreenAndBackToTheSamePlace) {
    const WindowPlace windowed = display().place();
    EXPECT_EQ(windowed, centred(1136, 640));
    for (const WindowKey key : {WindowKey::F11, WindowKey::AltEnter}) {
        pressKey(application, key);
        EXPECT_TRUE(display().isFullScreen());
        EXPECT_EQ(stage().frameSize(), SCREEN);
        EXPECT_TRUE(settings().getBool("window_full_screen"));
        EXPECT_TRUE(display().place().fullScreen);
        pressKey(application, key);
        EXPECT_FALSE(display().isFullScreen());
        EXPECT_EQ(display().place(), windowed);
        EXPECT_EQ(stage().frameSize(), Size(1136, 640));
        EXPECT_FALSE(settings().getBool("window_full_screen", true));
    }
}

TEST_F(WindowTest, AltEnterIsNoEnterForTheFieldBeingTypedIn) {
    Field field;
    input().setTextTarget(&field);
    pressKey(application, WindowKey::AltEnter);
    pressKey(application, WindowKey::F11);
    EXPECT_FALSE(display().isFullScreen());  // switched twice
    EXPECT_EQ(field.submitted, 0);
    EXPECT_EQ(field.text, "");
    pressKey(application, WindowKey::Enter);
    EXPECT_EQ(field.submitted, 1);
    EXPECT_FALSE(display().isFullScreen());
    input().setTextTarget(nullptr);
}

TEST_F(WindowTest, TheNextStartKeepsTheFullScreenAndThePlaceAndSizeOfTheWindow) {
    display().resize(900, 600);
    const WindowPlace windowed = display().place();
    pressKey(application, WindowKey::F11);
    startAgain();
    EXPECT_TRUE(display().isFullScreen());
    EXPECT_EQ(stage().frameSize(), SCREEN);
    pressKey(application, WindowKey::F11);
    EXPECT_EQ(display().place(), windowed);
    startAgain();
    EXPECT_FALSE(display().isFullScreen());
    EXPECT_EQ(display().place(), windowed);
    EXPECT_EQ(stage().frameSize(), Size(900, 600));

    // A place that no screen shows any more gives way to the middle, and a window is never smaller than the least.
    startAgain([] {
        settings().setInt("window_x", SCREEN.width - 20);
        settings().setInt("window_height", 100);
    });
    EXPECT_EQ(display().place(), centred(900, 320));

    // One that has been full screen all along has no place of its own, and comes out of it in the middle.
    startAgain([] {
        settings().setBool("window_full_screen", true);
        settings().remove("window_x");
    });
    startAgain();
    EXPECT_TRUE(display().isFullScreen());
    pressKey(application, WindowKey::F11);
    EXPECT_EQ(display().place(), centred(900, 320));
}

}  // namespace
