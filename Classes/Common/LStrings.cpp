/*
 * Holds the text table of one language and turns keys, or alerts from the server, into finished
 * text. A language is chosen from a stored file or the device, and its table then replaces the
 * whole map; before the first load each lookup misses. Formatted text passes through three steps
 * in a fixed order: markFilled puts marks around the conversions, engine::format fills them, and
 * spaceFilled takes the marks out and sets spaces where Latin letters or digits meet Chinese
 * characters.
 */
#include "Common/LStrings.h"

#include <algorithm>
#include <cctype>
#include <ranges>
#include <vector>

#include "Common/Common.h"
#include "Common/TableFile.h"
#include "Net/Msg.h"
#include "Platform/OSHelper.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace {

const std::string CHOICE_FILE = "language.txt";
const std::string CHOICE_PREFIX = "language=";

// Around what fills a conversion, while it is being formatted. No text of ours or of a player holds them.
constexpr char FILL_BEGINS = '\x1e', FILL_ENDS = '\x1f';
constexpr const char* FILL_MARKS = "\x1e\x1f";

bool isChinese(char32_t c) {
    // Ideographs only: Chinese punctuation lies outside these ranges, so no space is put beside
    // it.
    return (c >= 0x3400 && c <= 0x4dbf) || (c >= 0x4e00 && c <= 0x9fff) || (c >= 0xf900 && c <= 0xfaff) ||
           (c >= 0x20000 && c <= 0x2ffff);
}

/// Latin, Greek and Cyrillic letters, and digits.
bool isLetterOrDigit(char32_t c) {
    if (c < 0x80) return std::isalnum(static_cast<int>(c)) != 0;
    // 0xd7 and 0xf7 are the multiplication and division signs, which sit among the Latin letters.
    return (c >= 0xc0 && c <= 0x24f && c != 0xd7 && c != 0xf7) || (c >= 0x370 && c <= 0x4ff);
}

bool isContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xc0) == 0x80; }

/// The code point that the UTF-8 bytes hold; 0 for anything else.
char32_t decodeOne(std::string_view bytes) {
    if (bytes.empty()) return 0;
    const auto lead = static_cast<unsigned char>(bytes[0]);
    // A continuation byte cannot lead, so it gets length 0 and the result is 0.
    const size_t length = lead < 0x80 ? 1 : lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 0;
    if (length == 0 || bytes.size() < length) return 0;
    // The shift leaves just the payload bits of the lead byte. For E6 9E 97 the length is 3 and
    // the mask 0x0f, which gives 6, then 0x19e, then 0x6797.
    char32_t c = length == 1 ? lead : lead & (0x7f >> length);
    for (size_t i = 1; i < length; ++i) c = c << 6 | (static_cast<unsigned char>(bytes[i]) & 0x3f);
    return c;
}

char32_t firstOf(std::string_view text) { return decodeOne(text); }

char32_t lastOf(std::string_view text) {
    // Steps back over the continuation bytes, so that start - 1 is the lead byte of the last
    // character. Empty text ends at 0, which counts as neither letter nor Chinese.
    size_t start = text.size();
    while (start > 0 && isContinuation(text[start - 1])) --start;
    return start == 0 ? 0 : decodeOne(text.substr(start - 1));
}

std::string storedChoicePath() { return engine::files().writablePath() + CHOICE_FILE; }

std::string chooseLanguage() {
    // The player's own choice counts before one that came with the app or with an update.
    const std::string path = LStrings::hasStoredChoice() ? storedChoicePath() : CHOICE_FILE;
    // With no choice on file, a device set to traditional Chinese gets that table and every other
    // device gets Chinese; English comes only from a choice file.
    if (!engine::files().exists(path))
        return OSHelper::getLanguage().starts_with("zh-Hant") ? Language::ChineseHant : Language::Chinese;

    const std::string choice = engine::files().read(path).value_or("");
    // ChineseHant has to be tried before Chinese: "language=chinese" is also the beginning of
    // "language=chinese_hant" and would match it.
    for (const char* language : {Language::ChineseHant, Language::Chinese, Language::English}) {
        if (choice.find(CHOICE_PREFIX + language) != std::string::npos) return language;
    }
    return Language::Chinese;
}

}  // namespace

std::map<std::string, std::string> LStrings::m_stringMap;
std::string LStrings::m_curLanguage;

void LStrings::load() {
    m_curLanguage = chooseLanguage();
    load("l_" + m_curLanguage + ".csv");
}

void LStrings::load(const std::string& fileName) {
    // The old table goes first, so if neither source has the file, get() hands back the keys
    // themselves.
    m_stringMap.clear();
    std::string content = engine::readZipMember(dataArchivePath(), fileName).value_or("");
    if (content.empty()) content = engine::files().read(fileName).value_or("");

    for (const std::string& line : tableLines(content, 2)) {
        // Only the first comma divides, so a text may hold commas of its own.
        const size_t comma = line.find(',');
        if (comma == std::string::npos) continue;
        // The reference is to the string inside the map, so the replacement below changes the
        // stored text. A key that comes twice keeps its last text.
        std::string& text = m_stringMap[line.substr(0, comma)] = line.substr(comma + 1);
        std::ranges::replace(text, '\\', '\n');
    }
}

void LStrings::setLanguage(const std::string& language) {
    if (!engine::writeFile(storedChoicePath(), CHOICE_PREFIX + language))
        engine::log("cannot write %s", storedChoicePath());
    // Reads the choice back from storage instead of using the argument, so a failed write leaves
    // the language to whatever chooseLanguage finds.
    load();
}

bool LStrings::hasStoredChoice() { return engine::files().exists(storedChoicePath()); }

std::string LStrings::get(const std::string& key) {
    std::string text;
    if (getvalue(key, text)) return text;
    if (key.starts_with("S_")) engine::logMissing("text", key);
    return key;
}

bool LStrings::getvalue(const std::string& key, std::string& out) {
    const auto found = m_stringMap.find(key);
    if (found == m_stringMap.end()) return false;
    out = found->second;
    return true;
}

int LStrings::getIntVal(const std::string& key, int defaultValue) {
    std::string text;
    return getvalue(key, text) ? Common::getIntFromStr(text.c_str()) : defaultValue;
}

std::string LStrings::fromServer(const std::string& text) {
    // Splitting an empty text yields no parts at all, and parts.front() below needs one.
    if (text.empty()) return text;
    std::vector<std::string> parts;
    for (const auto part : std::views::split(text, ALERT_ARGS)) parts.emplace_back(part.begin(), part.end());
    std::string pattern;
    if (!getvalue(parts.front(), pattern)) {
        if (parts.size() == 1) return text;
        pattern = get(parts.front());  // a key that this version lacks is logged
    }
    // A text that fills a blank may itself be a key, such as the name of a place.
    for (std::string& part : parts | std::views::drop(1)) {
        // Only "S_" keys are looked up, so another filling text, such as a name, stays as it is
        // even if it equals some key.
        if (std::string value; part.starts_with("S_") && getvalue(part, value)) part = std::move(value);
    }
    // Pads with empty texts or cuts off the surplus, so that parts[1] to parts[6] exist however
    // many came.
    parts.resize(MAX_SERVER_ARGS + 1);
    const std::string marked = markFilled(pattern);
    return spaceFilled(engine::format(marked, parts[1], parts[2], parts[3], parts[4], parts[5], parts[6]))
        .substr(0, MAX_FORMATTED);
}

bool LStrings::needsSpace(std::string_view before, std::string_view after) {
    const char32_t last = lastOf(before), first = firstOf(after);
    return (isLetterOrDigit(last) && isChinese(first)) || (isChinese(last) && isLetterOrDigit(first));
}

std::string LStrings::join(const std::string& first, const std::string& second) {
    return needsSpace(first, second) ? first + ' ' + second : first + second;
}

std::string LStrings::markFilled(const std::string& pattern) {
    std::string marked;
    for (size_t at = 0; at < pattern.size();) {
        const size_t percent = pattern.find('%', at);
        marked.append(pattern, at, percent == std::string::npos ? std::string::npos : percent - at);
        if (percent == std::string::npos) break;
        // An escaped percent sign is copied as a pair, since the formatting still has to reduce it
        // to one.
        if (percent + 1 < pattern.size() && pattern[percent + 1] == '%') {
            marked += "%%";
            at = percent + 2;
            continue;
        }
        // Skips flags, width, precision and length to reach the conversion letter: in "%02d" that
        // is the "d", and all four characters go between the marks.
        const size_t conversion = pattern.find_first_not_of("-+ #0123456789.*$hlLqjzt", percent + 1);
        if (conversion == std::string::npos || !std::isalpha(static_cast<unsigned char>(pattern[conversion]))) {
            marked += '%';  // no conversion, which the formatting judges
            at = percent + 1;
            continue;
        }
        marked += FILL_BEGINS;
        marked.append(pattern, percent, conversion + 1 - percent);
        marked += FILL_ENDS;
        at = conversion + 1;
    }
    return marked;
}

std::string LStrings::spaceFilled(const std::string& marked) {
    std::string text;
    for (size_t at = 0; at < marked.size(); ++at) {
        if (marked[at] != FILL_BEGINS && marked[at] != FILL_ENDS) {
            text += marked[at];
            continue;
        }
        // Looks past a whole run of marks, so an empty filling or two conversions side by side
        // still compare real characters. In "Tom" between marks followed by "袭", the first mark
        // adds nothing because the text is empty, and the second adds a space between "m" and "袭".
        // A space just added is itself no letter, so a second mark in the run adds no other.
        const size_t next = marked.find_first_not_of(FILL_MARKS, at);
        if (next != std::string::npos && needsSpace(text, std::string_view(marked).substr(next))) text += ' ';
    }
    return text;
}
