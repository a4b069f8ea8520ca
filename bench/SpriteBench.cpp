#include "bench/FrameCost.h"
#include "engine/action/Actions.h"
#include "engine/core/Random.h"
#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"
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
            if (moving) sprite->run(act::repeat(act::sequence({out, out->reversed()})));
        }
        step();
        stage().draw();
    }
    void TestBody() override {}
};

void MovingSprites(benchmark::State& state) {
    SpriteField field(true);
    compareFramesWithSdl(state, [&] { field.step(); });
}
BENCHMARK(MovingSprites)->Iterations(200)->Unit(benchmark::kMillisecond);

void UnchangedScene(benchmark::State& state) {
    SpriteField field(false);
    std::size_t allocated = 0;
    for (auto _ : state) {
        const std::size_t before = allocationCount();
        field.step();
        stage().draw();
        allocated += allocationCount() - before;
    }
    state.counters["allocations"] = double(allocated);
}
BENCHMARK(UnchangedScene)->Iterations(100)->Unit(benchmark::kMillisecond);

}  // namespace
