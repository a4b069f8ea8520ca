/*
 * Checks that pictures look the same however late they are decoded, and that the caches let go of
 * just what nothing uses. The decoding mode belongs to the shared texture cache, so a test clears
 * the cache before it loads in another mode and leaves the mode at AtLoad. Frames hold their
 * textures and animations hold their frames, so what a sprite shows or an action plays keeps a
 * whole chain alive.
 */
#include "engine/action/Actions.h"
#include "engine/render/Frames.h"
#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

using TextureDecodingTest = EngineTest;

TEST_F(TextureDecodingTest, APictureDecodedLateHasTheSameSizeAndPixels) {
    const auto look = [this](const std::string& file, TextureCache::Decoding decoding) {
        // Without this the second look would get the texture that the first has already decoded.
        textures().clear();
        textures().decoding = decoding;
        auto* sprite = make<Sprite>(textures().load(file));
        // The size is read before anything is drawn, so in the late mode it comes from measuring
        // the file alone.
        const Size size = sprite->size();
        sprite->setPosition({500, 300});
        scene().removeAllChildren();
        scene().addChild(sprite);
        return std::pair(size, colorAt({500, 300}));
    };
    for (const char* file : {"loading.jpg", "ui/ui_shell.png"}) {
        const auto late = look(file, TextureCache::Decoding::AtFirstDrawing);
        EXPECT_EQ(late, look(file, TextureCache::Decoding::AtLoad)) << file;
        // Two looks that both drew nothing would be equal too, so the colour must also differ from
        // an empty screen.
        EXPECT_NE(late.second, BLACK) << file;
    }
}

// Read side by side before they are drawn, more of them than there are threads for at once, they are as read alone.
TEST_F(TextureDecodingTest, PicturesDecodedTogetherAreThoseDecodedAlone) {
    const std::vector<std::string> files = {"loading.jpg", "ui/ui_shell.png", "ui/ui_book.png", "anim/build2.png",
                                            "anim/hum104.png", "anim/box.png"};
    const auto look = [&](bool together) {
        textures().clear();
        textures().decoding = together ? TextureCache::Decoding::AtFirstDrawing : TextureCache::Decoding::AtLoad;
        std::vector<Texture*> loaded;
        for (const std::string& file : files) loaded.push_back(textures().load(file));
        if (together) {
            textures().decode({loaded[0], nullptr, loaded[0]});  // one alone, and nothing for a missing one
            EXPECT_FALSE(loaded[0]->isOnlyMeasured());
            // Decoding the first picture must leave the others merely measured.
            EXPECT_TRUE(loaded[1]->isOnlyMeasured());
            // The first texture is in the list again although it is decoded by now, so the call
            // has to cope with a mixture.
            textures().decode(loaded);
        }
        std::vector<Color> seen;
        for (Texture* texture : loaded) {
            EXPECT_FALSE(texture->isOnlyMeasured());
            auto* sprite = make<Sprite>(texture);
            sprite->setPosition({500, 300});
            scene().removeAllChildren();
            scene().addChild(sprite);
            seen.push_back(colorAt({500, 300}));
        }
        return seen;
    };
    EXPECT_EQ(look(true), look(false));

    // While nothing is to be decoded, nothing is.
    textures().clear();
    textures().decoding = TextureCache::Decoding::NotYet;
    Texture* texture = textures().load("ui/ui_shell.png");
    textures().decode({texture});
    EXPECT_TRUE(texture->isOnlyMeasured());
    // Set back by hand, because the mode stays with the cache when the test ends.
    textures().decoding = TextureCache::Decoding::AtLoad;
}

TEST_F(TextureDecodingTest, AGreyCopyKeepsNothingOfTheTintDrawnBeforeIt) {
    // Its grey is 0.299 × 240 + 0.587 × 168 + 0.114 × 48, about 175.8, hence the 176 below. Had
    // the earlier tint of 100 out of 255 stayed on the texture, the grey would come out near 69.
    auto* texture = make<Texture>(Bitmap(32, 32, {240, 168, 48}));
    auto *tinted = make<Sprite>(texture), *grey = make<Sprite>(texture);
    tinted->setColor({100, 100, 100});
    tinted->setOpacity(100);
    tinted->setPosition({100, 100});
    scene().addChild(tinted);
    // The tinted sprite must be drawn before the other turns grey, as both share the texture from
    // which the grey copy is made.
    stage().draw();

    grey->setGrey(true);
    grey->setPosition({500, 300});
    scene().addChild(grey);
    EXPECT_EQ(colorAt({500, 300}), Color(176, 176, 176));
}

TEST_F(TextureDecodingTest, OnlyPicturesThatNothingHoldsAreLetGo) {
    const RefPtr<Texture> held = textures().load("loading.jpg");
    // The pointer is tested and dropped, so nothing but the cache keeps this picture.
    ASSERT_TRUE(textures().load("ui/ui_shell.png"));
    step();
    textures().removeUnused();
    // find() only looks into the cache and does not load, so a null result shows that the picture
    // has gone.
    EXPECT_EQ(textures().find("loading.jpg"), held.get());
    EXPECT_FALSE(textures().find("ui/ui_shell.png"));
}

// A kind of monster that a battle brought goes with the battle, unless something still shows one of its frames or
// plays one of its animations; what a scene loaded to keep at hand stays.
TEST_F(TextureDecodingTest, AnimationsThatNothingUsesGoWithTheirAtlasAndTexture) {
    const auto loadAll = [] {
        for (const char* file : {"anim/hum104_anim.plist", "anim/hum103_anim.plist", "anim/box_anim.plist"})
            ASSERT_TRUE(animations().load(file));
        ASSERT_TRUE(animations().load("anim/hum102_anim.plist", AnimationCache::Keeping::Always));
    };
    loadAll();
    // Each kind is held in its own way: hum104 and box by the frame that a sprite shows, hum103 by
    // a running action, and hum102 by the Always it was loaded with.
    auto* showing = make<Sprite>(frames().find("hum104_run_1_2.png"));
    auto* playing = make<Sprite>(frames().find("box_idle_0_0.png"));
    scene().addChild(showing);
    scene().addChild(playing);
    playing->run(act::animate(animations().find("hum103_run_2"), act::FOREVER));  // not yet stepped: held by it alone

    const auto cleared = [] {
        // Animations go first: their frames hold the textures, which would otherwise still count
        // as used when the second call looks.
        animations().removeUnused();
        textures().removeUnused();
    };
    cleared();
    for (const char* kept : {"hum104", "hum103", "box", "hum102"}) {
        SCOPED_TRACE(kept);
        EXPECT_TRUE(animations().find(std::string(kept) + "_idle_0"));
        EXPECT_TRUE(frames().find(std::string(kept) + "_idle_0_0.png"));
        EXPECT_TRUE(textures().find(std::string("anim/") + kept + ".png"));
    }

    scene().removeAllChildren();
    // The step ends the frame, so that objects held until then are released before the caches are
    // cleared.
    step();
    cleared();
    for (const char* gone : {"hum104", "hum103", "box"}) {
        SCOPED_TRACE(gone);
        EXPECT_FALSE(animations().find(std::string(gone) + "_idle_0"));
        EXPECT_FALSE(frames().find(std::string(gone) + "_idle_0_0.png"));
        EXPECT_FALSE(textures().find(std::string("anim/") + gone + ".png"));
    }
    // Nothing shows or plays hum102, so Keeping::Always alone has kept it and its texture.
    EXPECT_TRUE(animations().find("hum102_run_1"));
    EXPECT_TRUE(textures().find("anim/hum102.png"));

    // Asked for again, they come back whole.
    loadAll();
    EXPECT_EQ(animations().find("hum104_run_1")->frames.size(), 6u);
    EXPECT_TRUE(frames().get("box_idle_0_4.png"));
}

}  // namespace
