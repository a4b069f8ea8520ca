/*
 * Shows baked frames side by side by building one SVG drawing and rendering it. Each frame is cut
 * back out of its atlas texture by the rect, offset and size that `bakeAtlas` wrote, and embedded
 * as a PNG of its own. `Page::add` appends cells and lets the drawing grow with them; `render`
 * then puts the background behind them, so it is meant to be called once, after the last cell.
 */
#include "tools/bake/ContactSheet.h"

#include <fmt/format.h>
#include <glib.h>

#include <regex>

#include "tools/bake/Drawing.h"

namespace bake {

namespace {

constexpr double SHEET_WIDTH = 1800;
constexpr double GAP = 8;
constexpr double LABEL_HEIGHT = 16;
// An estimate for the 12 pixel labels, which are never measured.
constexpr double LETTER_WIDTH = 6.6;

/// Lays cells out in rows, like words in a paragraph.
class Page {
public:
    void add(pugi::xml_node frame, const Image& texture, double zoom) {
        const auto rect = numbers(frame, "rect", 4), offset = numbers(frame, "offset", 2),
                   size = numbers(frame, "size", 2);
        const std::string label = std::filesystem::path(required(frame, "name")).stem().string();
        const double width = size[0] * zoom, height = size[1] * zoom;
        // A frame 20 wide at zoom 2 with a label of 10 letters takes max(40, 66) + 8 = 74, so the
        // label does not run into the next cell.
        const double advance = std::ceil(std::max(width, static_cast<double>(label.size()) * LETTER_WIDTH)) + GAP;
        // The first test keeps a cell that is wider than the sheet from opening a new row when it
        // already stands first in one.
        if (m_x > GAP && m_x + advance > SHEET_WIDTH) {
            m_x = GAP;
            // The height so far reaches below the tallest cell of the rows above, gap included.
            m_y = m_drawing.height;
        }
        const std::string png = encodePng(texture.cut({int(rect[0]), int(rect[1]), int(rect[2]), int(rect[3])}));
        g_autofree gchar* encoded = g_base64_encode(reinterpret_cast<const guchar*>(png.data()), png.size());
        m_drawing.svg +=
            fmt::format(R"svg(<g transform="translate({} {})"><rect width="{}" height="{}" fill="#8B9680"/>)svg"
                        R"(<image x="{}" y="{}" width="{}" height="{}" href="data:image/png;base64,{}"/>)"
                        R"(<text y="{}" font-size="12" fill="#FFF">{}</text></g>)",
                        m_x, m_y, width, height, offset[0] * zoom, offset[1] * zoom, rect[2] * zoom, rect[3] * zoom,
                        encoded, height + LABEL_HEIGHT - 3, escaped(label));
        m_x += advance;
        m_drawing.width = std::max(m_drawing.width, m_x);
        m_drawing.height = std::max(m_drawing.height, std::ceil(m_y + height + LABEL_HEIGHT + GAP));
    }

    Image render() {
        if (m_drawing.svg.empty()) throw std::runtime_error("no frame to show");
        // Inserted at the front, because SVG paints in document order and the background would
        // otherwise hide the cells.
        m_drawing.svg.insert(0, R"(<rect width="100%" height="100%" fill="#6B7563"/>)");
        return m_drawing.render(m_drawing.bounds());
    }

private:
    Drawing m_drawing{.place = "contact sheet"};
    double m_x = GAP;
    double m_y = GAP;
};

}  // namespace

Image contactSheet(const std::vector<std::filesystem::path>& atlases, const std::string& only, double zoom) {
    const std::regex wanted(only);
    Page page;
    // A copy, since `replace_extension` changes the path itself: first to the list, then to the
    // texture beside it.
    for (std::filesystem::path file : atlases) {
        const pugi::xml_document list = loadXml(file.replace_extension(".plist"));
        if (!list.child("atlas")) continue;  // a wildcard takes in the animation lists too
        const Image texture = decodeImage(readFile(file.replace_extension(".png")));
        for (const pugi::xml_node frame : list.child("atlas").children("frame")) {
            // A search, not a full match, so "btn" also finds big_btn.png.
            if (std::regex_search(frame.attribute("name").value(), wanted)) page.add(frame, texture, zoom);
        }
    }
    return page.render();
}

}  // namespace bake
