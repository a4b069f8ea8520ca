/*
 * Splits text into fields, lines and numbers, words durations, names icon frames and handles
 * percent-escapes. The line reader rests on split, and both URL functions share one locale-free
 * character test, each with its own marks. Nothing is kept between calls, but durations take their
 * wording from LStrings and an item's icon comes from its GameCfg row.
 */
#include "Common/Common.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <optional>

#include "Common/GameCfg.h"
#include "Common/LStrings.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Common {
namespace {

/// Whether the byte is an ASCII letter, a digit or one of `marks`, whatever the locale.
bool isAlnumOr(char c, std::string_view marks) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           marks.find(c) != std::string_view::npos;
}

/// The byte that a "%XX" at the start of the text stands for.
std::optional<char> escapedByte(std::string_view text) {
    if (text.size() < 3 || text[0] != '%') return std::nullopt;
    unsigned char value = 0;
    const char* end = text.data() + 3;
    // Both characters must be hex digits: for "%4G" parsing stops at the G, short of end, and the
    // text counts as no escape.
    if (std::from_chars(text.data() + 1, end, value, 16).ptr != end) return std::nullopt;
    return static_cast<char>(value);
}

}  // namespace

void split(const std::string& src, const std::string& delims, std::vector<std::string>& out) {
    for (size_t start = 0; start != std::string::npos;) {
        const size_t end = src.find_first_of(delims, start);
        // With no delimiter left, end is npos: substr takes the rest and the search below gives
        // npos too, which ends the loop. ",a,,b," yields "", "a" and "b"; an empty src yields one
        // empty field.
        out.push_back(src.substr(start, end - start));
        start = src.find_first_not_of(delims, end);
    }
}

std::vector<std::string> split(const std::string& src, const std::string& delims) {
    std::vector<std::string> fields;
    split(src, delims, fields);
    return fields;
}

void vectorChar2stringlines(const std::vector<char>* bytes, std::vector<std::string>& lines) {
    if (!bytes) return;
    for (std::string& line : split(std::string(bytes->begin(), bytes->end()), "\r\n")) {
        if (!line.empty()) lines.push_back(std::move(line));
    }
}

// As atoi, but a number too large for an int stops at the nearest end instead of wrapping round.
int getIntFromStr(const char* text) {
    const long long value = std::strtoll(text, nullptr, 10);
    return static_cast<int>(
        std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::string getTimeString(int seconds) {
    const int hours = seconds / 3600;
    const int minutes = seconds / 60 % 60;
    std::string text;
    if (hours > 0) text = LStrings::format("S_TIMESTRING_HOUR", hours);
    // Zero minutes are shown once there are hours: 3605 gives 1 hour, 0 minutes and 5 seconds,
    // while 7200 drops only the seconds.
    if (minutes > 0 || !text.empty()) text = LStrings::join(text, LStrings::format("S_TIMESTRING_MINUTE", minutes));
    if (seconds % 60 > 0 || seconds == 0)
        text = LStrings::join(text, LStrings::format("S_TIMESTRING_SECOND", seconds % 60));
    return text;
}

std::string getDateTimeStr(int) { return {}; }

std::string UrlEncode(const std::string& value) {
    std::string encoded;
    for (const char c : value) {
        encoded += isAlnumOr(c, "-._~") ? std::string(1, c) : fmt::sprintf("%%%02X", static_cast<unsigned char>(c));
    }
    return encoded;
}

std::string UrlDecode(const std::string& text) {
    std::string decoded;
    for (size_t i = 0; i < text.size(); ++i) {
        const std::optional<char> byte = escapedByte(std::string_view(text).substr(i));
        // Escapes of the listed characters stay, so "%2F" is copied as it is while "%20" becomes a
        // space. The i += 2 and the loop's own step pass the whole escape, so a decoded percent
        // sign is not read again: "%2541" ends as "%41".
        if (byte && !isAlnumOr(*byte, "!$&'()*+,-./:;=?@_")) {
            decoded += *byte;
            i += 2;
        } else {
            decoded += text[i] == '+' ? ' ' : text[i];
        }
    }
    return decoded;
}

std::string getItemIcon(int number) { return engine::format("ui_i_%d.png", number); }

std::string getIconOfId(int kindOrItem) {
    if (!isItemId(kindOrItem)) return getItemIcon(kindOrItem);
    if (const _itemInfo* item = GameCfg::getInstance()->getItemInfo(kindOrItem)) return getItemIcon(item->icon);
    engine::log("!!! ItemIcon not exists %d ", kindOrItem);
    return "ui_i_err.png";
}

}  // namespace Common
