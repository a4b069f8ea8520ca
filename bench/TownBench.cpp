#include "bench/FrameCost.h"
#include "tests/Town/TownTest.h"
#include "tests/server_support/FullTown.h"

using namespace engine;

namespace {

struct FullTown : TownTest {
    explicit FullTown(float notches) {
        openTown([](server::Player& player) { test::makeFullTown(player, tables()); });
        input().wheel(stage().visibleRect().center(), notches);
        play(5);
        stage().draw();
    }
    void TestBody() override {}
};

/// 150 buildings and 60 walkers under the HUD: at the opening zoom, and from as far out as the view goes.
void FullTownFrame(benchmark::State& state) {
    FullTown game(-static_cast<float>(state.range()));
    compareFramesWithSdl(state, [&] { game.EngineTest::step(); });
}
BENCHMARK(FullTownFrame)->ArgName("notches_out")->Arg(0)->Arg(10)->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace
