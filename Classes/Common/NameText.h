#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// What a player's or an account's name may be, and when two names are one. The game server and the client both
/// measure names so, and so say the same of one.
namespace names {

/// Of nameLength(): 6 to 18 letters, or 2 to 6 Chinese characters. The longest, in the broadest letters of the game's
/// font, still stands whole in the HUD's badge at a size that can be read (in two lines), as a test measures.
constexpr int SHORTEST_NAME = 6;
constexpr int LONGEST_NAME = 18;
/// A character that the font draws a full square wide counts as this many letters: Chinese, Japanese and Korean ones,
/// full-width letters, digits and signs, and the few signs as broad as they are, such as stars and curly quotes.
constexpr int WIDE_LETTERS = 3;

/// Code points from `first` to `last`, both included.
struct CodeRange {
    char32_t first;
    char32_t last;
};

/// The code points of sound UTF-8; none for anything else.
std::optional<std::vector<char32_t>> codePoints(std::string_view text);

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

/// The length of a name as it is drawn, without the blanks around it: in letters, a wide character counting
/// WIDE_LETTERS. So "ｔｏｍ" counts nine letters, though it is one name with "tom": the room that a name takes is
/// what it shows, not what it is compared by.
int nameLength(std::string_view name);

/// Whether nameLength() is from SHORTEST_NAME to LONGEST_NAME.
bool hasNameLength(std::string_view name);

}  // namespace names
