#pragma once

#include <string>

namespace desktop {

/// The random key in a file that only its owner can read. A file that is missing or of the wrong size is made anew.
/// Empty when the key cannot be kept.
std::string loadOrMakeKey(const std::string& path, size_t bytes);

}  // namespace desktop
