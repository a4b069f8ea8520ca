#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace bake {

/// A place in a source file, as a compiler would print it: "assets/art/ui.svg:12".
std::string placeOf(const std::filesystem::path& file, int line);

/// A fault in a source. It ends the bake, and with it the build.
class SourceError : public std::runtime_error {
public:
    SourceError(const std::string& place, const std::string& message);
};

std::string readFile(const std::filesystem::path& file);

/// Writes beside the file and renames, so that nobody sees half of it. Makes the folders on the way.
void writeFile(const std::filesystem::path& file, std::string_view bytes);

/// The files under a folder, sorted; with an extension (".svg"), only those. A missing folder has none.
std::vector<std::filesystem::path> filesUnder(const std::filesystem::path& folder, std::string_view extension = {});

struct Line {
    std::string text;
    std::string place;
};

/// A file's lines, without line ends or byte-order mark.
std::vector<Line> readLines(const std::filesystem::path& file);

/// The parts of a text between blanks.
std::vector<std::string> words(std::string_view text);

/// The number that the whole of `text` spells, or an error at `place`.
double toNumber(std::string_view text, const std::string& place);

}  // namespace bake
