#pragma once

#include "engine/core/Geometry.h"

/// The facing, 0 to 7, that looks from one point of the screen towards another.
int facingTowards(engine::Vec2 from, engine::Vec2 to);

/// The cell next to `cell` in a facing. The facing wraps round, so `facing - 1` is a turn to the left.
engine::Vec2 neighbourCell(engine::Vec2 cell, int facing);
