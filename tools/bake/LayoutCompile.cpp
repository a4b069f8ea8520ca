/*
 * Checks a tree of layout elements and writes it out as XML text. The compiler first walks the
 * widgets, settling where each stands, checking it against the schema of its tag and gathering
 * widget names and animations. Only then does it write the animations, because a track may name a
 * widget from anywhere in the tree. Problems are reported through the element concerned.
 */
#include <pugixml.hpp>
#include <regex>
#include <sstream>

#include "tools/bake/LayoutTree.h"

namespace bake {
namespace {

// What an attribute's value must look like. Words and Picture have no pattern in isWellFormed;
// check looks them up in the context instead.
enum Kind {
    Name,
    Words,
    Picture,
    Flag,
    Number,
    Pair,
    Insets,
    Length,
    Lengths,
    Color,
    Outline,
    Shadow,
    Align,
    Keys,
    Direction,
    Mode,
    Ease
};
using Schema = std::map<std::string, Kind>;

// On a shared name the left side's kind stays, since insert replaces nothing. That makes it
// harmless for scroll and stack, which both contain panel, to be joined for a list.
Schema operator+(Schema left, const Schema& right) {
    left.insert(right.begin(), right.end());
    return left;
}

// Lists every attribute that may reach the output. "pin" is missing because settlePlace has turned
// it into "at" before the check.
const std::map<std::string, Schema>& schemas() {
    static const Schema widget{{"name", Name},    {"tag", Number},     {"at", Lengths},    {"anchor", Pair},
                               {"size", Lengths}, {"scale", Number},   {"rotate", Number}, {"z", Number},
                               {"visible", Flag}, {"opacity", Number}, {"tint", Color},    {"touch", Flag},
                               {"enabled", Flag}};
    static const Schema font{
        {"font", Number}, {"bold", Flag}, {"color", Color}, {"outline", Outline}, {"shadow", Shadow}};
    static const Schema panel = widget + Schema{{"frame", Picture}, {"fill", Color}, {"clip", Flag}, {"fit", Flag}};
    static const Schema stack = panel + Schema{{"gap", Number}, {"align", Align}, {"padding", Insets}};
    static const Schema scroll = panel + Schema{{"direction", Direction}, {"bounce", Flag}};
    static const std::map<std::string, Schema> all{
        {"panel", panel},
        {"screen", panel},
        {"row", stack},
        {"column", stack},
        {"scroll", scroll + Schema{{"inner", Pair}}},
        {"list", scroll + stack},
        {"image",
         widget + Schema{{"frame", Picture}, {"mode", Mode}, {"grey", Flag}, {"flip", Flag}, {"spin", Number}}},
        {"text", widget + font + Schema{{"text", Words}, {"align", Align}, {"width", Length}, {"limit", Number},
                                           {"whole", Pair}}},
        {"button", widget + font +
                       Schema{{"title", Words},
                              {"frame", Picture},
                              {"pressed", Picture},
                              {"disabled", Picture},
                              {"icon", Picture},
                              {"main", Flag},
                              {"padding", Insets}}},
        {"bar", widget + Schema{{"frame", Picture}, {"track", Picture}, {"padding", Insets}, {"percent", Number}}},
        {"field", widget + font +
                      Schema{{"frame", Picture},
                             {"placeholder", Words},
                             {"masked", Flag},
                             {"max-length", Number},
                             {"padding", Insets}}},
        {"animation", {{"name", Name}, {"frames", Number}}},
        {"track",
         {{"node", Name},
          {"ease", Ease},
          {"x", Keys},
          {"y", Keys},
          {"scale", Keys},
          {"scale-x", Keys},
          {"scale-y", Keys},
          {"rotate", Keys},
          {"opacity", Keys},
          {"visible", Keys}}},
        {"event", {{"name", Name}, {"frame", Number}}},
    };
    return all;
}

bool isWellFormed(Kind kind, const std::string& value) {
    // The patterns are compiled once, at the first call.
    static const auto patterns = [] {
        const std::string number = R"(-?\d+(\.\d+)?)";
        // Allows "12", "50%" and "50%+8". An offset needs both the percentage before it and a
        // sign.
        const std::string length = number + R"((%([+-]\d+(\.\d+)?)?)?)";
        const std::string color = "#[0-9A-Fa-f]{6}([0-9A-Fa-f]{2})?";
        const std::string side = "(left|center|right|top|bottom)";
        // A whole number, a colon and a value; "0:1 10:0.5" is a list of two such keys.
        const std::string key = R"(\d+:)" + number;
        const std::map<Kind, std::string> sources{
            {Name, "[^{}/]+"},
            {Flag, "true|false"},
            {Number, number},
            {Pair, number + " " + number},
            {Insets, number + "( " + number + "){3}"},
            {Length, length},
            {Lengths, length + " " + length},
            {Color, color},
            {Outline, color + " " + number},
            {Shadow, color + " " + number + " " + number},
            {Align, side + "( " + side + ")?"},
            {Keys, key + "( +" + key + ")*"},
            {Direction, "vertical|horizontal"},
            {Mode, "fit|stretch|cover|trim"},
            {Ease, "linear|in|out|in-out|step"},
        };
        return std::map<Kind, std::regex>(sources.begin(), sources.end());
    }();
    // The whole value must match, not a part of it. Kinds without a pattern pass.
    return !patterns.contains(kind) || std::regex_match(value, patterns.at(kind));
}

// Goes from the tag to the attribute's name, then to the form of its value, and last to whether
// what it names exists.
void check(const LayoutElement& element, const Context& context) {
    const auto schema = schemas().find(element.tag);
    if (schema == schemas().end()) element.fail("unknown element <" + element.tag + ">");
    for (const auto& [name, value] : element.attributes) {
        const auto entry = schema->second.find(name);
        if (entry == schema->second.end()) element.fail(fmt::format("<{}> has no attribute \"{}\"", element.tag, name));
        const Kind kind = entry->second;
        if (!isWellFormed(kind, value)) element.fail(fmt::format("malformed {}=\"{}\"", name, value));
        // Either a frame or a picture of that name will do.
        if (kind == Picture && !context.frames.contains(value) && !context.pictures.contains(value))
            element.fail("unknown frame \"" + value + "\"");
        // Only text that starts with S_ is held to be a key; other words are taken literally.
        if (kind == Words && value.starts_with("S_") && !context.textKeys.contains(value)) {
            element.fail("unknown text key \"" + value + "\"");
        }
    }
}

/// "top-left" is (0, 1).
std::pair<float, float> sideNamed(const LayoutElement& element, const std::string& name) {
    static const std::map<std::string, std::pair<float, float>> sides{
        {"top-left", {0, 1}},    {"top", {0.5f, 1}},       {"top-right", {1, 1}},
        {"left", {0, 0.5f}},     {"center", {0.5f, 0.5f}}, {"right", {1, 0.5f}},
        {"bottom-left", {0, 0}}, {"bottom", {0.5f, 0}},    {"bottom-right", {1, 0}}};
    // Only the nine names above count; "left-top", for one, is refused.
    if (!sides.contains(name)) element.fail("unknown side \"" + name + "\"");
    return sides.at(name);
}

/// Leaves the element with an `at` and a numeric `anchor`.
void settlePlace(LayoutElement& element, bool standsAlone) {
    auto& attributes = element.attributes;
    if (element.has("pin")) {
        // A side, then either both insets or neither.
        static const std::regex form(R"(([a-z-]+)(?: (-?[\d.]+) (-?[\d.]+))?)");
        const std::string pin = element.take("pin");
        std::smatch parts;
        if (!std::regex_match(pin, parts, form)) element.fail("malformed pin=\"" + pin + "\"");
        // Insets count towards the middle from the far sides: "top-right 10 20" becomes "100%-10
        // 100%-20", and "left 10 0" becomes "0%+10 50%+0". An absent inset reads as 0.
        const auto inwards = [](float side, const std::string& inset) {
            return fmt::format("{}%{:+}", side * 100, std::atof(inset.c_str()) * (side == 1 ? -1 : 1));
        };
        const auto [x, y] = sideNamed(element, parts[1]);
        // A pin overrides a written "at", whereas a written anchor is kept and the pin's side
        // serves only in its absence.
        attributes["at"] = inwards(x, parts[2]) + " " + inwards(y, parts[3]);
        attributes.emplace("anchor", parts[1]);
    }
    // Must come before the default "at" is filled in, since it asks whether one was given. An
    // element that stands alone with an "at" of its own is anchored at its center.
    attributes.emplace("anchor", standsAlone && !element.has("at") ? "bottom-left" : "center");
    attributes.emplace("at", standsAlone ? "0 0" : "50% 50%");
    // A letter in front means a named side: "top" becomes "0.5 1". Numbers are left for the check.
    if (std::isalpha(static_cast<unsigned char>(attributes["anchor"].front()))) {
        const auto [x, y] = sideNamed(element, attributes["anchor"]);
        attributes["anchor"] = fmt::format("{} {}", x, y);
    }
}

pugi::xml_node append(pugi::xml_node parent, const LayoutElement& element) {
    pugi::xml_node node = parent.append_child(element.tag.c_str());
    for (const auto& [name, value] : element.attributes) node.append_attribute(name.c_str()) = value.c_str();
    return node;
}

class Compiler {
public:
    // Keeps a reference, so the context must outlive the compiler.
    explicit Compiler(const Context& context) : m_context(context) {}

    // Writes the element before its children, so the output nests as the tree does. The element
    // itself is changed on the way.
    void addWidget(pugi::xml_node parent, LayoutElement& element, bool standsAlone) {
        if (element.tag == "track" || element.tag == "event")
            element.fail("<" + element.tag + "> outside an <animation>");
        // Has to precede the check, which would refuse a pin and should see the final "at" and
        // anchor.
        settlePlace(element, standsAlone);
        check(element, m_context);
        m_widgetNames.insert(element.get("name"));
        const pugi::xml_node node = append(parent, element);
        for (auto& child : element.children) {
            // Items of a list stand alone, like the root: by default they sit at "0 0" by their
            // bottom left corner instead of in the middle of their parent.
            if (child.tag != "animation") addWidget(node, child, element.tag == "list");
        }
        // The first of a name holds, and inner ones come first: a dialog's own replaces the theme's.
        for (const auto& child : element.children) {
            if (child.tag == "animation") m_animations.emplace(child.get("name"), child);
        }
    }

    // To be called after addWidget has seen the whole tree, or tracks would miss their nodes.
    void addAnimations(pugi::xml_node parent) const {
        // Goes by name in sorted order, not in the order of the source. An animation that lost to
        // another of its name is neither checked nor written.
        for (const auto& [name, animation] : m_animations) {
            check(animation, m_context);
            if (name.empty()) animation.fail("an animation needs a name");
            const pugi::xml_node node = append(parent, animation);
            for (const auto& part : animation.children) {
                if (part.tag != "track" && part.tag != "event") part.fail("an animation holds only tracks and events");
                check(part, m_context);
                // A track without a node fails as well, whatever names the widgets have.
                if (part.tag == "track" && !(part.has("node") && m_widgetNames.contains(part.get("node")))) {
                    part.fail("no node is named \"" + part.get("node") + "\"");
                }
                append(node, part);
            }
        }
    }

private:
    const Context& m_context;
    std::set<std::string> m_widgetNames;
    std::map<std::string, LayoutElement> m_animations;
};

}  // namespace

// Takes the root by value, because settling places rewrites attributes and the caller's tree
// should stay as it was.
std::string compileLayout(LayoutElement root, const Context& context) {
    pugi::xml_document document;
    const pugi::xml_node layout = document.append_child("layout");
    Compiler compiler(context);
    compiler.addWidget(layout, root, true);
    compiler.addAnimations(layout);
    std::ostringstream text;
    // Indents by one space and leaves out the XML declaration.
    document.save(text, " ", pugi::format_indent | pugi::format_no_declaration);
    return text.str();
}

}  // namespace bake
