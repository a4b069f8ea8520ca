/*
 * Merges the rows of the CSV sources into one table per language and refuses rows that would go
 * wrong in the game. A line is split into fields, checked as a whole row, tested for a key seen
 * before in any of the files, and then added to all the tables at once, so these hold the same
 * keys in the same order. The first bad line ends the run with a SourceError that carries its
 * place.
 */
#include "tools/bake/Texts.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "tools/bake/Source.h"

namespace bake {

namespace {

/// In the order of the columns that follow the key.
constexpr std::array<const char*, 3> LANGUAGES = {"english", "chinese", "chinese_hant"};

/// The game skips a line with ';' here: it is how a comment looks behind a byte-order mark.
constexpr size_t COMMENT_BYTE = 3;

// Splits at commas outside quotes. The list starts with one empty field and a comma opens the
// next, so a trailing comma yields an empty last field. The line a,"say ""hi"", now" gives two
// fields: a, and say "hi", now.
std::vector<std::string> fieldsOf(const Line& line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (size_t i = 0; i < line.text.size(); ++i) {
        const char c = line.text[i];
        if (c == '"' && quoted && line.text[i + 1] == '"') {
            fields.back() += line.text[++i];
        } else if (c == '"' && (quoted || fields.back().empty())) {
            // A quote opens a quoted part only at the start of a field; further in, it is an
            // ordinary character.
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    if (quoted) throw SourceError(line.place, "a double quote is not closed");
    return fields;
}

/// The printf conversions of a text, without flags and widths: "%d %s". The sign in "50% off" is none.
/// What the game could not fill in is refused.
std::string conversionsOf(const std::string& text, const std::string& place) {
    std::vector<std::string> found;
    bool loneSign = false;
    for (size_t at = text.find('%'); at != text.npos; at = text.find('%', at + 1)) {
        // "%%" is stepped over as a pair, or its second sign would be taken for a new conversion.
        // At the end of the text the index reads the string's terminating null.
        if (text[at + 1] == '%') {
            ++at;
            continue;
        }
        // Length letters stay in the result: "%5.1f of %ld" gives "%f %ld". A sign at the very end
        // finds no type and counts as a lone one.
        const size_t size = text.find_first_not_of("0123456789.+-#", at + 1);
        const size_t type = text.find_first_not_of("lhz", size);
        if (type != text.npos && text[type] == '$') throw SourceError(place, "arguments cannot be numbered");
        if (type != text.npos && std::strchr("diuxXfgecs", text[type])) {
            found.push_back("%" + text.substr(size, type + 1 - size));
        } else {
            loneSign = true;
        }
    }
    // "50% off" passes because nothing is filled in there. "%d% off" is refused and "%d%% off"
    // accepted.
    if (loneSign && !found.empty()) throw SourceError(place, "in a text that takes arguments, a percent sign is %%");
    return fmt::format("{}", fmt::join(found, " "));
}

void checkRow(const std::vector<std::string>& fields, const std::string& place) {
    if (fields.size() != LANGUAGES.size() + 1) {
        throw SourceError(place, fmt::format("{} columns, not key,English,simplified,traditional (a text with a comma "
                                             "stands in double quotes)",
                                             fields.size()));
    }
    const std::string& key = fields.front();
    if (key.empty() || key.find_first_of(" \t,;") != key.npos) throw SourceError(place, "bad key \"" + key + "\"");
    const std::string& english = fields[1];
    for (size_t i = 0; i < LANGUAGES.size(); ++i) {
        const std::string& text = fields[i + 1];
        // A text may be empty, but then in all languages.
        if (text.empty() != english.empty()) throw SourceError(place, key + " lacks a text in one language");
        // Keys hold no ';', so this can only strike keys of one or two bytes: key "ok" with text
        // ";)" bakes to "ok,;)", whose fourth byte is the ';'.
        if (const std::string baked = key + "," + text; baked.size() > COMMENT_BYTE && baked[COMMENT_BYTE] == ';') {
            throw SourceError(place, key + " would be read as a comment: its line has ';' as the fourth byte");
        }
        // Compared in order: "%s %d" does not match "%d %s", since the arguments come in one fixed
        // order.
        if (conversionsOf(text, place) != conversionsOf(english, place)) {
            throw SourceError(
                place, fmt::format("{} takes \"{}\" in english but \"{}\" in {}", key, conversionsOf(english, place),
                                   conversionsOf(text, place), LANGUAGES[i]));
        }
    }
}

}  // namespace

std::map<std::string, std::string> languageTables(Context& context) {
    std::array<std::string, LANGUAGES.size()> contents;
    std::map<std::string, std::string> places;
    for (const auto& file : filesUnder(context.sources / "text", ".csv")) {
        for (const Line& line : readLines(file)) {
            if (line.text.empty() || line.text.starts_with(';')) continue;
            const std::vector<std::string> fields = fieldsOf(line);
            checkRow(fields, line.place);
            const std::string& key = fields.front();
            // For a known key emplace changes nothing and returns the earlier entry, which
            // supplies the place of the first definition.
            if (const auto [first, isNew] = places.emplace(key, line.place); !isNew) {
                throw SourceError(line.place, key + " is already defined at " + first->second);
            }
            context.textKeys.insert(key);
            // The quotes of the source are gone here: a text with a comma is written bare after
            // the key.
            for (size_t i = 0; i < contents.size(); ++i) contents[i] += key + "," + fields[i + 1] + "\n";
        }
    }
    std::map<std::string, std::string> tables;
    for (size_t i = 0; i < contents.size(); ++i) tables[fmt::format("l_{}.csv", LANGUAGES[i])] = contents[i];
    return tables;
}

}  // namespace bake
