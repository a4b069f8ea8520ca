#include "bench/Benchmarks.h"
#include "bench/FrameCost.h"
#include "bench/Measuring.h"
#include "tests/play/support/Field.h"

using namespace engine;

namespace {

/// The home map with 150 buildings in rows, a fifth of them plots, and survivors of every kind.
struct Town : Field {
    explicit Town(int walkers) {
        for (int i = 0; i < 150; ++i) {
            haveBuilding(i % 5 ? BuildingType::House : BuildingType::CropPlot, 2 + i % 13 * 6, 4 + i / 13 * 6);
        }
        constexpr int KINDS[] = {Who::FARMER, Who::SOLDIER, Who::FARMER, Who::GUNNER, Who::DOCTOR, Who::DOG};
        for (int i = 0; i < walkers; ++i) haveRole(KINDS[i % std::size(KINDS)]);
        open(GameLayer::MODE_HOME);
        play(3);
    }
};

/// One frame's walking, thinking, searching and animating, averaged over a minute.
double simulationMs(int walkers) {
    constexpr int FRAMES = 3600;
    Town town(walkers);
    town.layer->unscheduleUpdate();  // the buildings' share would flatter the ratio
    return millisecondsOf([&] {
               for (int i = 0; i < FRAMES; ++i) {
                   town.layer->updateRoleState(Town::FRAME);
                   town.step();
               }
           }) /
           FRAMES;
}

}  // namespace

void walkers() {
    // The best of several turns each, since other work on the machine only ever adds time.
    double few = 1e9, many = 1e9;
    for (int turn = 0; turn < 5; ++turn) {
        few = std::min(few, measuredInOwnProcess([] { return simulationMs(60); }));
        many = std::min(many, measuredInOwnProcess([] { return simulationMs(240); }));
    }
    report(fmt::sprintf("Simulating 240 walkers against 60 (%.3f and %.3f ms a frame)", many, few), "%.2f x",
           many / few, 5);
}

/// The worst search, which closes every cell that can be reached, beside the cost of a frame of the same town.
void unreachableSearch() {
    constexpr int SEARCHES = 50;
    Town town(60);
    const MapData& map = *town.layer->getMapData();
    const AStar::Vec2 goal{79, 79};
    const AStar::Param request{
        true, 80, 80, {0, 0}, goal, [&](AStar::Vec2 cell) { return cell != goal && map.isCanMove(cell.x, cell.y); }};
    const double searching = millisecondsOf([&] {
        for (int i = 0; i < SEARCHES; ++i) EXPECT_TRUE(AStar().search(request).empty());
    });
    const FrameCost cost = measureFrames(60, [&] { town.step(); });
    report(fmt::sprintf("A search for an unreachable cell (a frame there: %.1f ms)", cost.meanMs), "%.2f ms",
           searching / SEARCHES);
}
