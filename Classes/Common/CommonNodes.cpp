/*
 * Finds a node by name and tests a point against a node, both by recursion through the scene tree.
 */
#include <algorithm>

#include "Common/Common.h"
#include "engine/scene/Sprite.h"

namespace Common {

engine::Node* seekNodeByName(engine::Node* root, const std::string& name, bool skipSelf) {
    if (!root) return nullptr;
    if (!skipSelf && root->name() == name) return root;
    if (engine::Node* child = root->childByName(name)) return child;
    for (engine::Node* child : root->children()) {
        // childByName has already compared the child's own name, so only what lies below it is
        // searched.
        if (engine::Node* found = seekNodeByName(child, name, true)) return found;
    }
    return nullptr;
}

bool hitTestOfNode(engine::Node* node, const engine::Vec2& worldPoint, bool recursive) {
    if (!node) return false;
    const auto* sprite = dynamic_cast<engine::Sprite*>(node);
    const engine::Rect area = sprite ? sprite->drawnRect() : node->box();
    if (area.contains(node->toLocal(worldPoint))) return true;
    // Children are tested even though the point missed the parent, since they may reach beyond its
    // area.
    return recursive && std::ranges::any_of(node->children(), [&](engine::Node* child) {
               return hitTestOfNode(child, worldPoint, true);
           });
}

}  // namespace Common
