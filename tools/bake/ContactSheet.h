#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/bake/Image.h"

namespace bake {

/// The frames of baked atlases (their .plist files) side by side, each above its name, for an artist to judge.
/// It shows those whose name matches the regular expression `only`, `zoom` times as large as they were baked.
Image contactSheet(const std::vector<std::filesystem::path>& atlases, const std::string& only, double zoom);

}  // namespace bake
