#pragma once

#include <cstddef>
#include <functional>

namespace bake {

/// Runs `work` for every index below `count` on a few threads. Of the errors, that of the lowest index is thrown.
void inParallel(size_t count, const std::function<void(size_t)>& work);

}  // namespace bake
