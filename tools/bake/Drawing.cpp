/*
 * Turns elements of an expanded sheet into SVG that stands on its own, and paints windows of it
 * into pixels. Definitions indexes ids and styles when it is built; drawingOf then follows the
 * references out of one element, adds what they lead to and wraps the result. The index holds node
 * handles and a plain pointer to the fallback, so the XML documents and the fallback must outlive
 * it. A Drawing owns its text, and render can be called on it for one window after another.
 */
#include "tools/bake/Drawing.h"

#include <fmt/format.h>
#include <librsvg/rsvg.h>

#include <memory>
#include <set>
#include <unordered_set>

#include "tools/bake/Store.h"

namespace bake {

namespace {

constexpr double DEFAULT_DENSITY = 2;
constexpr int LONGEST_SIDE = 32000;  // in pixels: about the most that the renderer takes

bool isSvgTag(std::string_view tag) {
    static const std::unordered_set<std::string_view> tags = {
        "circle",   "clipPath",       "defs",   "desc", "ellipse", "filter",  "g",
        "line",     "linearGradient", "marker", "mask", "path",    "pattern", "polygon",
        "polyline", "radialGradient", "rect",   "stop", "style",   "svg",     "symbol",
        "text",     "title",          "tspan",  "use"};
    // Filter primitives such as feGaussianBlur pass by form: "fe", then a capital. The size test
    // keeps tag[2] within the name.
    return tags.contains(tag) || (tag.size() > 2 && tag.starts_with("fe") && std::isupper(tag[2]));
}

/// The ids that some SVG defines and those that it refers to. Scanning refuses what the renderer would skip silently.
struct Links {
    void scan(pugi::xml_node element) {
        if (!isSvgTag(element.name())) fail(element, fmt::format("unknown element <{}>", element.name()));
        scanAttributes(element);
        scanChildren(element);
    }

    void scanChildren(pugi::xml_node parent) {
        for (const pugi::xml_node child : parent) {
            if (child.type() == pugi::node_element) scan(child);
        }
    }

    void scanAttributes(pugi::xml_node element) {
        constexpr std::string_view URL_OPENING = "url(#";
        for (const pugi::xml_attribute attribute : element.attributes()) {
            const std::string_view name = attribute.name(), value = attribute.value();
            if (name == PLACE_ATTRIBUTE) continue;
            // Substitution is over by now, so a brace that is still here would reach the renderer
            // as it stands.
            if (value.find('{') != value.npos) fail(element, fmt::format("\"{}\" stands outside a template", value));
            if (name == "id") defined.emplace(value);
            // The suffix covers both href and xlink:href. Links that do not start with # are no
            // ids and are left alone.
            if (name.ends_with("href") && value.starts_with('#')) used.emplace_back(value.substr(1), element);
            // One value can hold several references: "url(#a) url(#b)" yields a and b. Moving past
            // each opening is what lets the search go on.
            for (size_t at = value.find(URL_OPENING); at != value.npos; at = value.find(URL_OPENING, at)) {
                at += URL_OPENING.size();
                used.emplace_back(value.substr(at, value.find(')', at) - at), element);
            }
        }
    }

    std::unordered_set<std::string> defined;
    // In order of discovery and with repeats, since drawingOf walks it by index while scan appends
    // to it.
    std::vector<std::pair<std::string, pugi::xml_node>> used;
};

/// The attributes of a sheet or frame that are not the baker's own, such as a stroke for all that is in it.
std::string paintAttributes(pugi::xml_node element) {
    static const std::set<std::string_view> own = {"atlas", "density", "file",    "folder", "height",       "name",
                                                   "size",  "slice",   "viewBox", "width",  PLACE_ATTRIBUTE};
    std::string text;
    for (const pugi::xml_attribute attribute : element.attributes()) {
        const std::string_view name = attribute.name();
        // Namespace declarations can go because render declares them on the outermost element.
        if (own.contains(name) || name.starts_with("xmlns")) continue;
        text += fmt::format(R"( {}="{}")", name, escaped(attribute.value()));
    }
    return text;
}

// Cairo's ARGB32 keeps alpha in the top byte and colours already multiplied by it; Pixel wants
// them undone.
Pixel straightened(uint32_t premultiplied) {
    const uint32_t alpha = premultiplied >> 24;
    if (alpha == 0) return {};
    const auto channel = [&](int shift) {
        const uint32_t value = premultiplied >> shift & 0xFF;
        // Rounded division: alpha 128 with value 64 gives (64 * 255 + 64) / 128 = 128. The cap
        // keeps the result within a byte.
        return static_cast<uint8_t>(alpha == 0xFF ? value : std::min((value * 0xFF + alpha / 2) / alpha, 0xFFu));
    };
    return {channel(16), channel(8), channel(0), static_cast<uint8_t>(alpha)};
}

}  // namespace

// The place is left out, so drawings that differ only in where they were written share a stamp.
std::string Drawing::stamp() const { return stampOf(fmt::format("{} {} {} {}", width, height, density, svg)); }

// The window is in pixels and the viewBox in points. At density 2, a window at x 10 that is 100
// wide shows 50 points from point 5 on.
Image Drawing::render(const Box& window) const {
    const std::string document = fmt::format(
        R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="{}" height="{}" )"
        R"(viewBox="{} {} {} {}" font-family="WenQuanYi Micro Hei">{}</svg>)",
        window.width, window.height, window.x / density, window.y / density, window.width / density,
        window.height / density, svg);

    Image image(window.width, window.height);
    // Cairo paints straight into this buffer, so it is declared before the surface and outlives
    // it.
    std::vector<uint32_t> canvas(image.pixels.size());
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(canvas.data()), CAIRO_FORMAT_ARGB32,
                                            image.width, image.height, image.width * sizeof(uint32_t)),
        cairo_surface_destroy);
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> painter(cairo_create(surface.get()), cairo_destroy);
    g_autoptr(GError) error = nullptr;
    const std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(document.data()), document.size(), &error),
        g_object_unref);
    const RsvgRectangle viewport = {0, 0, static_cast<double>(image.width), static_cast<double>(image.height)};
    // A null handle stops the test before anything is drawn with it. Parsing and drawing report
    // through the same error.
    if (!handle || !rsvg_handle_render_document(handle.get(), painter.get(), &viewport, &error)) {
        throw SourceError(place, error ? error->message : "cannot be drawn");
    }
    // Cairo may hold back drawing until the flush, and the canvas is read directly after it.
    cairo_surface_flush(surface.get());
    std::ranges::transform(canvas, image.pixels.begin(), straightened);
    return image;
}

Definitions::Definitions(const std::vector<pugi::xml_node>& roots, const Definitions* fallback)
    : m_fallback(fallback), m_styles(fallback ? fallback->m_styles : "") {
    for (const pugi::xml_node root : roots) index(root, false);
}

void Definitions::index(pugi::xml_node parent, bool inDefs) {
    // True only for the children of a document's first top-level node.
    const bool atTop = parent == parent.root().first_child();
    for (const pugi::xml_node child : parent) {
        const std::string_view tag = child.name();
        // Nothing inside a template is indexed, neither its ids nor its styles.
        if (tag == "template") continue;
        if (tag == "style" && (inDefs || atTop)) m_styles += toXml(child);
        if (const pugi::xml_attribute id = child.attribute("id")) {
            // Frames made from one template repeat their ids, and each finds its own first.
            const auto [first, isNew] = m_byId.emplace(id.value(), child);
            // The first of an id stays in the map. A repeat is an error only if it stands directly
            // in a top-level <defs> and the first one's parent is a <defs> too.
            if (!isNew && inDefs && first->second.parent().name() == std::string_view("defs")) {
                fail(child, fmt::format("id \"{}\" is already defined at {}", id.value(), placeOf(first->second)));
            }
        }
        index(child, atTop && tag == "defs");
    }
}

// Own ids hide those of the fallback. A null node means that the whole chain lacks the id.
pugi::xml_node Definitions::find(const std::string& id) const {
    if (const auto found = m_byId.find(id); found != m_byId.end()) return found->second;
    return m_fallback ? m_fallback->find(id) : pugi::xml_node();
}

Drawing Definitions::drawingOf(pugi::xml_node element) const {
    const pugi::xml_node root = element.parent();
    const std::vector<double> size = numbers(element, "size", 2);
    // The element's density goes before its parent's, and that before the default.
    const double density = number(element, "density", number(root, "density", DEFAULT_DENSITY));
    Drawing drawing{"", size[0], size[1], density, placeOf(element)};
    const Box box = drawing.bounds();
    // Sizes are tested after rounding: "100 50" at density 2 is 200 by 100 pixels, while a side
    // below half a pixel rounds to 0 and is refused.
    if (density <= 0 || std::min(box.width, box.height) < 1 || std::max(box.width, box.height) > LONGEST_SIDE) {
        fail(element, "impossible size or density");
    }

    Links links;
    // Of the parent only the attributes count, since they end up on the outer group. Its other
    // children stay out unless something refers to them.
    links.scanAttributes(root);
    links.scanAttributes(element);
    links.scanChildren(element);
    std::string defs = m_styles;
    // The list grows during the loop, as a definition may refer to others. Scanning one marks its
    // ids as defined, so each is added once and circular references come to an end.
    for (size_t i = 0; i < links.used.size(); ++i) {
        // A copy, because the scan below may move the list's storage.
        const auto [id, user] = links.used[i];
        if (links.defined.contains(id)) continue;
        const pugi::xml_node definition = find(id);
        if (!definition) fail(user, fmt::format("nothing has the id \"{}\"", id));
        links.scan(definition);
        defs += toXml(definition);
    }

    std::string content;
    for (const pugi::xml_node child : element) content += toXml(child);
    // Without a viewBox of its own, the element's coordinates are points from its top left corner.
    const std::string whole = fmt::format("0 0 {} {}", drawing.width, drawing.height);
    drawing.svg = fmt::format(
        R"(<svg width="{}" height="{}" viewBox="{}" overflow="visible"><g{}><defs>{}</defs><g{}>{}</g></g></svg>)",
        drawing.width, drawing.height, escaped(element.attribute("viewBox").as_string(whole.c_str())),
        paintAttributes(root), defs, paintAttributes(element), content);
    return drawing;
}

}  // namespace bake
