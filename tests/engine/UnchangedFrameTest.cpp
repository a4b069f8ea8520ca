/*
 * Plays the same scripted scene twice, once with the canvas reusing what stays the same and once
 * drawing everything, and compares the two picture by picture. The constructor writes small
 * atlases to a temporary folder, and play() builds the scene from them, applies the changes due in
 * each frame, runs the main loop once and captures the window. With reuse, a frame without a
 * change must send nothing to the window, yet show the same pixels. A separate test sorts renderer
 * names by whether they draw on the processor.
 */
#include <fmt/printf.h>

#include <functional>

#include "engine/Application.h"
#include "engine/io/Files.h"
#include "engine/render/Canvas.h"
#include "engine/render/Display.h"
#include "engine/render/Frames.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Stage.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

/// A ground, two houses with a walker behind the first, and a button over them, left alone between changes long
/// enough for the window to keep what stays the same.
class UnchangedFrameTest : public EngineTest {
protected:
    UnchangedFrameTest() {
        // The folder goes to the front so that the files written here are found before others of
        // the same name.
        files().addSearchPath(writable.path(), Files::Place::Front);
        Bitmap ground(64, 64);
        // Each pixel of the ground has its own colour, so even a shift by one shows. The largest
        // value is 63 × 4 = 252, which still fits a byte.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) ground.draw(Bitmap(1, 1, Color{uint8_t(x * 4), uint8_t(y * 4), 90}), x, y);
        // The left half is translucent, so a walker behind the house shows through and its step
        // changes the picture. The right half is the lit house.
        Bitmap houses(64, 32, Color{40, 60, 200, 180});
        houses.draw(Bitmap(32, 32, Color{200, 160, 40, 255}), 32, 0);
        // Each picture on a texture of its own, so that each is a run of its own.
        const std::pair<const char*, Bitmap> pictures[] = {{"ground", ground},
                                                           {"houses", houses},
                                                           {"walker", Bitmap(16, 24, Color{220, 30, 30})},
                                                           {"spinner", Bitmap(8, 8, Color{250, 250, 250})}};
        for (const auto& [name, picture] : pictures) {
            picture.savePng(writable.path() + name + ".png");
            // The houses' atlas alone has two frames on one texture, so that a sprite can change
            // its frame without changing its texture.
            const bool two = std::string_view(name) == "houses";
            writeFile(
                writable.path() + name + ".plist",
                fmt::sprintf(
                    R"(<atlas texture="%s.png"><frame name="%s" rect="0 0 %d %d" offset="0 0" size="%d %d"/>%s</atlas>)",
                    name, two ? "house" : name, two ? 32 : picture.width, picture.height, two ? 32 : picture.width,
                    picture.height,
                    two ? R"(<frame name="house lit" rect="32 0 32 32" offset="0 0" size="32 32"/>)" : ""));
            frames().loadAtlas(std::string(name) + ".plist");
        }
    }
    // The second play leaves reusing off, and the canvas outlives this test.
    ~UnchangedFrameTest() override { canvas().setReusing(true); }

    Sprite* place(const char* frame, Rect box) {
        auto* sprite = make<Sprite>(frame);
        // With the anchor at zero, the position is the corner of the box and not its middle.
        sprite->setAnchor({});
        sprite->setPosition(box.origin);
        sprite->setSize(box.size);
        scene().addChild(sprite);
        return sprite;
    }

    struct Frame {
        std::string picture;
        bool presented;
    };

    /// Each frame as the main loop runs it, after the changes of its number have been made.
    std::vector<Frame> play(bool reusing, const std::map<int, std::function<void()>>& changes) {
        canvas().setReusing(reusing);
        // The change at frame 400 leaves the window 1200 wide, so each play sets the size again to
        // start alike.
        display().resize(1136, 640);
        ground = place("ground", {{0, 0}, {1136, 640}});  // scaled, as a zoomed map is
        walker = place("walker", {{300, 200}, {33, 49}});
        house = place("house", {{280, 180}, {101, 97}});
        place("ground", {{600, 100}, {20, 20}});  // a sign, which parts the houses' runs
        newcomer = place("walker", {{740, 320}, {33, 49}});
        newcomer->setVisible(false);
        place("house", {{700, 300}, {128, 128}});
        button = place("house", {{1000, 500}, {64, 64}});
        auto* spinner = place("spinner", {{-10, 10}, {20, 20}});  // moves until the window has kept the rest
        struct : Application {
            bool onStart() override { return true; }
            void onBackground() override {}
            void onForeground() override {}
        } application;
        EventPump pump(application);
        std::vector<Frame> frames;
        for (int frame = 0; frame <= changes.rbegin()->first + 1; ++frame) {
            if (changes.contains(frame)) changes.at(frame)();
            // Ninety steps take it from x = -10 to 80, so at least one thing changes in each of
            // these frames.
            if (frame < SPINNING) spinner->setPosition(spinner->position() + Vec2(1, 0));
            if (frame == SPINNING) spinner->setVisible(false);
            runFrame(pump, FRAME, frame * double{FRAME});
            const Bitmap shown = display().capture();
            // The raw pixels are kept as one string, so that two pictures compare with a single
            // ==.
            frames.push_back({{reinterpret_cast<const char*>(shown.pixels.data()), shown.pixels.size() * sizeof(Color)},
                              canvas().changedWindow()});
            // Read in the last frame in which the spinner moves, when the canvas should be keeping
            // the still part around it.
            if (frame == SPINNING - 1) keptRuns = canvas().keptRuns();
        }
        scene().removeAllChildren();
        return frames;
    }

    // Hiding the spinner is itself a change, so frame 90 is still presented and the first quiet
    // one is 91.
    static constexpr int SPINNING = 90;
    Sprite *newcomer = nullptr, *ground = nullptr, *walker = nullptr, *house = nullptr, *button = nullptr;
    int keptRuns = 0;
};

TEST_F(UnchangedFrameTest, EveryChangeIsDrawnInItsFrameAndNothingElseIsSent) {
    // The changes read the member pointers when they are called, and play() sets these anew, so
    // one map serves the sprites of both plays. The gaps between the frame numbers let the window
    // settle before the next change.
    const std::map<int, std::function<void()>> changes = {
        {100, [&] { walker->setPosition(walker->position() + Vec2(1, 0)); }},  // a step behind a house
        {120, [&] { newcomer->setVisible(true); }},                            // one more, behind what is kept
        {150, [&] { house->setFrame("house lit"); }},                          // an animation's next frame
        {200,
         [&] {
             button->setColor({200, 200, 200});
         }},  // a hover's highlight
        {250,
         [&] {
             ground->setPosition({-1, 0});
         }},                                                   // what lies under all
        {300, [&] { button->setVisible(false); }},             // what was over all
        {350, [] { sendWindowEvent(WindowEvent::Exposed); }},  // uncovered
        {400, [] { display().resize(1200, 640); }},            // black bars at the sides
    };
    const std::vector<Frame> reusing = play(true, changes);
    EXPECT_GT(keptRuns, 0) << "a still picture is kept";
    const std::vector<Frame> full = play(false, changes);
    ASSERT_EQ(reusing.size(), full.size());
    for (std::size_t frame = 0; frame < full.size(); ++frame) {
        SCOPED_TRACE(frame);
        // EXPECT_EQ would print the bytes of both pictures whenever they differ.
        EXPECT_TRUE(reusing[frame].picture == full[frame].picture);
        // Frame 100 is presented for the walker's step, for example, and frame 101 is not, since
        // nothing changes in it.
        EXPECT_EQ(reusing[frame].presented, frame <= SPINNING || changes.contains(int(frame)));
        // Without reuse, a frame is sent even when nothing has changed.
        EXPECT_TRUE(full[frame].presented);
    }
}

TEST(RendererChoice, OpenGlOnTheProcessorGivesWayToTheSoftwareRenderer) {
    // "LLVM" alone decides nothing, as a hardware driver may name it too, while a layer such as
    // zink counts as software when llvmpipe is named inside it. An empty name counts as hardware.
    const std::pair<const char*, bool> renderers[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa X11", true},
        {"zink (llvmpipe (LLVM 15.0.6, 256 bits))", true},
        {"D3D12 (Microsoft Basic Render Driver)", true},
        {"GDI Generic", true},
        {"Apple Software Renderer", true},
        {"SWR (LLVM 6.0, 256 bits)", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"virgl (AMD Radeon Graphics)", false},
        {"", false},
    };
    for (const auto& [renderer, onTheProcessor] : renderers)
        EXPECT_EQ(drawsOnTheProcessor(renderer), onTheProcessor) << renderer;
}

}  // namespace
