#pragma once

#include "tools/bake/sound/Mix.h"

namespace bake {

std::string encodeOgg(const Stereo& sound);

/// The file states its exact length, so that a player can loop it without a gap.
std::string encodeMp3(const Stereo& sound);

}  // namespace bake
