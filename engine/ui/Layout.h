#pragma once

// All the widgets, and the loading of layouts. assets/layouts/README.md describes the sources.

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Timeline.h"

namespace engine {

/// A new tree of widgets. Null, and one log line, when the file is missing or damaged.
Widget* loadLayout(const std::string& file);

/// The node of that name under `root`, direct children first; null when there is none, or no root.
Node* findNode(const Node* root, std::string_view name);

/// The same for a node that has to be there: one that is missing, or is no T, is logged.
template <class T = Widget>
T* find(const Node* root, std::string_view name) {
    T* found = dynamic_cast<T*>(findNode(root, name));
    if (!found) logMissing("widget", name);
    return found;
}

}  // namespace engine
