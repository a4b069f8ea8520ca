#pragma once

#include "tools/bake/sound/Score.h"

namespace bake {

/// Lengths such as a third of a beat do not add up exactly.
inline constexpr double BEAT_TOLERANCE = 1e-6;

/// Adds a line of notes, rests, bar lines and patterns to a phrase.
void appendNotes(Phrase& phrase, const Line& line, const std::map<std::string, Phrase>& patterns, double beatsPerBar);

}  // namespace bake
