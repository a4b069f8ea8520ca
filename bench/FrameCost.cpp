/*
 * Finds how much the engine adds to the bare cost of drawing. A frame is stepped and drawn against
 * the clock, then drawn once more with a hook that records its batches, and these are replayed
 * straight to SDL against the same clock. The two totals give the ratio that is held to a limit.
 */
#include "bench/FrameCost.h"

#include <SDL.h>
#include <fmt/printf.h>

#include <algorithm>
#include <numeric>

#include "bench/Measuring.h"
#include "engine/render/Canvas.h"
#include "engine/render/Display.h"
#include "engine/scene/Stage.h"

using namespace engine;

namespace {

// A copy of one draw call. The texture is only pointed to, so a batch must be replayed while that
// texture still exists.
struct Batch {
    SDL_Texture* texture;
    SDL_Rect clip;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

std::vector<Batch> recordFrame() {
    std::vector<Batch> batches;
    canvas().onBatch = [&](SDL_Texture* texture, std::span<const Canvas::Vertex> vertices, const Rect& clip) {
        Batch batch{texture, {int(clip.origin.x), int(clip.origin.y), int(clip.size.width), int(clip.size.height)}};
        for (const auto& [at, color, uv] : vertices)
            batch.vertices.push_back({{at.x, at.y}, {color.r, color.g, color.b, color.a}, {uv.x, uv.y}});
        // Vertices come in fours, one quad each, split into two triangles: the second quad gives
        // 4, 5, 6 and 4, 6, 7.
        for (int i = 0; i < std::ssize(vertices); i += 4)
            batch.indices.insert(batch.indices.end(), {i, i + 1, i + 2, i, i + 2, i + 3});
        batches.push_back(std::move(batch));
    };
    stage().draw();
    // The hook refers to the local `batches`, so it must be gone before this function returns.
    canvas().onBatch = nullptr;
    // Sends what this draw has queued now, off the clock; otherwise the flush after the replay
    // would be charged for it.
    SDL_RenderFlush(display().renderer());
    return batches;
}

void replay(const std::vector<Batch>& batches) {
    SDL_Renderer* renderer = display().renderer();
    SDL_RenderClear(renderer);
    for (const Batch& batch : batches) {
        SDL_RenderSetClipRect(renderer, &batch.clip);
        SDL_RenderGeometry(renderer, batch.texture, batch.vertices.data(), int(batch.vertices.size()),
                           batch.indices.data(), int(batch.indices.size()));
    }
}

}  // namespace

// `count` must be above 0, as the means divide by it.
FrameCost measureFrames(int count, const std::function<void()>& stepFrame) {
    std::vector<double> frames;
    double straight = 0;
    std::size_t quads = 0, calls = 0;
    while (std::ssize(frames) < count) {
        frames.push_back(millisecondsOf([&] { stepFrame(), stage().draw(); }));
        const auto batches = recordFrame();
        straight += millisecondsOf([&] { replay(batches); });
        calls += batches.size();
        for (const Batch& batch : batches) quads += batch.vertices.size() / 4;
    }
    const double total = std::accumulate(frames.begin(), frames.end(), 0.0);
    std::ranges::sort(frames);
    // Needs the sorted frames: of 500, index 499 * 99 / 100 = 494 is taken, which leaves five
    // slower ones.
    return {.meanMs = total / count,
            .p99Ms = frames[(frames.size() - 1) * 99 / 100],
            .ratio = total / straight,
            .quads = quads / frames.size(),
            .calls = calls / frames.size()};
}

void reportRatio(const std::string& scene, const FrameCost& cost) {
    report(scene + ": a frame against its quads sent straight to SDL", "%.2f x", cost.ratio, 1.25);
}

void reportFrames(const std::string& scene, const FrameCost& cost) {
    reportRatio(scene, cost);
    // This row has no limit and so cannot fail the benchmark.
    report(fmt::sprintf("- 99th-percentile frame (mean %.1f ms, %d quads in %d calls)", cost.meanMs, cost.quads,
                        cost.calls),
           "%.1f ms", cost.p99Ms);
}
