#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/bake/Bake.h"
#include "tools/bake/Formula.h"

namespace bake {

/// An element of a layout source, with the place that an error in it is blamed on.
struct LayoutElement {
    std::string tag;
    Parameters attributes;
    std::vector<LayoutElement> children;
    std::string place;

    bool has(const std::string& name) const { return attributes.contains(name); }
    std::string get(const std::string& name) const { return has(name) ? attributes.at(name) : ""; }
    /// Removes the attribute and gives its value.
    std::string take(const std::string& name);
    [[noreturn]] void fail(const std::string& message) const;
};

/// Reads `file` and resolves its includes, compound elements, repeats and styles with the help of `folder`/theme.xml.
/// Gives nothing for the theme and for a file that is only there to be included.
std::vector<LayoutElement> expandLayout(const std::filesystem::path& folder, const std::filesystem::path& file);

/// Checks an expanded layout, settles every anchor and position, and gives the text of the .csb file.
std::string compileLayout(LayoutElement root, const Context& context);

}  // namespace bake
