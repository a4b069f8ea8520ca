#pragma once

#include <string>
#include <string_view>

// Digests, as lower-case hexadecimal.
namespace engine {

inline constexpr size_t SHA256_DIGITS = 64;

std::string sha256Of(std::string_view bytes);
/// Notices damage, and is no proof against forgery.
std::string md5Of(std::string_view bytes);

}  // namespace engine
