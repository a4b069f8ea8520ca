/*
 * Turns colours and path data into SVG elements and reads lists of numbers from attributes.
 * Elements are appended in call order, so later ones cover earlier ones. Colours are kept as
 * unrounded, unbounded doubles through any chain of changes and become bytes when written. Bad
 * input throws std::invalid_argument, which names the text but not its place.
 */
#include "tools/bake/solids/Paint.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <sstream>

namespace bake::solids {
namespace {

const std::map<std::string_view, unsigned> PALETTE = {
    {"grass", 0x7FA650},  {"leaf", 0x5E9A3E},  {"pine", 0x3F7A4A},  {"earth", 0xB08D57}, {"soil", 0x74502F},
    {"timber", 0x8A5A33}, {"wood", 0xC08F55},  {"bark", 0x634126},  {"straw", 0xDDB65A}, {"roof", 0xB5483A},
    {"clay", 0xB9694A},   {"stone", 0x9AA0A6}, {"sand", 0xC4B596},  {"cream", 0xEEDDB8}, {"steel", 0x5F7F95},
    {"zinc", 0xA9B6BC},   {"iron", 0x4A4F58},  {"rust", 0xA65E34},  {"amber", 0xF0A830}, {"red", 0xC8473B},
    {"teal", 0x3F9490},   {"blue", 0x4878AE},  {"olive", 0x6F8048}, {"water", 0x62BBD4}, {"white", 0xECEBE2},
    {"black", 0x302C2E},
};

std::vector<double> parseNumbers(std::string text) {
    std::ranges::replace(text, ',', ' ');
    std::istringstream in(text);
    std::vector<double> values;
    // Reading stops at the end or at the first word that is no number; the check below tells the
    // two apart. An empty text gives an empty list.
    for (double value; in >> value;) values.push_back(value);
    if (!in.eof()) throw std::invalid_argument(fmt::format("'{}' is not a list of numbers", text));
    return values;
}

pugi::xml_node addPath(pugi::xml_node parent, const std::string& data) {
    // pugixml ignores changes to a null node, so fill() and stroke() need no check of their own
    // and draw nothing for an empty path.
    if (data.empty()) return {};
    pugi::xml_node path = parent.append_child("path");
    path.append_attribute("d") = data.c_str();
    return path;
}

}  // namespace

Colour Colour::parse(std::string_view text) {
    unsigned value = 0;
    if (text.size() == 7 && text[0] == '#') {
        value = std::stoul(std::string(text.substr(1)), nullptr, 16);
    } else if (const auto named = PALETTE.find(text); named != PALETTE.end()) {
        value = named->second;
    } else {
        throw std::invalid_argument(fmt::format("unknown colour '{}'", text));
    }
    // "#FF8000" gives 255, 128 and 0.
    return {double(value >> 16), double(value >> 8 & 255), double(value & 255)};
}

Colour Colour::lit(double light) const {
    if (light < 0) return mixed({red * 0.50, green * 0.52, blue * 0.58 + 14}, -light);
    return mixed({red * 1.3 + 42, green * 1.3 + 34, blue * 1.2 + 12}, light);
}

// A share of 0 keeps this colour, 1 gives the other.
Colour Colour::mixed(Colour other, double share) const {
    return {std::lerp(red, other.red, share), std::lerp(green, other.green, share), std::lerp(blue, other.blue, share)};
}

std::string Colour::text() const {
    // Clamped here because lit() can overshoot: 302 is written as FF.
    const auto byte = [](double value) { return std::clamp<long>(std::lround(value), 0, 255); };
    return fmt::format("#{:02X}{:02X}{:02X}", byte(red), byte(green), byte(blue));
}

void fill(pugi::xml_node parent, const std::string& path, Colour colour, double opacity) {
    pugi::xml_node node = addPath(parent, path);
    node.append_attribute("fill") = colour.text().c_str();
    // Left out at full opacity, which is SVG's default. The 3 is the number of significant digits.
    if (opacity < 1) node.append_attribute("fill-opacity").set_value(opacity, 3);
}

void stroke(pugi::xml_node parent, const std::string& path, Colour colour, double width, double opacity) {
    pugi::xml_node node = addPath(parent, path);
    // Without this SVG would fill the shape with black.
    node.append_attribute("fill") = "none";
    node.append_attribute("stroke") = colour.text().c_str();
    node.append_attribute("stroke-width").set_value(width, 3);
    if (opacity < 1) node.append_attribute("stroke-opacity").set_value(opacity, 3);
}

pugi::xml_node group(pugi::xml_node parent, const std::string& transform) {
    pugi::xml_node node = parent.append_child("g");
    node.append_attribute("transform") = transform.c_str();
    return node;
}

// Defaults apply by position: "5" with defaults 1, 2, 3 gives 5, 2, 3. Values beyond the defaults
// are kept.
std::vector<double> numbersOr(pugi::xml_node node, const char* name, std::vector<double> defaults) {
    std::vector<double> values = parseNumbers(node.attribute(name).value());
    while (values.size() < defaults.size()) values.push_back(defaults[values.size()]);
    return values;
}

std::vector<std::vector<double>> numberLists(pugi::xml_node node, const char* name) {
    std::istringstream in(node.attribute(name).value());
    std::vector<std::vector<double>> lists;
    // "1 2;;3" gives three lists, the middle one empty, so positions hold. A ';' at the end adds
    // none.
    for (std::string list; std::getline(in, list, ';');) lists.push_back(parseNumbers(list));
    return lists;
}

Polygon pairUp(const std::vector<double>& values) {
    Polygon points;
    // An odd last value is dropped. Writing i + 1 on the left avoids size() - 1, which would wrap
    // around for an empty list.
    for (size_t i = 0; i + 1 < values.size(); i += 2) points.push_back({values[i], values[i + 1]});
    return points;
}

}  // namespace bake::solids
