/*
 * Finds elements in an art sheet and rewrites them in place by running a fixed list of expanders
 * over it. An expander can look up named definitions, collect the elements it handles and swap
 * each for generated XML.
 */
#include "tools/bake/Sheet.h"

#include <algorithm>

namespace bake {

namespace {

using Expander = void (*)(Sheet&);

// The order matters, as each expander works on the tree that those before it have left.
constexpr Expander EXPANDERS[] = {
    expandFigures,
    expandTemplates,
    expandCutouts,
    expandSolids,
};

// Looks only at direct children of the root and of its <defs>, with <defs> first. Gives a null
// node when neither has the name.
pugi::xml_node definitionIn(pugi::xml_node root, const char* tag, const std::string& name) {
    for (const pugi::xml_node defs : root.children("defs")) {
        if (const pugi::xml_node found = defs.find_child_by_attribute(tag, "name", name.c_str())) return found;
    }
    return root.find_child_by_attribute(tag, "name", name.c_str());
}

void collect(pugi::xml_node parent, std::initializer_list<std::string_view> tags, std::vector<pugi::xml_node>& found) {
    for (const pugi::xml_node child : parent) {
        const std::string_view tag = child.name();
        // The match is tested before the template rule, so asking for "template" itself does find
        // templates. A match is not searched further, so replacing one found element cannot remove
        // another.
        if (std::ranges::find(tags, tag) != tags.end()) {
            found.push_back(child);
        } else if (tag != "template") {
            collect(child, tags, found);
        }
    }
}

}  // namespace

pugi::xml_node Sheet::definition(const char* tag, const std::string& name) const {
    pugi::xml_node found = definitionIn(root, tag, name);
    for (auto other = shared.begin(); !found && other != shared.end(); ++other) found = definitionIn(*other, tag, name);
    return found;
}

std::vector<pugi::xml_node> Sheet::elements(std::initializer_list<std::string_view> tags) const {
    std::vector<pugi::xml_node> found;
    collect(root, tags, found);
    return found;
}

void replaceWith(pugi::xml_node element, const std::string& xml) {
    pugi::xml_document parsed;
    // A fragment may have several elements at its top level. It is parsed in full before the tree
    // is touched.
    const auto result = parsed.load_string(xml.c_str(), pugi::parse_default | pugi::parse_fragment);
    if (!result) fail(element, std::string("expands to bad XML: ") + result.description());
    const std::string place = placeOf(element);
    for (const pugi::xml_node child : parsed) {
        element.parent().insert_copy_before(child, element).append_attribute(PLACE_ATTRIBUTE.data()) = place.c_str();
    }
    // The element goes last, since it marks where the copies are inserted; its handle is of no use
    // afterwards.
    element.parent().remove_child(element);
}

void expand(Sheet& sheet) {
    for (const Expander expander : EXPANDERS) expander(sheet);
}

}  // namespace bake
