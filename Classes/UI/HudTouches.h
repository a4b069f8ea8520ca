#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Node.h"

/// What a HUD draws over a map, and the rule that nothing it draws lets a touch through to that map.
namespace hud {

/// The boxes, in world points, of what `root` draws as things stand: plates, strips, pictures, buttons and the lines
/// of texts. A bare panel or row only holds the others, and covers nothing.
std::vector<engine::Rect> drawnAreas(const engine::Node& root);
/// The same, leaving out the nodes for which `skips` holds and all that they hold.
std::vector<engine::Rect> drawnAreas(const engine::Node& root, const std::function<bool(const engine::Node&)>& skips);

/// Whether a world point lies on something that `root` draws.
bool drawsAt(const engine::Node& root, engine::Vec2 point);

/// Makes `layer` take every touch and wheel turn that lands on something that `root`, a child of it, draws. The
/// widgets of the layout and whatever opens over the HUD hear first; the map behind hears only what lands on neither.
void takeTouchesOnWhatIsDrawn(engine::Node& layer, engine::Node& root);

}  // namespace hud
