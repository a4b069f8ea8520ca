#pragma once

#include "tools/bake/sound/Score.h"

namespace bake {

inline constexpr int SAMPLE_RATE = 44100;

using Samples = std::vector<float>;

inline size_t samplesIn(double seconds) { return static_cast<size_t>(seconds * SAMPLE_RATE + 0.5); }

/// One note, held for `seconds` and then released. It begins and ends in silence.
Samples playNote(const Instrument& instrument, int pitch, double seconds);

}  // namespace bake
