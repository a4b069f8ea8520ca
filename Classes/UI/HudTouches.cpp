#include "UI/HudTouches.h"

#include <algorithm>
#include <optional>

#include "engine/scene/Input.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace hud {
namespace {

/// Plates, strips, pictures and buttons cover their box, a text its lines; a bare panel or row only holds the others.
std::optional<Rect> drawnArea(const Node& node) {
    if (const auto* text = dynamic_cast<const Text*>(&node)) {
        if (text->text().empty()) return std::nullopt;
        return node.toWorldTransform().bounds(text->textRect());
    }
    if (const auto* panel = dynamic_cast<const Panel*>(&node); panel && panel->fill().a > 0) return node.worldBounds();
    const auto* framed = dynamic_cast<const Framed*>(&node);
    const auto* sprite = dynamic_cast<const Sprite*>(&node);
    const auto* widget = dynamic_cast<const Widget*>(&node);
    if ((framed && framed->frame()) || (sprite && sprite->frame()) || (widget && widget->isTouchEnabled()))
        return node.worldBounds();
    return std::nullopt;
}

bool isDrawn(const Node& node) { return node.isVisible() && node.opacity() > 0; }

/// As far as the clipping nodes around them let them be seen, such as the alert's text that runs through its strip.
void collectDrawnAreas(const Node& node, std::optional<Rect> clip, std::vector<Rect>& areas,
                       const std::function<bool(const Node&)>& skips) {
    if (!isDrawn(node) || (skips && skips(node))) return;
    if (auto area = drawnArea(node)) {
        if (clip) *area = area->intersection(*clip);
        if (!area->isEmpty()) areas.push_back(*area);
    }
    if (node.isClipping()) clip = clip ? clip->intersection(node.worldBounds()) : node.worldBounds();
    for (const Node* child : node.children()) collectDrawnAreas(*child, clip, areas, skips);
}

}  // namespace

std::vector<Rect> drawnAreas(const Node& root) { return drawnAreas(root, {}); }

std::vector<Rect> drawnAreas(const Node& root, const std::function<bool(const Node&)>& skips) {
    std::vector<Rect> areas;
    collectDrawnAreas(root, std::nullopt, areas, skips);
    return areas;
}

bool drawsAt(const Node& root, Vec2 point) {
    return root.isShown() && std::ranges::any_of(drawnAreas(root), [point](const Rect& area) { return area.contains(point); });
}

void takeTouchesOnWhatIsDrawn(Node& layer, Node& root) {
    // The layer hears after its children, and so after every widget of the layout and every dialog shown on it. The
    // layout is the layer's child, and lives as long as these listeners.
    const auto takes = [root = &root](Vec2 point) {
        layoutTree(*root);
        return drawsAt(*root, point);
    };
    Listeners& hears = layer.listeners();
    hears.touch.began = [takes](const Touch& touch) { return takes(touch.location); };
    hears.touch.swallows = true;
    hears.wheel = [takes](Vec2 location, float) { return takes(location); };
}

}  // namespace hud
