#pragma once

// What a map's labels measure when they make room: themselves, and what stands over the map.

#include <vector>

#include "engine/scene/Node.h"

/// What the node draws by itself, in the world; empty for a node that only holds others. A widget lays itself out
/// only when it is drawn, which comes after this frame's arranging: a HUD row that has just grown would be seen where
/// it stood.
engine::Rect ownDrawing(engine::Node& node);
/// Whether it is drawn, as far as it alone decides.
bool isSeen(const engine::Node& node);
/// The world box of all that a node and its shown children draw.
engine::Rect drawnBounds(engine::Node& node);
/// Each picture and text that a node and its shown children draw, one box apiece.
void collectCover(engine::Node& node, std::vector<engine::Rect>& out);
