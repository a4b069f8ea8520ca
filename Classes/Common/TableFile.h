#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

/// "data.dat" as the search path finds it, or else where it should have been.
std::string dataArchivePath();

/// The lines of a text table that are no comments, each without its final CR. A comment has ';' as its first byte,
/// or as its fourth (behind a byte-order mark). `minBytes` is the shortest line to keep, with its CR.
std::vector<std::string> tableLines(const std::string& text, size_t minBytes = 1);

/// The fields of one line, read from left to right.
class Fields {
public:
    explicit Fields(std::vector<std::string> fields) : m_fields(std::move(fields)) {}

    /// Takes a field for each target. An array takes one for each element; `inTurn` deals them out to several arrays.
    template <class... Targets>
    void read(Targets&&... targets) {
        (take(targets), ...);
    }

    /// The next field; past the last one, an empty text or 0.
    std::string text();
    int number();

private:
    void take(int& target) { target = number(); }
    void take(float& target) { target = static_cast<float>(number()); }
    void take(bool& target) { target = number() > 0; }
    void take(std::string& target) { target = text(); }

    template <size_t N>
    void take(std::array<int, N>& targets) {
        for (int& target : targets) take(target);
    }

    template <class... Arrays>
    void take(std::tuple<Arrays&...>& arrays) {
        for (size_t i = 0; i < std::get<0>(arrays).size(); ++i) {
            std::apply([&](auto&... array) { read(array[i]...); }, arrays);
        }
    }

    std::vector<std::string> m_fields;
    size_t m_next = 0;
};

/// For columns that alternate, such as item, count, item, count.
template <class... Arrays>
std::tuple<Arrays&...> inTurn(Arrays&... arrays) {
    return {arrays...};
}

/// One table's text, and the two ways in which tables are cut into rows.
class TableFile {
public:
    /// What a line of a field list must look like. One with too few or too many fields is logged and skipped.
    struct Shape {
        size_t minFields = 0;
        size_t maxFields = SIZE_MAX;
        bool dropSecondCr = false;
        const char* complaint = "读取文件%s,解析错误行%s";  // "reading file %s: cannot parse line %s"
    };

    /// A member of a zip archive, without its byte-order mark. A missing one is empty.
    TableFile(const std::string& archivePath, std::string name);

    const std::string& text() const { return m_text; }

    // Field lists: a run of commas counts as one, and a field that is no number reads as 0.
    std::vector<Fields> rows(const Shape& shape) const;
    std::vector<Fields> rowsOfExactly(size_t fields) const { return rows({fields, fields}); }
    std::vector<Fields> rowsOfAtLeast(size_t fields) const { return rows({fields}); }

    // Scanned lines: `numbers` decimals between single commas. Any other line is skipped in silence.
    /// The lines before the first "#v101", which marks rows that are meant for a later client.
    std::vector<Fields> versionedRows(int numbers) const;
    std::vector<Fields> rowsEndingInWord(int numbers) const;
    /// The lines must also fit `shape`. The last field is handed out in decimal, like the others.
    std::vector<Fields> rowsEndingInHex(int numbers, const Shape& shape) const;

private:
    std::vector<std::string> linesOf(const Shape& shape) const;

    std::string m_name;
    std::string m_text;
};
