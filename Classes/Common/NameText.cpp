#include "Common/NameText.h"

#include <rapidjson/encodings.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/stringbuffer.h>

#include <algorithm>

namespace names {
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

/// What the font draws a full square wide: Chinese, Japanese and Korean letters and their signs, full-width forms, and
/// the dashes, curly quotes, ellipsis, per mille, stars and card and chess signs among the name characters. Half-width
/// katakana are narrow.
bool isWide(char32_t c) {
    return (c >= 0x2e80 && c <= 0xd7a3) || (c >= 0xf900 && c <= 0xfaff) || (c >= 0xff01 && c <= 0xff60) ||
           (c >= 0xffe0 && c <= 0xffe6) || c == 0x2014 || (c >= 0x2018 && c <= 0x201d) || c == 0x2026 ||
           c == 0x2030 || (c >= 0x2605 && c <= 0x266a);
}

bool isBlank(char32_t character) {
    return character == SPACE || character == NO_BREAK_SPACE || character == IDEOGRAPHIC_SPACE;
}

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
    return c;
}

// Half-width katakana, from U+FF61, as their full-width forms; the two sound marks last.
constexpr char16_t WIDE_KANA[] = {
    0x3002, 0x300c, 0x300d, 0x3001, 0x30fb, 0x30f2, 0x30a1, 0x30a3, 0x30a5, 0x30a7, 0x30a9, 0x30e3, 0x30e5,
    0x30e7, 0x30c3, 0x30fc, 0x30a2, 0x30a4, 0x30a6, 0x30a8, 0x30aa, 0x30ab, 0x30ad, 0x30af, 0x30b1, 0x30b3,
    0x30b5, 0x30b7, 0x30b9, 0x30bb, 0x30bd, 0x30bf, 0x30c1, 0x30c4, 0x30c6, 0x30c8, 0x30ca, 0x30cb, 0x30cc,
    0x30cd, 0x30ce, 0x30cf, 0x30d2, 0x30d5, 0x30d8, 0x30db, 0x30de, 0x30df, 0x30e0, 0x30e1, 0x30e2, 0x30e4,
    0x30e6, 0x30e8, 0x30e9, 0x30ea, 0x30eb, 0x30ec, 0x30ed, 0x30ef, 0x30f3, 0x309b, 0x309c};
constexpr char32_t VOICED_MARK = 0x309b, SEMI_VOICED_MARK = 0x309c;
// Full-width signs from U+FFE0: cent, pound, not, macron, broken bar, yen, won.
constexpr char32_t NARROW_SIGNS[] = {0xa2, 0xa3, 0xac, 0xaf, 0xa6, 0xa5, 0x20a9};

/// Full-width Latin, digits and signs as the narrow ones, and half-width katakana as the full-width ones: the same
/// letter, drawn wider or narrower.
char32_t toUsualWidth(char32_t c) {
    if (c >= 0xff01 && c <= 0xff5e) return c - 0xfee0;
    if (c >= 0xff61 && c <= 0xff9f) return WIDE_KANA[c - 0xff61];
    if (c >= 0xffe0 && c <= 0xffe6) return NARROW_SIGNS[c - 0xffe0];
    return c;
}

/// The kana that a sound mark after it makes, written as one character; 0 when there is none.
char32_t withMark(char32_t kana, char32_t mark) {
    const bool voicedRow =
        (kana >= 0x30ab && kana <= 0x30c2 && kana % 2 == 1) || (kana >= 0x30c4 && kana <= 0x30c8 && kana % 2 == 0);
    const bool hRow = kana >= 0x30cf && kana <= 0x30db && (kana - 0x30cf) % 3 == 0;
    if (mark == VOICED_MARK) {
        if (voicedRow || hRow) return kana + 1;
        if (kana == 0x30a6) return 0x30f4;
        if (kana == 0x30ef || kana == 0x30f2) return kana + 8;
    }
    if (mark == SEMI_VOICED_MARK && hRow) return kana + 2;
    return 0;
}

void appendUtf8(std::string& text, char32_t character) {
    rapidjson::StringBuffer buffer;
    rapidjson::UTF8<>::Encode(buffer, static_cast<unsigned>(character));
    text.append(buffer.GetString(), buffer.GetSize());
}

}  // namespace

std::optional<std::vector<char32_t>> codePoints(std::string_view text) { return decode(text); }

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
    std::vector<char32_t> folded;
    for (const char32_t character : *characters) {
        const bool halfWidthMark = character == 0xff9e || character == 0xff9f;
        const char32_t usual = toUsualWidth(character);
        if (const char32_t marked = halfWidthMark && !folded.empty() ? withMark(folded.back(), usual) : 0) {
            folded.back() = marked;
        } else {
            folded.push_back(isBlank(usual) ? SPACE : toSmall(usual));
        }
    }
    std::string key;
    for (const char32_t character : folded) appendUtf8(key, character);
    return key;
}

int nameLength(std::string_view name) {
    const std::string_view drawn = trimBlanks(name);
    const auto characters = decode(drawn);
    if (!characters) return static_cast<int>(drawn.size());
    int length = 0;
    for (const char32_t character : *characters) length += isWide(character) ? WIDE_LETTERS : 1;
    return length;
}

bool hasNameLength(std::string_view name) {
    const int length = nameLength(name);
    return length >= SHORTEST_NAME && length <= LONGEST_NAME;
}

}  // namespace names
