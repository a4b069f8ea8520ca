#pragma once

#include <vector>

#include "server/core/World.h"

namespace server {

/// Any one of `choices`, which must not be empty.
template <class T>
T pickOne(World& world, const std::vector<T>& choices) {
    return choices[world.random(0, static_cast<int>(choices.size()) - 1)];
}

}  // namespace server
