// <template>, <apply>, <content> and <each>: see assets/README.md.

#include <fmt/format.h>

#include <cstring>

#include "tools/bake/Formula.h"
#include "tools/bake/Sheet.h"

namespace bake {

namespace {

// The cap counts applications within applications, not repeated names. Depth starts at 0 and grows
// by one per template entered, so 32 nested templates unfold and the 33rd is refused, where
// endless recursion would exhaust the stack.
constexpr int DEEPEST_NESTING = 32;

/// What is known at a point of an expansion.
struct Scope {
    Parameters parameters;
    /// The <apply> being expanded, whose children stand in for <content/>, and the scope that it was written in.
    pugi::xml_node application;
    // Null outside a template, where <content> is copied like an ordinary element. Otherwise it
    // points to a scope on the stack of an enclosing call, so a Scope must not outlive the
    // unfolding that made it.
    const Scope* caller = nullptr;
    int depth = 0;
};

/// The attributes of an element that are parameters: all but its place and `except`.
Parameters parametersOf(pugi::xml_node element, std::string_view except) {
    Parameters parameters;
    for (const pugi::xml_attribute attribute : element.attributes()) {
        if (attribute.name() != PLACE_ATTRIBUTE && attribute.name() != except) {
            parameters[attribute.name()] = attribute.value();
        }
    }
    return parameters;
}

/// Copies nodes to the end of `into`, filling in parameters and unfolding the elements of this file.
class Unfolder {
public:
    explicit Unfolder(const Sheet& sheet) : m_sheet(sheet) {}

    void unfold(pugi::xml_node node, const Scope& scope, pugi::xml_node into) const {
        const std::string_view tag = node.name();
        if (tag == "apply") {
            apply(node, scope, into);
        } else if (tag == "each") {
            repeat(node, scope, into);
        } else if (tag == "content" && scope.caller) {
            // These children belong to whoever wrote the <apply>, so their parameters, and a
            // <content/> among them, resolve in the caller's scope and not in the template's.
            unfoldChildren(scope.application, *scope.caller, into);
        } else if (node.type() == pugi::node_element) {
            copyElement(node, scope, into);
        } else {
            into.append_child(pugi::node_pcdata).set_value(filled(node.value(), node, scope).c_str());
        }
    }

private:
    static std::string filled(const std::string& text, pugi::xml_node node, const Scope& scope) {
        return text.find('{') == text.npos ? text : substitute(text, scope.parameters, placeOf(node));
    }

    void unfoldChildren(pugi::xml_node parent, const Scope& scope, pugi::xml_node into) const {
        for (const pugi::xml_node child : parent) unfold(child, scope, into);
    }

    void copyElement(pugi::xml_node element, const Scope& scope, pugi::xml_node into) const {
        pugi::xml_node copy = into.append_child(element.name());
        for (const pugi::xml_attribute attribute : element.attributes()) {
            pugi::xml_attribute copied = copy.append_copy(attribute);
            // The place is copied as it is: a '{' in a file path is no parameter, and errors in
            // the copy must still point to the source.
            if (std::strchr(attribute.value(), '{') && attribute.name() != PLACE_ATTRIBUTE) {
                copied = filled(attribute.value(), element, scope).c_str();
            }
        }
        unfoldChildren(element, scope, copy);
    }

    void apply(pugi::xml_node application, const Scope& scope, pugi::xml_node into) const {
        const std::string name = filled(required(application, "template"), application, scope);
        const pugi::xml_node pattern = m_sheet.definition("template", name);
        if (!pattern) fail(application, fmt::format("unknown template \"{}\"", name));
        if (scope.depth == DEEPEST_NESTING) fail(application, fmt::format("template \"{}\" applies itself", name));
        // The attributes of the <template> are the defaults. Outer parameters are not inherited;
        // they reach the template only if the <apply> passes them on.
        Scope inner{parametersOf(pattern, "name"), application, &scope, scope.depth + 1};
        for (const auto& [key, value] : parametersOf(application, "template")) {
            // Filled in the caller's scope, so size="{size}" hands an outer parameter on. It
            // replaces the default of the same name.
            inner.parameters[key] = filled(value, application, scope);
        }
        try {
            unfoldChildren(pattern, inner, into);
        } catch (const SourceError& error) {
            // Wrapped once per level on the way out, so the message leads from the outermost
            // <apply> inwards.
            throw SourceError(placeOf(application), fmt::format("in template \"{}\":\n{}", name, error.what()));
        }
    }

    // The lists run in step: i="0 1" with x="5 9" unfolds the children twice, first with 0 and 5,
    // then with 1 and 9.
    void repeat(pugi::xml_node each, const Scope& scope, pugi::xml_node into) const {
        std::map<std::string, std::vector<std::string>> lists;
        for (const auto& [key, value] : parametersOf(each, "")) lists[key] = words(filled(value, each, scope));
        if (lists.empty()) fail(each, "<each> needs a list, such as i=\"0 1 2\"");
        const size_t rounds = lists.begin()->second.size();
        for (const auto& [key, values] : lists) {
            if (values.size() != rounds) fail(each, "the lists of <each> differ in length");
        }
        // The copy keeps the outer parameters, the caller and the depth, so <content/> works in a
        // loop and a loop does not count as nesting. A list hides an outer parameter of its name.
        Scope inner = scope;
        for (size_t round = 0; round < rounds; ++round) {
            for (const auto& [key, values] : lists) inner.parameters[key] = values[round];
            unfoldChildren(each, inner, into);
        }
    }

    const Sheet& m_sheet;
};

}  // namespace

void expandTemplates(Sheet& sheet) {
    for (const pugi::xml_node element : sheet.elements({"apply", "each"})) {
        pugi::xml_node parent = element.parent();
        // Unfolding appends to the end of a node, so a temporary holder marks the spot. Its
        // children then move in front of it one by one, which keeps their order.
        const pugi::xml_node unfolded = parent.insert_child_before("unfolded", element);
        Unfolder(sheet).unfold(element, Scope(), unfolded);
        while (unfolded.first_child()) parent.insert_move_before(unfolded.first_child(), unfolded);
        parent.remove_child(unfolded);
        parent.remove_child(element);
    }
}

}  // namespace bake
