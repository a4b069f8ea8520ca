#include "engine/ui/TextFlow.h"

#include <bit>

namespace engine {
namespace {

constexpr char32_t REPLACEMENT = U'\uFFFD';
/// No line holds more characters, which bounds the work that a hostile text can cause.
constexpr std::size_t LONGEST_LINE = 400;
/// Of a text that must be shown whole, such as a name: each of its breaks is measured.
constexpr std::size_t LONGEST_WHOLE = 100;

bool isIdeographic(char32_t c) { return c >= 0x2E80 && c != REPLACEMENT; }

bool mayBreakBetween(char32_t before, char32_t after) {
    constexpr std::u32string_view CLOSING = U" ,.!?:;%)，。、！？：；）」』】》”…～", OPENING = U"(（「『【《“";
    if (CLOSING.find(after) != CLOSING.npos || OPENING.find(before) != OPENING.npos) return false;
    const bool hyphen = before == U'-' && after > U'9';
    return before == U' ' || hyphen || isIdeographic(before) || isIdeographic(after);
}

std::u32string_view trimEnd(std::u32string_view text) { return text.substr(0, text.find_last_not_of(U' ') + 1); }

/// The length of the longest start of `text` that fits.
std::size_t longestStart(std::u32string_view text, const std::function<bool(std::u32string_view)>& fits) {
    std::size_t low = 0, high = std::min(text.size(), LONGEST_LINE);
    if (fits(text.substr(0, high))) return high;
    while (high - low > 1) {
        const std::size_t middle = (low + high) / 2;
        (fits(text.substr(0, middle)) ? low : high) = middle;
    }
    return low;
}

}  // namespace

std::u32string decodeUtf8(std::string_view bytes) {
    constexpr char32_t SMALLEST[] = {0, 0, 0x80, 0x800, 0x10000};
    std::u32string result;
    for (std::size_t at = 0; at < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[at]);
        const int length = std::countl_one(lead);
        char32_t c = lead & (0x7F >> length);
        bool valid = length != 1 && length <= 4 && at + length <= bytes.size();
        for (int i = 1; valid && i < length; ++i) {
            valid = (bytes[at + i] & 0xC0) == 0x80;
            c = c << 6 | (bytes[at + i] & 0x3F);
        }
        valid = valid && c >= SMALLEST[length] && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
        result += valid ? c : REPLACEMENT;
        at += valid ? std::max(length, 1) : 1;
    }
    return result;
}

std::string encodeUtf8(std::u32string_view characters) {
    constexpr int LEADS[] = {0, 0xC0, 0xE0, 0xF0};
    std::string result;
    for (const char32_t c : characters) {
        const int trailing = (c >= 0x80) + (c >= 0x800) + (c >= 0x10000);
        result += static_cast<char>(LEADS[trailing] | c >> 6 * trailing);
        for (int i = trailing - 1; i >= 0; --i) result += static_cast<char>(0x80 | (c >> 6 * i & 0x3F));
    }
    return result;
}

Flow flowText(std::u32string_view text, int width, int maxLines, const std::function<int(std::string_view)>& measure) {
    const auto plain = [](std::u32string_view line) { return encodeUtf8(trimEnd(line)); };
    const auto cut = [&](std::u32string_view line) { return plain(line) + "…"; };
    Flow flow;
    while (!text.empty()) {
        const std::u32string_view paragraph = text.substr(0, text.find(U'\n'));
        std::size_t length = longestStart(paragraph, [&](auto line) { return measure(plain(line)) <= width; });
        const bool isWhole = length == paragraph.size();
        if (std::ssize(flow.lines) + 1 >= maxLines && !(isWhole && length + 1 >= text.size())) {
            length = longestStart(paragraph, [&](auto line) { return measure(cut(line)) <= width; });
            flow.lines.push_back(cut(paragraph.substr(0, length)));
            flow.isCut = true;
            break;
        }
        if (!isWhole) {
            std::size_t end = length;
            while (end > 0 && !mayBreakBetween(paragraph[end - 1], paragraph[end])) --end;
            flow.splitsWord |= end == 0;
            length = end > 0 ? end : std::max<std::size_t>(length, 1);
        }
        flow.lines.push_back(plain(paragraph.substr(0, length)));
        text.remove_prefix(std::min(text.size(), length == paragraph.size() ? length + 1 : length));
    }
    return flow;
}

std::vector<std::string> wholeLines(std::u32string_view text, int width, int maxLines,
                                    const std::function<int(std::string_view)>& measure) {
    if (text.find(U'\n') != text.npos || text.size() > LONGEST_WHOLE) return {};
    for (int lines = 1; lines <= std::min(maxLines, 2); ++lines) {
        Flow flow = flowText(text, width, lines, measure);
        if (!flow.isCut && !flow.splitsWord) return std::move(flow.lines);
    }
    if (maxLines < 2) return {};
    // The break where the wider half is narrowest.
    const auto trimStart = [](std::u32string_view line) {
        return line.substr(std::min(line.find_first_not_of(U' '), line.size()));
    };
    std::vector<std::string> best;
    int bestWidth = width + 1;
    for (std::size_t at = 1; at < text.size(); ++at) {
        std::string first = encodeUtf8(trimEnd(text.substr(0, at))), second = encodeUtf8(trimStart(text.substr(at)));
        if (first.empty() || second.empty()) continue;
        if (const int wider = std::max(measure(first), measure(second)); wider < bestWidth) {
            bestWidth = wider;
            best = {std::move(first), std::move(second)};
        }
    }
    return best;
}

}  // namespace engine
