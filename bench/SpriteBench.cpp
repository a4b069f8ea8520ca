/*
 * Fills a scene with 2,000 sprites that share one texture, to measure the engine's own cost per
 * frame. Moving, they are compared with plain SDL; standing still, they must not allocate at all.
 */
#include "bench/Benchmarks.h"
#include "bench/FrameCost.h"
#include "bench/Measuring.h"
#include "engine/action/Actions.h"
#include "engine/core/Random.h"
#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"
#include "tests/support/Allocations.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

struct SpriteField : EngineTest {
    explicit SpriteField(bool moving) {
        auto* texture = make<Texture>(Bitmap(32, 32, {200, 120, 40, 200}));
        for (int i = 0; i < 2000; ++i) {
            auto* sprite = make<Sprite>(texture);
            sprite->setPosition({randomFloat(60, 1070), randomFloat(60, 580)});
            scene().addChild(sprite);
            Action* out = act::moveBy(randomFloat(0.5f, 2), {randomFloat(-40, 40), randomFloat(-40, 40)});
            // Out and back again, so that sprites never drift away: x stays between 60 - 40 = 20
            // and 1070 + 40 = 1110.
            if (moving) sprite->run(act::repeat(act::sequence({out, out->reversed()})));
        }
        // The first frame's one-time work is done here, before anything is measured.
        step();
        stage().draw();
    }
    void TestBody() override {}
};

}  // namespace

void movingSprites() {
    SpriteField field(true);
    reportRatio("2,000 moving sprites", measureFrames(200, [&] { field.step(); }));
}

void unchangedScene() {
    SpriteField field(false);
    const auto allocations = allocationsDuring([&] {
        for (int frame = 0; frame < 100; ++frame) field.step(), stage().draw();
    });
    report("- allocations in 100 frames when they stand still", "%.0f", static_cast<double>(allocations), 0);
}
