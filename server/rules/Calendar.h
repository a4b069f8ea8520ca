#pragma once

#include "server/state/Saved.h"

namespace server {

inline constexpr Time HOUR = 3600;

/// The client counts a wait in whole seconds of its own clock, so it may ask this much too early.
inline constexpr Time CLOCK_SLACK = 1;

/// In days since 1970: whatever is daily starts afresh at midnight UTC.
constexpr Time dayOf(Time time) { return time / (24 * HOUR); }

}  // namespace server
