#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace bake {

/// An element of a layout source, with the place that an error in it is blamed on.
struct LayoutElement {
    std::string tag;
    std::map<std::string, std::string> attributes;
    std::vector<LayoutElement> children;
    std::filesystem::path file;
    int line = 0;

    bool has(const std::string& name) const { return attributes.contains(name); }
    std::string get(const std::string& name) const { return has(name) ? attributes.at(name) : ""; }
    /// Removes the attribute and gives its value.
    std::string take(const std::string& name);
    [[noreturn]] void fail(const std::string& message) const;
};

/// What a layout may refer to.
struct LayoutNames {
    std::set<std::string> pictures;  ///< atlas frames and picture files
    std::set<std::string> textKeys;
};

/// Reads `file` and resolves its includes, compound elements, repeats and styles with the help of `folder`/theme.xml.
/// Gives nothing for the theme and for a file that is only there to be included.
std::vector<LayoutElement> expandLayout(const std::filesystem::path& folder, const std::filesystem::path& file);

/// Checks an expanded layout, settles every anchor and position, and gives the text of the .csb file.
std::string compileLayout(LayoutElement root, const LayoutNames& names);

}  // namespace bake
