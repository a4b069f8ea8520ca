// <cut> and <rod>, flat shapes that get their light, shade and outline: see assets/art/README.md.

#include <fmt/format.h>

#include "tools/bake/Sheet.h"
#include "tools/bake/Store.h"

namespace bake {

namespace {

constexpr const char* INK = "#2B2118";
constexpr const char* SHADE = R"(fill="#3C1848" fill-opacity=".27")";
constexpr const char* LIGHT = R"(fill="#FFFBE0" fill-opacity=".38")";
/// The lit rim's width as a share of the shaded one's.
constexpr double RIM = 0.62;

/// An attribute of the element or of the nearest one around it that has it.
double inherited(pugi::xml_node element, const char* attribute, double fallback) {
    for (; element; element = element.parent()) {
        if (element.attribute(attribute)) return number(element, attribute, fallback);
    }
    return fallback;
}

std::string pathOf(pugi::xml_node cut) {
    if (cut.attribute("oval")) {
        const std::vector<double> n = numbers(cut, "oval", 4);
        return fmt::format("M{0:g} {1}a{2} {3} 0 1 0 {4} 0a{2} {3} 0 1 0 {5} 0z", n[0] - n[2], n[1], n[2], n[3],
                           2 * n[2], -2 * n[2]);
    }
    if (cut.attribute("rect")) {
        const std::vector<double> n = numbers(cut, "rect", 5);
        return fmt::format(
            "M{0:g} {1}h{2:g}q{4} 0 {4} {4}v{3:g}q0 {4} -{4} {4}h-{2:g}q-{4} 0 -{4} -{4}v-{3:g}q0 -{4} {4} -{4}z",
            n[0] + n[4], n[1], n[2] - 2 * n[4], n[3] - 2 * n[4], n[4]);
    }
    return required(cut, "d");
}

/// Turns the element into a group of the given XML, keeping what places or names it.
void becomeGroup(pugi::xml_node element, const std::string& before, const std::string& after) {
    element.set_name("g");
    for (const char* own : {"d", "oval", "rect", "fill", "width"}) element.remove_attribute(own);
    replaceWith(element.prepend_child("g"), before);
    replaceWith(element.append_child("g"), after);
}

/// Light and shade are what is left of the shape when a shifted copy of it is taken away.
void expandCut(pugi::xml_node cut) {
    const std::string path = pathOf(cut), id = "cut" + stampOf(path).substr(0, 12);
    const double relief = inherited(cut, "relief", 2);
    const auto crescent = [&](const char* paint, double shift) {
        return fmt::format(
            R"svg(<path d="M-999-999H999V999H-999z{}" fill-rule="evenodd" {} stroke="none" transform="translate({:g} {:g})"/>)svg",
            path, paint, shift * 0.85, shift);
    };
    std::string inside;
    for (const pugi::xml_node child : cut) inside += toXml(child);
    cut.remove_children();
    if (relief > 0) inside += crescent(SHADE, -relief) + crescent(LIGHT, relief * RIM);
    becomeGroup(cut,
                fmt::format(R"(<clipPath id="{0}"><path d="{1}"/></clipPath><path d="{1}" fill="{2}" stroke="none"/>)",
                            id, path, required(cut, "fill")),
                fmt::format(R"svg(<g clip-path="url(#{})">{}</g><path d="{}" fill="none"/>)svg", id, inside, path));
}

void expandRod(pugi::xml_node rod) {
    const std::string path = required(rod, "d");
    const double width = number(rod, "width", 3), outline = inherited(rod, "stroke-width", 1);
    const auto line = [&](const std::string& colour, double thickness, const std::string& more = "") {
        return fmt::format(R"(<path d="{}" fill="none" stroke="{}" stroke-width="{:g}" {}/>)", path, colour, thickness,
                           more);
    };
    const auto streak = [&](const char* colour, double opacity, double side) {
        return line(colour, width * 0.3,
                    fmt::format(R"svg(stroke-opacity="{}" transform="translate({:g} {:g})")svg", opacity,
                                side * width * 0.25, side * width * 0.25));
    };
    becomeGroup(rod, line(INK, width + 2 * outline) + line(required(rod, "fill"), width),
                streak("#3C1848", 0.25, 1) + streak("#FFFBE0", 0.4, -1));
}

void expandWithin(pugi::xml_node parent) {
    for (const pugi::xml_node child : parent) {
        const std::string_view tag = child.name();
        if (tag != "template") expandWithin(child);
        if (tag == "cut") expandCut(child);
        if (tag == "rod") expandRod(child);
    }
}

}  // namespace

void expandCutouts(Sheet& sheet) { expandWithin(sheet.root); }

}  // namespace bake
