#pragma once

#include <array>

#include "tools/bake/sound/Voice.h"

namespace bake {

/// Left and right.
using Stereo = std::array<Samples, 2>;

/// Plays a score once and lets it ring out.
Stereo mixEffect(const Score& score);

/// Plays a score as a loop: shorter tracks repeat, and what rings past the end sounds at the beginning.
Stereo mixMusic(const Score& score);

}  // namespace bake
