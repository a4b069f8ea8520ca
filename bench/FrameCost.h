#pragma once

#include <cstddef>
#include <functional>
#include <string>

struct FrameCost {
    double meanMs = 0, p99Ms = 0;
    /// To the time that SDL alone takes for the same quads.
    double ratio = 0;
    /// In a mean frame.
    std::size_t quads = 0, calls = 0;
};

/// Times whole frames of the running scene (step and draw) against sending each frame's quads straight to SDL, turn by
/// turn.
FrameCost measureFrames(int count, const std::function<void()>& stepFrame);

void reportRatio(const std::string& scene, const FrameCost& cost);
/// The ratio, and a second row with the rest.
void reportFrames(const std::string& scene, const FrameCost& cost);
