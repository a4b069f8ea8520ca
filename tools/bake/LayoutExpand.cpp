#include <fstream>
#include <pugixml.hpp>
#include <sstream>

#include "tools/bake/LayoutTree.h"

namespace bake {
namespace {

namespace fs = std::filesystem;
using Attributes = std::map<std::string, std::string>;
using Elements = std::vector<LayoutElement>;

constexpr int kMaxDepth = 32;
constexpr int kMaxRepeats = 200;

LayoutElement convert(const pugi::xml_node& node, const fs::path& file, const std::string& text) {
    const int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + node.offset_debug(), '\n'));
    LayoutElement element{node.name(), {}, {}, file, line};
    if (node.type() != pugi::node_element) element.fail("loose text; a text's content goes in text=\"...\"");
    for (const auto& attribute : node.attributes()) {
        if (!element.attributes.emplace(attribute.name(), attribute.value()).second) {
            element.fail(fmt::format("\"{}\" is given twice", attribute.name()));
        }
    }
    for (const auto& child : node.children()) element.children.push_back(convert(child, file, text));
    return element;
}

LayoutElement read(const fs::path& file) {
    std::ostringstream content;
    content << std::ifstream(file).rdbuf();
    const std::string text = content.str();
    pugi::xml_document document;
    if (const auto result = document.load_string(text.c_str()); !result) {
        const auto end = text.begin() + std::min<ptrdiff_t>(result.offset, std::ssize(text));
        LayoutElement{.file = file, .line = 1 + static_cast<int>(std::count(text.begin(), end, '\n'))}.fail(
            result.description());
    }
    return convert(document.document_element(), file, text);
}

std::string substitute(std::string text, const Attributes& values) {
    for (const auto& [name, value] : values) {
        const std::string mark = "{" + name + "}";
        for (size_t at = 0; (at = text.find(mark, at)) != std::string::npos; at += value.size()) {
            text.replace(at, mark.size(), value);
        }
    }
    return text;
}

/// Lays `upper` over `lower`. A way of placing or sizing replaces the other ways too.
void overlay(Attributes& lower, const Attributes& upper) {
    for (const auto& rivals : {std::set<std::string>{"at", "pin"}, {"size", "width", "limit"}}) {
        if (std::ranges::any_of(rivals, [&](const auto& name) { return upper.contains(name); })) {
            for (const auto& name : rivals) lower.erase(name);
        }
    }
    for (const auto& [name, value] : upper) lower[name] = value;
}

class Expander {
public:
    explicit Expander(fs::path folder) : m_folder(std::move(folder)), m_theme(m_folder / "theme.xml") {
        for (const auto& element : read(m_theme).children) declare(element);
    }

    Elements run(const LayoutElement& root) {
        Elements result;
        expand(root, {}, result);
        if (result.size() != 1) root.fail("a layout needs exactly one root");
        applyStyles(result.front());
        return result;
    }

private:
    struct Scope {
        Attributes values;
        const LayoutElement* user = nullptr;  ///< the element being replaced, its children already expanded
        bool* childrenPlaced = nullptr;
        int depth = 0;
    };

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
        if (declare(source)) return;
        LayoutElement element{source.tag, {}, {}, source.file, source.line};
        if (source.file == m_theme && scope.user) {
            element.file = scope.user->file;
            element.line = scope.user->line;
        }
        for (const auto& [name, value] : source.attributes) element.attributes[name] = substitute(value, scope.values);
        if (element.has("if")) {
            const std::string condition = element.take("if");
            if (condition.empty() || condition == "false") return;
        }
        if (element.tag == "repeat") return repeat(element, source.children, scope, out);
        if (element.tag == "children") {
            if (!scope.user) element.fail("<children/> outside a <define>");
            out.insert(out.end(), scope.user->children.begin(), scope.user->children.end());
            *scope.childrenPlaced = true;
            return;
        }

        for (const auto& child : source.children) expand(child, scope, element.children);
        if (element.tag == "include") {
            const fs::path file = m_folder / element.take("file");
            if (!fs::is_regular_file(file)) element.fail("no such file: " + file.string());
            const LayoutElement part = read(file);
            instantiate(part.tag == "define" ? part : LayoutElement{.children = {part}}, element, scope.depth, out);
        } else if (const auto compound = m_compounds.find(element.tag); compound != m_compounds.end()) {
            instantiate(LayoutElement(compound->second), element, scope.depth, out);
        } else {
            out.push_back(std::move(element));
        }
    }

    void repeat(const LayoutElement& element, const Elements& body, Scope scope, Elements& out) {
        const int from = std::atoi(element.get("from").c_str());
        const int count = std::atoi(element.get("count").c_str());
        if (count < 1 || count > kMaxRepeats) element.fail("<repeat> needs a count");
        for (int i = from; i < from + count; ++i) {
            scope.values["i"] = std::to_string(i);
            for (const auto& child : body) expand(child, scope, out);
        }
    }

    /// The attributes of `user` that are not parameters go to the definition's first element, and so do its children
    /// when the definition has no place for them.
    void instantiate(const LayoutElement& definition, const LayoutElement& user, int depth, Elements& out) {
        if (depth > kMaxDepth) user.fail("<" + user.tag + "> contains itself");
        bool childrenPlaced = false;
        Scope scope{definition.attributes, &user, &childrenPlaced, depth + 1};
        Attributes passedOn;
        for (const auto& [name, value] : user.attributes) {
            (scope.values.contains(name) ? scope.values : passedOn)[name] = value;
        }
        const size_t first = out.size();
        for (const auto& child : definition.children) expand(child, scope, out);
        if (out.size() == first) return;
        overlay(out[first].attributes, passedOn);
        auto& children = out[first].children;
        if (!childrenPlaced) children.insert(children.end(), user.children.begin(), user.children.end());
    }

    Attributes styled(LayoutElement& element, Attributes result) const {
        std::istringstream names(element.take("style"));
        for (std::string name; names >> name;) {
            if (!m_styles.contains(name)) element.fail("unknown style \"" + name + "\"");
            overlay(result, m_styles.at(name));
        }
        overlay(result, element.attributes);
        return result;
    }

    void applyStyles(LayoutElement& element) const {
        element.attributes = styled(element, m_styles.contains(element.tag) ? m_styles.at(element.tag) : Attributes{});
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

void LayoutElement::fail(const std::string& message) const {
    throw std::runtime_error(fmt::format("{}:{}: {}", file.string(), line, message));
}

Elements expandLayout(const fs::path& folder, const fs::path& file) {
    const LayoutElement root = read(file);
    if (root.tag == "theme" || root.tag == "define") return {};
    return Expander(folder).run(root);
}

}  // namespace bake
