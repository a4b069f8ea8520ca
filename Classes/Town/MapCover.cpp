#include "Town/MapCover.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;

Rect ownDrawing(Node& node) {
    if (auto* widget = dynamic_cast<Widget*>(&node)) widget->layout();
    if (const auto* text = dynamic_cast<const Text*>(&node)) {
        return text->text().empty() ? Rect() : node.toWorldTransform().bounds(text->textRect());
    }
    const auto* framed = dynamic_cast<const Framed*>(&node);
    const bool draws = framed ? framed->frame() != nullptr : dynamic_cast<const Sprite*>(&node) != nullptr;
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

void collectCover(Node& node, std::vector<Rect>& out) {
    if (!isSeen(node)) return;
    if (const Rect box = ownDrawing(node); !box.isEmpty()) out.push_back(box);
    for (Node* child : node.children()) collectCover(*child, out);
}
