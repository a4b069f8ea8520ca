/*
 * Keeps string pairs in a sorted map and rewrites them as one whole file at each change. The
 * closing line proves that the text was not cut short. Numbers and booleans are stored as decimal
 * text. open() has to come first, since save() does nothing without a path.
 */
#include "engine/io/Settings.h"

#include <charconv>
#include <optional>
#include <utility>

#include "engine/core/Forever.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"

// The file is a line "key=value" for each entry and a closing line. Both sides hold any bytes, percent-escaped.
namespace engine {
namespace {

constexpr std::string_view CLOSING_LINE = "end\n";

// Newlines and '=' are escaped inside keys and values, so a bare one in the file is a separator:
// "a=b" becomes "a%3Db". Bytes from 0x80 up pass unchanged, which needs the unsigned char.
std::string escape(std::string_view text) {
    std::string result;
    for (const unsigned char c : text)
        result += c < ' ' || c == '%' || c == '=' ? fmt::format("%{:02X}", c) : std::string(1, static_cast<char>(c));
    return result;
}

std::optional<std::string> unescape(std::string_view text) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned char byte = text[i];
        if (byte == '%') {
            const char* digits = text.data() + i + 1;
            // Two hex digits must follow: "%41" gives 'A', while "%4" at the end and "%4G" are
            // refused.
            if (i + 2 >= text.size() || std::from_chars(digits, digits + 2, byte, 16).ptr != digits + 2) return {};
            i += 2;
        }
        result += static_cast<char>(byte);
    }
    return result;
}

}  // namespace

Settings& settings() { return forever<Settings>(); }

void Settings::open(const std::string& path) {
    m_path = path;
    m_values.clear();
    if (const auto text = readFile(path); text && !parse(*text)) {
        log("settings: %s is damaged and has been set aside", path);
        renameFile(path, path + ".damaged");
        // parse() may have stored the entries before the bad line.
        m_values.clear();
    }
}

bool Settings::parse(std::string_view text) {
    // Each round takes one line off the front. Text that runs out before the closing line has no
    // newline left to find, and is refused.
    while (text != CLOSING_LINE) {
        const auto end = text.find('\n'), equals = text.find('=');
        if (end == text.npos || equals > end) return false;
        const auto key = unescape(text.substr(0, equals)), value = unescape(text.substr(equals + 1, end - equals - 1));
        if (!key || !value) return false;
        m_values[*key] = *value;
        text.remove_prefix(end + 1);
    }
    return true;
}

void Settings::save() const {
    if (m_path.empty()) return;
    std::string text;
    for (const auto& [key, value] : m_values) text += escape(key) + '=' + escape(value) + '\n';
    if (!writeFile(m_path, text.append(CLOSING_LINE), 0600)) log("settings: cannot write %s", m_path);
}

std::string Settings::getString(const std::string& key, const std::string& fallback) const {
    const auto found = m_values.find(key);
    return found == m_values.end() ? fallback : found->second;
}

int Settings::getInt(const std::string& key, int fallback) const {
    const std::string text = getString(key);
    // from_chars leaves its target alone when the text has no leading number or one too large, so
    // the fallback survives. "12px" reads as 12.
    std::from_chars(text.data(), text.data() + text.size(), fallback);
    return fallback;
}

void Settings::setString(const std::string& key, const std::string& value) {
    const auto [entry, isNew] = m_values.try_emplace(key, value);
    // The exchange stores the new value and yields the old one, so setting an equal value writes
    // no file.
    if (isNew || std::exchange(entry->second, value) != value) save();
}

void Settings::remove(const std::string& key) {
    if (m_values.erase(key)) save();
}

std::vector<std::string> Settings::keysStartingWith(std::string_view prefix) const {
    std::vector<std::string> keys;
    // The map is sorted, so keys with the prefix lie side by side from the lower bound on.
    for (auto it = m_values.lower_bound(std::string(prefix)); it != m_values.end() && it->first.starts_with(prefix);
         ++it)
        keys.push_back(it->first);
    return keys;
}

}  // namespace engine
