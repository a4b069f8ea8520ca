#include "server/core/Text.h"

#include <rapidjson/encodings.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/stringbuffer.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace server {
namespace {

constexpr char32_t SPACE = 0x20, NO_BREAK_SPACE = 0xa0, IDEOGRAPHIC_SPACE = 0x3000;

// Each range is drawn whole by the font: a test checks every code point against it.
constexpr CodeRange NAME_CHARACTERS[] = {
    {0x20, 0x7e},                                                          // ASCII
    {0xa0, 0xac},     {0xae, 0x17f},                                       // Latin, without the soft hyphen
    {0x384, 0x38a},   {0x38c, 0x38c},   {0x38e, 0x3a1},   {0x3a3, 0x3ce},  // Greek
    {0x400, 0x45f},   {0x490, 0x4ff},                                      // Cyrillic
    {0x1ea0, 0x1ef9},                                                      // Vietnamese
    {0x2013, 0x2014}, {0x2018, 0x201e}, {0x2020, 0x2022}, {0x2026, 0x2026}, {0x2030, 0x2030},  // dashes, quotes
    {0x2605, 0x2606}, {0x2640, 0x2640}, {0x2642, 0x2642}, {0x2654, 0x266a},                    // stars and signs
    {0x3000, 0x3003}, {0x3005, 0x3017}, {0x301d, 0x301f},                                      // CJK punctuation
    {0x3041, 0x3094}, {0x309b, 0x309e}, {0x30a1, 0x30f6}, {0x30fb, 0x30fe},                    // kana
    {0x3105, 0x3129},                                                                          // bopomofo
    {0x3131, 0x3163}, {0x3165, 0x318e}, {0xac00, 0xd7a3},  // Hangul, without the filler
    {0x4e00, 0x9fc3}, {0xf900, 0xfa2d},                    // CJK ideographs
    {0xff01, 0xff5e}, {0xff61, 0xff9f}, {0xffe0, 0xffe6},  // full and half width forms
};

bool isBlank(char32_t character) {
    return character == SPACE || character == NO_BREAK_SPACE || character == IDEOGRAPHIC_SPACE;
}

/// The code points of sound UTF-8; none for anything else.
std::optional<std::vector<char32_t>> decode(std::string_view text) {
    std::vector<char32_t> characters;
    for (rapidjson::MemoryStream in(text.data(), text.size()); in.Tell() < text.size();) {
        unsigned character = 0;
        if (!rapidjson::UTF8<>::Decode(in, &character)) return std::nullopt;
        characters.push_back(character);
    }
    return characters;
}

/// Within a block where capitals and small letters alternate, the capital stands at the even or the odd code point.
char32_t lowerInPairs(char32_t character, bool capitalIsEven) {
    return (character % 2 == 0) == capitalIsEven ? character + 1 : character;
}

/// The small letter of a capital among the name characters; anything else as it is.
char32_t toSmall(char32_t c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 0xc0 && c <= 0xde && c != 0xd7)) return c + 0x20;
    if (c == 0x130) return 'i';
    if (c == 0x178) return 0xff;
    if (c >= 0x100 && c <= 0x137) return lowerInPairs(c, true);
    if (c >= 0x139 && c <= 0x148) return lowerInPairs(c, false);
    if (c >= 0x14a && c <= 0x177) return lowerInPairs(c, true);
    if (c >= 0x179 && c <= 0x17e) return lowerInPairs(c, false);
    if (c == 0x386) return 0x3ac;
    if (c >= 0x388 && c <= 0x38a) return c + 0x25;
    if (c == 0x38c) return 0x3cc;
    if (c == 0x38e || c == 0x38f) return c + 0x3f;
    if ((c >= 0x391 && c <= 0x3a1) || (c >= 0x3a3 && c <= 0x3ab)) return c + 0x20;
    if (c == 0x3c2) return 0x3c3;  // the final sigma is the same letter
    if (c >= 0x400 && c <= 0x40f) return c + 0x50;
    if (c >= 0x410 && c <= 0x42f) return c + 0x20;
    if (c >= 0x490 && c <= 0x4bf) return lowerInPairs(c, true);
    if (c >= 0x4c1 && c <= 0x4ce) return lowerInPairs(c, false);
    if (c >= 0x4d0 && c <= 0x4ff) return lowerInPairs(c, true);
    if (c >= 0x1ea0 && c <= 0x1ef9) return lowerInPairs(c, true);
    if (c >= 0xff21 && c <= 0xff3a) return c + 0x20;
    return c;
}

void appendUtf8(std::string& text, char32_t character) {
    rapidjson::StringBuffer buffer;
    rapidjson::UTF8<>::Encode(buffer, static_cast<unsigned>(character));
    text.append(buffer.GetString(), buffer.GetSize());
}

}  // namespace

bool isPlainText(std::string_view text) {
    const auto characters = decode(text);
    return characters &&
           std::ranges::none_of(*characters, [](char32_t character) { return character < ' ' || character == 0x7f; });
}

std::span<const CodeRange> nameCharacters() { return NAME_CHARACTERS; }

bool isDrawableName(std::string_view name) {
    const auto characters = decode(name);
    return characters && std::ranges::all_of(*characters, [](char32_t character) {
               return std::ranges::any_of(NAME_CHARACTERS, [character](const CodeRange& range) {
                   return character >= range.first && character <= range.last;
               });
           });
}

std::string_view trimBlanks(std::string_view text) {
    const auto characters = decode(text);
    if (!characters) return text;
    // Blanks are one byte or, as UTF-8, two or three.
    const auto width = [](char32_t character) { return character < 0x80 ? 1 : character < 0x800 ? 2 : 3; };
    size_t begin = 0, end = text.size();
    auto front = characters->begin();
    for (; front != characters->end() && isBlank(*front); ++front) begin += width(*front);
    for (auto back = characters->rbegin(); back.base() != front && isBlank(*back); ++back) end -= width(*back);
    return text.substr(begin, end - begin);
}

std::string nameKey(std::string_view name) {
    const std::string_view trimmed = trimBlanks(name);
    const auto characters = decode(trimmed);
    if (!characters) return std::string(trimmed);
    std::string key;
    for (const char32_t character : *characters) appendUtf8(key, isBlank(character) ? SPACE : toSmall(character));
    return key;
}

}  // namespace server
