#pragma once

#include <span>
#include <string>
#include <string_view>

namespace server {

/// Whether a text from a player may be kept and shown to others: sound UTF-8 with no control characters.
bool isPlainText(std::string_view text);

/// Code points from `first` to `last`, both included.
struct CodeRange {
    char32_t first;
    char32_t last;
};

/// What a name may be made of: the letters, digits and signs that the game's font draws, without the marks that only
/// combine with others and the spaces that have no width.
std::span<const CodeRange> nameCharacters();

/// Sound UTF-8 of nameCharacters() only, so that a name never shows as empty boxes.
bool isDrawableName(std::string_view name);

/// Without the blanks at either end: spaces, no-break spaces and ideographic spaces.
std::string_view trimBlanks(std::string_view text);

/// What two names have in common when they look alike: trimmed, with capitals as small letters, full-width letters,
/// digits and signs as the usual narrow ones, half-width katakana as the usual full-width ones, and every blank as a
/// space. Names with the same key are one name.
std::string nameKey(std::string_view name);

}  // namespace server
