#pragma once

#include <string_view>

namespace server {

/// Whether a text from a player may be kept and shown to others: sound UTF-8 with no control characters.
bool isPlainText(std::string_view text);

}  // namespace server
