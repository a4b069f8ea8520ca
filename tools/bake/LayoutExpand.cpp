/*
 * Turns the XML of one layout into a tree in which includes, compound elements, repeats and styles
 * are resolved. The file becomes LayoutElements, and a fresh Expander takes in the theme's styles
 * and definitions before it walks the layout. The walk passes a Scope of parameter values
 * downwards and appends finished elements to the caller's list. Styles come last, over the
 * finished tree, because a replaced element first hands its attributes on to what replaces it.
 */
#include "tools/bake/LayoutTree.h"
#include "tools/bake/Xml.h"

namespace bake {
namespace {

namespace fs = std::filesystem;
using Attributes = Parameters;
using Elements = std::vector<LayoutElement>;

// The outermost use has depth 0, so 33 nested uses pass and the next one fails. Includes count as
// well as compounds.
constexpr int MAX_DEPTH = 32;
constexpr int MAX_REPEATS = 200;

LayoutElement convert(pugi::xml_node node) {
    if (node.type() != pugi::node_element) fail(node.parent(), "loose text; a text's content goes in text=\"...\"");
    LayoutElement element{.tag = node.name(), .place = placeOf(node)};
    for (const auto& attribute : node.attributes()) {
        // emplace leaves an earlier value alone and reports it, which is how a repeated attribute
        // is noticed.
        if (attribute.name() != PLACE_ATTRIBUTE &&
            !element.attributes.emplace(attribute.name(), attribute.value()).second) {
            element.fail(fmt::format("\"{}\" is given twice", attribute.name()));
        }
    }
    for (const auto& child : node.children()) element.children.push_back(convert(child));
    return element;
}

LayoutElement read(const fs::path& file) { return convert(loadXml(file).document_element()); }

/// Lays `upper` over `lower`. A way of placing or sizing replaces the other ways too.
void overlay(Attributes& lower, const Attributes& upper) {
    for (const auto& rivals : {std::set<std::string>{"at", "pin"}, {"size", "width", "limit", "whole"}}) {
        // Laying "width" over "size" and "at" drops "size" but keeps "at", as the groups are
        // independent. An empty value counts as given.
        if (std::ranges::any_of(rivals, [&](const auto& name) { return upper.contains(name); })) {
            for (const auto& name : rivals) lower.erase(name);
        }
    }
    for (const auto& [name, value] : upper) lower[name] = value;
}

class Expander {
public:
    // Styles are resolved as they are declared, so one that builds on another must come after it
    // in the theme.
    explicit Expander(fs::path folder) : m_folder(std::move(folder)), m_theme(m_folder / "theme.xml") {
        for (const auto& element : read(m_theme).children) declare(element);
    }

    Elements run(const LayoutElement& root) {
        Elements result;
        expand(root, {}, result);
        // There are none when the root's "if" fails, and several when an included or compound root
        // expands to more than one element.
        if (result.size() != 1) root.fail("a layout needs exactly one root");
        applyStyles(result.front());
        return result;
    }

private:
    struct Scope {
        Attributes values;
        const LayoutElement* user = nullptr;  ///< the element being replaced, its children already expanded
        // Points to a flag in instantiate(), so that the copies of the scope made for repeat()
        // still report to the same place.
        bool* childrenPlaced = nullptr;
        int depth = 0;
    };

    // Works on a copy, because take() strips the name; what is left are a style's attributes or a
    // definition's parameters with their defaults. A later declaration of a name replaces the
    // earlier one, so a layout can override its theme.
    bool declare(LayoutElement element) {
        if (element.tag == "style") {
            const std::string name = element.take("name");
            m_styles[name] = styled(element, {});
        } else if (element.tag == "define") {
            const std::string name = element.take("element");
            m_compounds[name] = element;
        } else {
            return false;
        }
        return true;
    }

    void expand(const LayoutElement& source, const Scope& scope, Elements& out) {
        // This comes before substitution, so a definition's body stays raw until it is used. A
        // declaration outlives the element around it and holds for the rest of the walk.
        if (declare(source)) return;
        // A fault inside one of the theme's elements is blamed on the line that uses it.
        const bool inTheme = scope.user && source.place.starts_with(m_theme.string());
        LayoutElement element{.tag = source.tag, .place = inTheme ? scope.user->place : source.place};
        for (const auto& [name, value] : source.attributes) {
            element.attributes[name] = substitute(value, scope.values, element.place);
        }
        // The condition is tested after substitution, so a parameter can switch off an element
        // before its children are expanded or its file is read. Only an empty value and "false" do
        // so; "0" keeps the element.
        if (element.has("if")) {
            const std::string condition = element.take("if");
            if (condition.empty() || condition == "false") return;
        }
        // The children go along unexpanded, since each round gives them another "i".
        if (element.tag == "repeat") return repeat(element, source.children, scope, out);
        if (element.tag == "children") {
            if (!scope.user) element.fail("<children/> outside a <define>");
            out.insert(out.end(), scope.user->children.begin(), scope.user->children.end());
            *scope.childrenPlaced = true;
            return;
        }

        // Children are expanded in the scope where they were written, before their parent is
        // replaced, so a definition's parameters cannot reach into them.
        for (const auto& child : source.children) expand(child, scope, element.children);
        if (element.tag == "include") {
            const fs::path file = m_folder / element.take("file");
            if (!fs::is_regular_file(file)) element.fail("no such file: " + file.string());
            const LayoutElement part = read(file);
            // The attributes of a <define> file act as its parameters. Any other root is wrapped
            // in a definition without parameters, so all that the <include> still carries is laid
            // over that root.
            instantiate(part.tag == "define" ? part : LayoutElement{.children = {part}}, element, scope.depth, out);
        } else if (const auto compound = m_compounds.find(element.tag); compound != m_compounds.end()) {
            // The copy is needed because expanding the body may declare the same element again and
            // overwrite the entry in the map.
            instantiate(LayoutElement(compound->second), element, scope.depth, out);
        } else {
            out.push_back(std::move(element));
        }
    }

    // The scope is a copy, so "i" ends with the repeat and an inner repeat hides the outer one.
    // From 3 with a count of 2 gives 3 and 4; a missing "from" starts at 0.
    void repeat(const LayoutElement& element, const Elements& body, Scope scope, Elements& out) {
        const int from = std::atoi(element.get("from").c_str());
        const int count = std::atoi(element.get("count").c_str());
        if (count < 1 || count > MAX_REPEATS) element.fail("<repeat> needs a count");
        for (int i = from; i < from + count; ++i) {
            scope.values["i"] = std::to_string(i);
            for (const auto& child : body) expand(child, scope, out);
        }
    }

    /// The attributes of `user` that are not parameters go to the definition's first element, and so do its children
    /// when the definition has no place for them.
    void instantiate(const LayoutElement& definition, const LayoutElement& user, int depth, Elements& out) {
        if (depth > MAX_DEPTH) user.fail("<" + user.tag + "> contains itself");
        bool childrenPlaced = false;
        Scope scope{definition.attributes, &user, &childrenPlaced, depth + 1};
        Attributes passedOn;
        for (const auto& [name, value] : user.attributes) {
            (scope.values.contains(name) ? scope.values : passedOn)[name] = value;
        }
        // `out` may already hold earlier siblings, so the definition's first element is the one at
        // this index.
        const size_t first = out.size();
        for (const auto& child : definition.children) expand(child, scope, out);
        // With nothing to receive them, the user's attributes and children are dropped.
        if (out.size() == first) return;
        overlay(out[first].attributes, passedOn);
        auto& children = out[first].children;
        if (!childrenPlaced) children.insert(children.end(), user.children.begin(), user.children.end());
    }

    // From weakest to strongest: `result`, the named styles from left to right, the element's own
    // attributes.
    Attributes styled(LayoutElement& element, Attributes result) const {
        for (const std::string& name : words(element.take("style"))) {
            if (!m_styles.contains(name)) element.fail("unknown style \"" + name + "\"");
            overlay(result, m_styles.at(name));
        }
        overlay(result, element.attributes);
        return result;
    }

    void applyStyles(LayoutElement& element) const {
        element.attributes = styled(element, m_styles.contains(element.tag) ? m_styles.at(element.tag) : Attributes{});
        // Empty values go only after the overlays, so that an element can write size="" to cancel
        // a size from its style.
        std::erase_if(element.attributes, [](const auto& attribute) { return attribute.second.empty(); });
        for (auto& child : element.children) applyStyles(child);
    }

    fs::path m_folder;
    fs::path m_theme;
    std::map<std::string, Attributes> m_styles;
    std::map<std::string, LayoutElement> m_compounds;
};

}  // namespace

std::string LayoutElement::take(const std::string& name) {
    std::string value = get(name);
    attributes.erase(name);
    return value;
}

void LayoutElement::fail(const std::string& message) const { throw SourceError(place, message); }

Elements expandLayout(const fs::path& folder, const fs::path& file) {
    const LayoutElement root = read(file);
    // Leaves before an Expander is made, since these files are used through other layouts.
    if (root.tag == "theme" || root.tag == "define") return {};
    return Expander(folder).run(root);
}

}  // namespace bake
