#include "Town/MapCover.h"

#include <optional>

#include "engine/scene/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"

using namespace engine;

Rect ownDrawing(Node& node) {
    if (auto* widget = dynamic_cast<Widget*>(&node)) widget->layout();
    if (const auto* text = dynamic_cast<const Text*>(&node)) {
        return text->text().empty() ? Rect() : node.toWorldTransform().bounds(text->textRect());
    }
    // A panel's colour is drawn over its whole box, as the ticker's strip is.
    const auto* panel = dynamic_cast<const Panel*>(&node);
    const auto* framed = dynamic_cast<const Framed*>(&node);
    const bool draws = (panel && panel->fill().a > 0) ||
                       (framed ? framed->frame() != nullptr : dynamic_cast<const Sprite*>(&node) != nullptr);
    return draws ? node.worldBounds() : Rect();
}

bool isSeen(const Node& node) { return node.isVisible() && !node.isHeldBack() && node.opacity() > 0; }

Rect drawnBounds(Node& node) {
    Rect box = ownDrawing(node);
    for (Node* child : node.children()) {
        if (isSeen(*child)) box = box.united(drawnBounds(*child));
    }
    return box;
}

namespace {

void collectCover(Node& node, const std::optional<Rect>& clip, std::vector<Rect>& out) {
    if (!isSeen(node)) return;
    Rect box = ownDrawing(node);
    if (clip) box = box.intersection(*clip);
    if (!box.isEmpty()) out.push_back(box);
    // What a clipping node holds is seen only inside it: a scrolling line is not drawn beyond its strip.
    std::optional<Rect> inner = clip;
    if (node.isClipping()) inner = clip ? clip->intersection(node.worldBounds()) : node.worldBounds();
    for (Node* child : node.children()) collectCover(*child, inner, out);
}

}  // namespace

void collectCover(Node& node, std::vector<Rect>& out) { collectCover(node, std::nullopt, out); }
