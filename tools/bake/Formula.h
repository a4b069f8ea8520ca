#pragma once

#include <map>
#include <string>
#include <string_view>

namespace bake {

using Parameters = std::map<std::string, std::string, std::less<>>;

/// Replaces each `{name}` by the parameter, and each `{formula}` of numbers, parameters, + - * / % and brackets by
/// its value. Anything else in braces is an error at `place`.
std::string substitute(std::string_view text, const Parameters& parameters, const std::string& place);

}  // namespace bake
