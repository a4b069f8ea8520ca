#pragma once

#include <string_view>

#include "Common/NameText.h"

namespace server {

/// Whether a text from a player may be kept and shown to others: sound UTF-8 with no control characters.
bool isPlainText(std::string_view text);

// Names follow the client's rule, so that both say the same of one.
using names::CodeRange;
using names::hasNameLength;
using names::isDrawableName;
using names::nameCharacters;
using names::nameKey;
using names::nameLength;
using names::trimBlanks;

}  // namespace server
