#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Each byte that is not part of a well-formed character becomes U+FFFD.
std::u32string decodeUtf8(std::string_view bytes);
std::string encodeUtf8(std::u32string_view characters);

struct Flow {
    std::vector<std::string> lines;
    bool splitsWord = false;
    /// The text needed more lines, and the last one ends in an ellipsis.
    bool isCut = false;
};

/// Breaks a text into at most `maxLines` lines no wider than `width`: at line feeds, after blanks and hyphens, and
/// between Chinese characters, but never before closing punctuation.
Flow flowText(std::u32string_view text, int width, int maxLines, const std::function<int(std::string_view)>& measure);

/// A text of one paragraph whole in at most `maxLines` lines no wider than `width`: one line, or else two, broken as
/// flowText breaks them, or else where the two halves are most alike in width, inside a word too. Empty when it does
/// not fit so.
std::vector<std::string> wholeLines(std::u32string_view text, int width, int maxLines,
                                    const std::function<int(std::string_view)>& measure);

}  // namespace engine
