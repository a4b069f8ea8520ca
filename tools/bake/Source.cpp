/*
 * Reads and writes whole files, lists folders, and splits text into lines, words and numbers.
 * Faults in the input are thrown as a SourceError that begins with the place to blame, which is
 * why readLines() gives each line its own place.
 */
#include "tools/bake/Source.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace bake {

namespace fs = std::filesystem;

std::string placeOf(const fs::path& file, int line) { return fmt::format("{}:{}", file.string(), line); }

SourceError::SourceError(const std::string& place, const std::string& message)
    : std::runtime_error(place + ": error: " + message) {}

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw SourceError(file.string(), "cannot be read");
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

void writeFile(const fs::path& file, std::string_view bytes) {
    static std::atomic<int> serial;
    if (file.has_parent_path()) fs::create_directories(file.parent_path());
    // The process id and the serial keep drafts of the same file apart, between processes and
    // between threads. The draft lies in the target's folder, so the rename stays within one file
    // system.
    const fs::path draft = fmt::format("{}.{}-{}.tmp", file.string(), getpid(), serial++);
    std::ofstream out(draft, std::ios::binary);
    out << bytes;
    // Closing flushes the last bytes, so a full disk shows up in the check below and the old file
    // is left as it was.
    out.close();
    if (!out) {
        fs::remove(draft);
        throw SourceError(file.string(), "cannot be written");
    }
    fs::rename(draft, file);
}

std::vector<fs::path> filesUnder(const fs::path& folder, std::string_view extension) {
    std::vector<fs::path> files;
    if (!fs::is_directory(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && (extension.empty() || entry.path().extension() == extension)) {
            files.push_back(entry.path());
        }
    }
    // Directory iteration has no fixed order; sorting makes each run see the files alike.
    std::ranges::sort(files);
    return files;
}

std::vector<Line> readLines(const fs::path& file) {
    constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
    std::string content = readFile(file);
    if (content.starts_with(BYTE_ORDER_MARK)) content.erase(0, BYTE_ORDER_MARK.size());
    std::istringstream in(content);
    std::vector<Line> lines;
    for (std::string text; std::getline(in, text);) {
        // getline() removes only the line feed, so files with Windows line ends still carry this.
        if (text.ends_with('\r')) text.pop_back();
        // The line is not yet in the list, so the first one gets number 1.
        lines.push_back({text, placeOf(file, static_cast<int>(lines.size()) + 1)});
    }
    return lines;
}

std::vector<std::string> words(std::string_view text) {
    constexpr std::string_view BLANKS = " \t\r\n";
    std::vector<std::string> found;
    for (size_t start = text.find_first_not_of(BLANKS); start != text.npos;) {
        const size_t end = text.find_first_of(BLANKS, start);
        found.emplace_back(text.substr(start, end - start));
        // After the last word `end` is npos, the search from there gives npos again, and the loop
        // stops.
        start = text.find_first_not_of(BLANKS, end);
    }
    return found;
}

double toNumber(std::string_view text, const std::string& place) {
    double value = 0;
    const char* end = text.data() + text.size();
    // from_chars() ignores the locale but does not accept a leading plus, so that is stepped over.
    const auto [stop, error] = std::from_chars(text.data() + text.starts_with('+'), end, value);
    // "1.5px" fails because parsing stops before the end, and "inf" and "nan" because they parse
    // but are not finite.
    if (error != std::errc() || stop != end || !std::isfinite(value)) {
        throw SourceError(place, fmt::format("\"{}\" is not a number", text));
    }
    return value;
}

}  // namespace bake
