/*
 * Draws a small two-coloured atlas frame and reads back pixels to check trimming, flipping,
 * clipping, opacity, progress, batching and window scaling. The fixture writes the picture and its
 * atlas to the writable folder and loads them; place then puts nodes in the scene by their lower
 * left corner, and quarters samples the frame's four columns. The last tests cover damaged files
 * and background loading.
 */
#include "engine/io/Files.h"
#include "engine/render/Canvas.h"
#include "engine/render/Display.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using testing::SizeIs;

namespace {

constexpr Color RED{255, 0, 0}, BLUE{0, 0, 255};

/// An atlas with one frame of 80 x 40: the left quarter trimmed off, then 20 red and 40 blue.
class DrawingTest : public EngineTest {
protected:
    DrawingTest() {
        // In front of the search path, so that the names below find the files written here.
        files().addSearchPath(writable.path(), Files::Place::Front);
        Bitmap picture(60, 40, BLUE);
        picture.draw(Bitmap(20, 40, RED), 0, 0);
        picture.savePng(writable.path() + "flag.png");
        // The stored picture is 60 wide; the offset of 20 puts it at the right of the 80-wide box
        // and leaves the first quarter empty.
        writeFile(writable.path() + "flag.plist", R"(<atlas texture="flag.png">
            <frame name="flag" rect="0 0 60 40" offset="20 0" size="80 40"/></atlas>)");
        frames().loadAtlas("flag.plist");
    }
    template <class T>
    T* place(T* node, Vec2 corner = {}) {
        // A zero anchor makes the position the lower left corner, so sample points can be counted
        // from it.
        node->setAnchor({});
        node->setPosition(corner);
        scene().addChild(node);
        return node;
    }
    // The quarters are 20 wide, so these are their centres at half height.
    std::vector<Color> quarters() {
        return {colorAt({10, 20}), colorAt({30, 20}), colorAt({50, 20}), colorAt({70, 20})};
    }
};

TEST_F(DrawingTest, TrimmedFramesFlipInsideTheirBoxAndTurnGrey) {
    auto* sprite = place(make<Sprite>("flag"));
    EXPECT_EQ(quarters(), (std::vector{BLACK, RED, BLUE, BLUE}));
    sprite->setFlippedX(true);
    // The flip is about the middle of the whole box, so the empty quarter moves to the right too.
    EXPECT_EQ(quarters(), (std::vector{BLUE, BLUE, RED, BLACK}));
    sprite->setGrey(true);
    // After the flip this point is red, whose luma weight of 0.299 gives 255 * 0.299 = 76.
    EXPECT_EQ(colorAt({50, 20}), (Color{76, 76, 76}));
}

TEST_F(DrawingTest, OpacityCascadesClipsCutAndSnapshotsKeepThePicture) {
    auto* window = place(make<Node>());
    window->setSize({60, 40});
    window->setClipping(true);
    // place puts the sprite in the scene, then addChild moves it into the window, whose width of
    // 60 cuts off the last quarter.
    window->addChild(place(make<Sprite>("flag")));
    EXPECT_EQ(quarters(), (std::vector{BLACK, RED, BLUE, BLACK}));

    auto* snapshot = place(make<Snapshot>());
    snapshot->capture(*window);
    window->setOpacity(128);
    // The snapshot was taken at full opacity and is drawn over the faded window, so the colours
    // have not changed.
    EXPECT_EQ(quarters(), (std::vector{BLACK, RED, BLUE, BLACK}));
    snapshot->removeFromParent();
    // With the snapshot gone the window shows: red at 128 of 255 over black.
    EXPECT_NEAR(colorAt({30, 20}).r, 128, 2);
}

TEST_F(DrawingTest, ProgressShowsItsShare) {
    auto* bar = place(make<Progress>("flag"));
    // 75 percent of 80 is 60, so the sample at 70 is empty.
    bar->setPercent(75);
    EXPECT_EQ(quarters(), (std::vector{BLACK, RED, BLUE, BLACK}));

    // 30 percent is 108 degrees from the top, around the centre (140, 20). The points below lie at
    // about 72, 135 and 315 degrees, so the first alone is filled.
    place(make<Progress>("flag", Progress::Fill::Clockwise), {100, 0})->setPercent(30);
    EXPECT_EQ(colorAt({170, 30}), BLUE);
    EXPECT_EQ(colorAt({155, 5}), BLACK);
    EXPECT_EQ(colorAt({130, 30}), BLACK);
}

TEST_F(DrawingTest, NeighboursShareACallAndWhatIsOffScreenIsSkipped) {
    // The one at 5000 is off screen and stands between visible ones, so it must not split the
    // batch either.
    for (const float x : {0.f, 100.f, 5000.f, 200.f}) place(make<Sprite>("flag"), {x, 0});
    std::vector<std::size_t> quadsPerCall;
    // A quad has four vertices. The hook holds a local by reference and is cleared after the draw.
    canvas().onBatch = [&](auto*, auto vertices, auto&) { quadsPerCall.push_back(vertices.size() / 4); };
    stage().draw();
    canvas().onBatch = nullptr;
    EXPECT_THAT(quadsPerCall, testing::ElementsAre(3));
}

TEST_F(DrawingTest, TheDesignAreaCoversAnyWindow) {
    display().resize(1024, 768);
    // The larger scale wins: 768 / 640 = 1.2 against 1024 / 1136. That shows 1024 / 1.2 = 853.33
    // points of the 1136, leaving 141.33 on each side.
    EXPECT_NEAR(stage().visibleOrigin().x, 141.33, 0.01);
    EXPECT_NEAR(stage().visibleSize().height, 640, 0.01);
    place(make<Sprite>("flag"), {900, 590});
    EXPECT_EQ(colorAt({930, 610}), RED);
    // Window coordinates start at the top and world coordinates at the bottom, so the top middle
    // is at height 640.
    EXPECT_LT(display().windowToWorld({512, 0}).distanceTo({568, 640}), 0.01);
}

TEST_F(DrawingTest, AVeryNarrowOrWideWindowGetsBlackBars) {
    // Filling these windows would leave 640 * 0.8 = 512 points of width in the first and 1136 / 4
    // = 284 of height in the second, below the limits checked here.
    for (const auto& [width, height] : {std::pair(800, 1000), {1600, 400}}) {
        display().resize(width, height);
        const Rect view = stage().visibleRect();
        EXPECT_GT(view.size.width, 850);
        EXPECT_GT(view.size.height, 470);
        // The flag sits in the view's upper right corner, so a shifted or cut view would lose it.
        const Vec2 corner = view.origin + Vec2(view.size.width - 80, view.size.height - 40);
        place(make<Sprite>("flag"), corner);
        EXPECT_EQ(colorAt(corner + Vec2(30, 35)), RED);
        const Vec2 middle(width / 2, height / 2);
        EXPECT_LT(display().windowToWorld(middle).distanceTo(view.center()), 0.01);
        EXPECT_LT(display().worldToWindow(view.center()).distanceTo(middle), 0.01);
    }
}

TEST_F(DrawingTest, DamagedFilesGiveNullAndOneLogLine) {
    const std::string picture = *readFile(writable.path() + "flag.png");
    for (const char* name : {"bad.png", "bad.plist", "bad_anim.plist", "bad.ttf"})
        writeFile(writable.path() + name, picture.substr(0, picture.size() / 2));
    std::string huge = files().read("loading.jpg").value();
    // After the marker come two bytes of length and one of precision, so the fifth byte on is the
    // high byte of the height. It becomes at least 0x7000, or 28672 rows.
    writeFile(writable.path() + "huge.jpg", huge.replace(huge.find("\xFF\xC0") + 5, 1, "\x70"));  // its height
    EXPECT_FALSE(Bitmap::load(writable.path() + "huge.jpg"));
    // The second round fails again but must not log again.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(make<Sprite>("bad.png"), nullptr);
        EXPECT_EQ(make<Sprite>("absent.png"), nullptr);
        EXPECT_FALSE(frames().loadAtlas("bad.plist"));
        EXPECT_FALSE(animations().load("bad_anim.plist"));
        EXPECT_EQ(Font::get("bad.ttf", 20), nullptr);
    }
    for (const char* name : {"bad.png", "absent.png", "bad.plist", "bad_anim.plist", "bad.ttf"})
        EXPECT_THAT(logged(name), SizeIs(1)) << name;
}

TEST_F(DrawingTest, BackgroundLoadsReportUnlessCancelled) {
    // Without this the flag could come from the cache rather than a background load.
    textures().clear();
    int gone = 0;
    std::vector<bool> results;
    // The address of gone serves as the owner to cancel by. The same file is also asked for by
    // another owner, whose request must survive.
    textures().loadAsync("flag.png", &gone, [](Texture*) { FAIL(); });
    for (const char* file : {"flag.png", "absent.png"})
        textures().loadAsync(file, this, [&](Texture* texture) { results.push_back(texture); });
    textures().cancelAsync(&gone);
    ASSERT_TRUE(waitFor([] { return !textures().isBusy(); }));
    EXPECT_THAT(results, testing::UnorderedElementsAre(true, false));
}

}  // namespace
