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

}  // namespace
