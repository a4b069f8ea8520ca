#include "bench/FrameCost.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <numeric>

#include "engine/render/Canvas.h"
#include "engine/render/Display.h"
#include "engine/scene/Stage.h"

using namespace engine;

namespace {

std::atomic<std::size_t> allocations = 0;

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
        for (int i = 0; i < std::ssize(vertices); i += 4) batch.indices.insert(batch.indices.end(), {i, i + 1, i + 2, i, i + 2, i + 3});
        batches.push_back(std::move(batch));
    };
    stage().draw();
    canvas().onBatch = nullptr;
    SDL_RenderFlush(display().renderer());
    return batches;
}

void replay(const std::vector<Batch>& batches) {
    SDL_Renderer* renderer = display().renderer();
    SDL_RenderClear(renderer);
    for (const Batch& batch : batches) {
        SDL_RenderSetClipRect(renderer, &batch.clip);
        SDL_RenderGeometry(renderer, batch.texture, batch.vertices.data(), int(batch.vertices.size()), batch.indices.data(),
                           int(batch.indices.size()));
    }
}

}  // namespace

[[gnu::noinline]] void* operator new(std::size_t size) {
    ++allocations;
    if (void* memory = std::malloc(size)) return memory;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* memory) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

std::size_t allocationCount() { return allocations; }

double millisecondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    SDL_RenderFlush(display().renderer());
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void compareFramesWithSdl(benchmark::State& state, const std::function<void()>& stepFrame) {
    std::vector<double> frames;
    double straight = 0, quads = 0, calls = 0;
    for (auto _ : state) {
        frames.push_back(millisecondsOf([&] { stepFrame(), stage().draw(); }));
        const auto batches = recordFrame();
        straight += millisecondsOf([&] { replay(batches); });
        calls += double(batches.size());
        for (const Batch& batch : batches) quads += double(batch.vertices.size() / 4);
    }
    const double count = double(frames.size()), total = std::accumulate(frames.begin(), frames.end(), 0.0);
    std::ranges::sort(frames);
    state.counters["frame_ms"] = total / count;
    state.counters["straight_ms"] = straight / count;
    state.counters["ratio"] = total / straight;
    state.counters["p99_ms"] = frames[frames.size() * 99 / 100];
    state.counters["quads"] = quads / count;
    state.counters["calls"] = calls / count;
}
