/*
 * Turns the text of a table into rows of Fields, which callers then read column by column. The
 * constructor loads one member of the archive, and each reading method splits that text anew.
 * rows() splits at commas and checks the number of fields, versionedRows() and rowsEndingInWord()
 * scan for leading numbers, and rowsEndingInHex() does both.
 */
#include "Common/TableFile.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>

#include "Common/Common.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace {

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
constexpr size_t SHORTEST_ROW = 5;

/// What must follow the numbers of a scanned line.
enum class Tail { Nothing, Word, HexNumber };

void dropFinalCr(std::string& line) {
    if (line.ends_with('\r')) line.pop_back();
}

std::optional<Fields> scan(const std::string& line, int numbers, Tail tail) {
    std::vector<std::string> fields;
    const char* at = line.c_str();
    // No comma is expected before the first field; before later ones it is checked and stepped
    // over.
    const auto separator = [&] { return fields.empty() || *at++ == ','; };
    const auto number = [&](int base) {
        char* end = nullptr;
        fields.push_back(std::to_string(std::strtol(at, &end, base)));
        // strtol leaves `end` where it began when it finds no digits, so an empty or non-numeric
        // column rejects the line.
        return std::exchange(at, end) != end;
    };

    for (int i = 0; i < numbers; ++i) {
        if (!separator() || !number(10)) return std::nullopt;
    }
    // The hexadecimal column is stored as decimal text like the others: "ff" becomes "255".
    if (tail == Tail::HexNumber && (!separator() || !number(16))) return std::nullopt;
    if (tail == Tail::Word) {
        char word[512];
        // The word runs to the next white space, so it may contain commas and leaves out a final
        // CR. The width of 511 leaves room for the terminating zero.
        if (std::sscanf(at, ",%511s", word) != 1) return std::nullopt;
        fields.push_back(word);
    }
    return Fields(std::move(fields));
}

/// Comments need no test of their own: they do not begin with a number.
std::vector<Fields> scanAll(const std::vector<std::string>& lines, int numbers, Tail tail) {
    std::vector<Fields> rows;
    for (const std::string& line : lines) {
        if (auto row = scan(line, numbers, tail)) rows.push_back(std::move(*row));
    }
    return rows;
}

}  // namespace

std::string dataArchivePath() {
    const std::string found = engine::files().resolve("data.dat");
    return found.empty() ? engine::files().packagedPath() + "data.dat" : found;
}

std::vector<std::string> tableLines(const std::string& text, size_t minBytes) {
    std::vector<std::string> lines = Common::split(text, "\n");
    std::erase_if(lines, [&](const std::string& line) {
        // A semicolon as the fourth byte also marks a comment, which catches one that follows a
        // three-byte byte order mark. Lengths are measured before the CR is dropped.
        return line.size() < minBytes || line.starts_with(';') || (line.size() > 3 && line[3] == ';');
    });
    std::ranges::for_each(lines, dropFinalCr);
    return lines;
}

// Reading moves on by one column, so columns must be taken in file order; past the last one the
// text is empty.
std::string Fields::text() { return m_next < m_fields.size() ? m_fields[m_next++] : std::string(); }

int Fields::number() { return Common::getIntFromStr(text().c_str()); }

TableFile::TableFile(const std::string& archivePath, std::string name)
    : m_name(std::move(name)), m_text(engine::readZipMember(archivePath, m_name).value_or("")) {
    if (m_text.starts_with(BYTE_ORDER_MARK)) m_text.erase(0, BYTE_ORDER_MARK.size());
}

std::vector<std::string> TableFile::linesOf(const Shape& shape) const {
    std::vector<std::string> lines;
    for (std::string& line : tableLines(m_text)) {
        if (shape.dropSecondCr) dropFinalCr(line);
        // Short lines are skipped silently; only a wrong number of fields is logged.
        if (line.size() < SHORTEST_ROW) continue;
        const size_t fields = Common::split(line, ",").size();
        if (fields < shape.minFields || fields > shape.maxFields) {
            engine::log(shape.complaint, m_name, line);
        } else {
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

std::vector<Fields> TableFile::rows(const Shape& shape) const {
    std::vector<Fields> rows;
    for (const std::string& line : linesOf(shape)) rows.emplace_back(Common::split(line, ","));
    return rows;
}

std::vector<Fields> TableFile::versionedRows(int numbers) const {
    std::vector<std::string> lines = Common::split(m_text, "\n");
    // Drops the marker line and all that follows; without a marker every line stays.
    lines.erase(std::ranges::find_if(lines, [](const std::string& line) { return line.starts_with("#v101"); }),
                lines.end());
    return scanAll(lines, numbers, Tail::Nothing);
}

std::vector<Fields> TableFile::rowsEndingInWord(int numbers) const {
    return scanAll(Common::split(m_text, "\n"), numbers, Tail::Word);
}

std::vector<Fields> TableFile::rowsEndingInHex(int numbers, const Shape& shape) const {
    return scanAll(linesOf(shape), numbers, Tail::HexNumber);
}
