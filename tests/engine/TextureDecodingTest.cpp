#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

using TextureDecodingTest = EngineTest;

TEST_F(TextureDecodingTest, APictureDecodedLateHasTheSameSizeAndPixels) {
    const auto look = [this](const std::string& file, TextureCache::Decoding decoding) {
        textures().clear();
        textures().decoding = decoding;
        auto* sprite = make<Sprite>(textures().load(file));
        const Size size = sprite->size();
        sprite->setPosition({500, 300});
        scene().removeAllChildren();
        scene().addChild(sprite);
        return std::pair(size, colorAt({500, 300}));
    };
    for (const char* file : {"loading.jpg", "ui/ui_shell.png"}) {
        const auto late = look(file, TextureCache::Decoding::AtFirstDrawing);
        EXPECT_EQ(late, look(file, TextureCache::Decoding::AtLoad)) << file;
        EXPECT_NE(late.second, BLACK) << file;
    }
}

TEST_F(TextureDecodingTest, AGreyCopyKeepsNothingOfTheTintDrawnBeforeIt) {
    auto* texture = make<Texture>(Bitmap(32, 32, {240, 168, 48}));
    auto *tinted = make<Sprite>(texture), *grey = make<Sprite>(texture);
    tinted->setColor({100, 100, 100});
    tinted->setOpacity(100);
    tinted->setPosition({100, 100});
    scene().addChild(tinted);
    stage().draw();

    grey->setGrey(true);
    grey->setPosition({500, 300});
    scene().addChild(grey);
    EXPECT_EQ(colorAt({500, 300}), Color(176, 176, 176));
}

TEST_F(TextureDecodingTest, OnlyPicturesThatNothingHoldsAreLetGo) {
    const RefPtr<Texture> held = textures().load("loading.jpg");
    ASSERT_TRUE(textures().load("ui/ui_shell.png"));
    step();
    textures().removeUnused();
    EXPECT_EQ(textures().find("loading.jpg"), held.get());
    EXPECT_FALSE(textures().find("ui/ui_shell.png"));
}

}  // namespace
