/*
 * Loads XML so that errors can name a source line long after parsing, and writes it back out.
 * Loading stamps each element with its file and line as an extra attribute. The accessors look
 * that stamp up when a value is missing or malformed, and the writer leaves it out again.
 */
#include "tools/bake/Xml.h"

#include <fmt/format.h>

#include <algorithm>

namespace bake {

namespace {

/// Turns offsets into line numbers. They must be asked for in rising order.
class LineCounter {
public:
    explicit LineCounter(std::string_view text) : m_text(text) {}

    int lineAt(size_t offset) {
        for (; m_offset < std::min(offset, m_text.size()); ++m_offset) m_line += m_text[m_offset] == '\n';
        return m_line;
    }

private:
    std::string_view m_text;
    size_t m_offset = 0;
    int m_line = 1;
};

// An element is marked before its children and these before its next sibling. That is document
// order, so the offsets rise as the counter requires.
void markPlaces(pugi::xml_node parent, const std::filesystem::path& file, LineCounter& lines) {
    for (pugi::xml_node child : parent) {
        // Text cannot carry attributes; placeOf() climbs from it to the element around it.
        if (child.type() != pugi::node_element) continue;
        child.append_attribute(PLACE_ATTRIBUTE.data()) = placeOf(file, lines.lineAt(child.offset_debug())).c_str();
        markPlaces(child, file, lines);
    }
}

// Works byte by byte, so UTF-8 sequences pass through unchanged. Apostrophes can stay, as
// attributes are written in double quotes.
void appendEscaped(std::string& out, std::string_view text) {
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
}

void appendXml(std::string& out, pugi::xml_node node) {
    // CDATA also comes out as plain escaped text.
    if (node.type() != pugi::node_element) return appendEscaped(out, node.value());
    out.append("<").append(node.name());
    for (const pugi::xml_attribute attribute : node.attributes()) {
        if (attribute.name() == PLACE_ATTRIBUTE) continue;
        out.append(" ").append(attribute.name()).append("=\"");
        appendEscaped(out, attribute.value());
        out += '"';
    }
    if (!node.first_child()) {
        out += "/>";
        return;
    }
    out += '>';
    for (const pugi::xml_node child : node) appendXml(out, child);
    out.append("</").append(node.name()).append(">");
}

}  // namespace

pugi::xml_document loadXml(const std::filesystem::path& file) {
    const std::string text = readFile(file);
    LineCounter lines(text);
    pugi::xml_document document;
    // The parser works on its own copy of the text, so the document may outlive it. Fixing the
    // encoding keeps the parser's offsets in step with the bytes that the counter reads.
    const auto result = document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) throw SourceError(placeOf(file, lines.lineAt(result.offset)), result.description());
    markPlaces(document, file, lines);
    return document;
}

std::string placeOf(pugi::xml_node element) {
    while (element && !element.attribute(PLACE_ATTRIBUTE.data())) element = element.parent();
    // The climb may end on a null node, whose missing attribute yields the fallback.
    return element.attribute(PLACE_ATTRIBUTE.data()).as_string("(generated)");
}

void fail(pugi::xml_node element, const std::string& message) { throw SourceError(placeOf(element), message); }

// A missing attribute and an empty one are treated alike.
std::string required(pugi::xml_node element, const char* attribute) {
    std::string value = element.attribute(attribute).value();
    if (value.empty()) fail(element, fmt::format("<{}> needs \"{}\"", element.name(), attribute));
    return value;
}

// "1,2 3" gives 1, 2 and 3. A missing attribute gives an empty list, which passes only when
// `count` is 0.
std::vector<double> numbers(pugi::xml_node element, const char* attribute, size_t count) {
    std::string text = element.attribute(attribute).value();
    std::ranges::replace(text, ',', ' ');
    const std::string place = placeOf(element);
    std::vector<double> values;
    for (const std::string& word : words(text)) values.push_back(toNumber(word, place));
    if (count != 0 && values.size() != count) {
        fail(element, fmt::format("\"{}\" of <{}> needs {} number(s)", attribute, element.name(), count));
    }
    return values;
}

// The fallback is for a missing attribute; one that is present but empty fails.
double number(pugi::xml_node element, const char* attribute, double fallback) {
    return element.attribute(attribute) ? numbers(element, attribute, 1).front() : fallback;
}

std::string toXml(pugi::xml_node element) {
    std::string out;
    appendXml(out, element);
    return out;
}

std::string escaped(std::string_view text) {
    std::string out;
    appendEscaped(out, text);
    return out;
}

}  // namespace bake
