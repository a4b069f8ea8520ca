#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <functional>

/// How often `operator new` has been called in this process.
std::size_t allocationCount();

/// How long the work takes, with any drawing that it has queued.
double millisecondsOf(const std::function<void()>& work);

/// Times whole frames of the running scene (step and draw) against sending each frame's quads straight to SDL, turn by
/// turn. Reports frame_ms, straight_ms, their ratio, the 99th-percentile frame, and quads and calls per frame.
void compareFramesWithSdl(benchmark::State& state, const std::function<void()>& stepFrame);
