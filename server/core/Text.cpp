/*
 * Judges a text by its decoded characters; one that does not decode fails before they are looked
 * at.
 */
#include "server/core/Text.h"

#include <algorithm>

namespace server {

bool isPlainText(std::string_view text) {
    const auto characters = names::codePoints(text);
    return characters &&
           std::ranges::none_of(*characters, [](char32_t character) { return character < ' ' || character == 0x7f; });
}

}  // namespace server
