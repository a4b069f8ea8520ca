/*
 * Breaks a string into lines, sizes the label to them and paints them into a texture. A change of
 * text, style or fit ends in `reflow`, which measures in pixels at the stage's density, drops the
 * texture and sets the size in points. `draw` has `render` paint a new texture once the label is
 * in view, from the lines and the font that `breakLines` left behind. Since setting a size from
 * outside is itself a change of fit, `m_reflowing` tells the label's own resizing apart from that.
 */
#include "engine/ui/Text.h"

#include "engine/render/Canvas.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"
#include "engine/scene/Stage.h"
#include "engine/ui/TextFlow.h"

namespace engine {
namespace {

/// In pixels, either way: with its margin, a text fits the textures of any graphics card.
constexpr int MAX_EXTENT = 8000;
// Shrinking stops at the larger of the two: a style of 30 points goes down to about 18.6, one of
// 16 to 12. A style already below 12 does not shrink.
constexpr float SMALLEST_SHARE = 0.62f, SMALLEST_POINTS = 12;
/// Bold text is struck twice, a pixel apart. Below this many pixels the second strike is fainter, to keep it legible.
constexpr float FULL_BOLD_PIXELS = 36;

// The weights add up to 256, so the shift by 8 keeps white at 255 and black at 0.
Color greyOf(Color color) {
    const auto level = static_cast<std::uint8_t>((color.r * 77 + color.g * 150 + color.b * 29) >> 8);
    return {level, level, level, color.a};
}

}  // namespace

Text::Text() { setAnchor(CENTER); }

// Writes the style directly, so that the one reflow in `setText` takes in size, colour and text
// together.
bool Text::init(const std::string& text, float fontSize, Color color) {
    m_style.size = fontSize;
    m_style.color = color;
    setText(text);
    return true;
}

void Text::setText(const std::string& text) {
    if (text == m_text) return;
    m_text = text;
    reflow();
}

void Text::setStyle(const TextStyle& style) {
    if (style == m_style) return;
    m_style = style;
    reflow();
}

void Text::setOutline(Color color, float width) {
    restyle(&TextStyle::outlineColor, color);
    restyle(&TextStyle::outline, std::max(width, 0.f));
}

void Text::setShadow(Color color, Vec2 offset) {
    restyle(&TextStyle::shadowColor, color);
    restyle(&TextStyle::shadow, offset);
}

void Text::setGrey(bool grey) {
    // Grey changes colours alone, so the lines and the size stay and just the texture is painted
    // anew.
    if (std::exchange(m_grey, grey) != grey) m_texture = nullptr;
}

void Text::constrain(Fit fit, Size room) {
    if (fit == m_fit && room == m_room) return;
    m_fit = fit;
    m_room = room;
    reflow();
}

void Text::onSizeChanged() {
    Widget::onSizeChanged();
    // A size from outside becomes the new constraint: a wrapping text keeps wrapping at the new
    // width, and every other fit turns into a fixed box. Without the guard, the `setSize` in
    // `reflow` would turn a free text into a box.
    if (!m_reflowing) constrain(m_fit == Fit::Wrap ? Fit::Wrap : Fit::Box, size());
}

void Text::layout() {
    // Lines and texture are measured in pixels, so they hold for one density alone.
    if (m_density != stage().pixelsPerPoint()) reflow();
}

void Text::copyFrom(const Widget& source) {
    Widget::copyFrom(source);
    if (const auto* label = dynamic_cast<const Text*>(&source)) {
        // Written after the base class has copied its part, so that the source's fit and room
        // stand whatever that did to the size.
        m_text = label->m_text;
        m_style = label->m_style;
        m_fit = label->m_fit;
        m_room = label->m_room;
        m_grey = label->m_grey;
        reflow();
    }
}

int Text::pixels(float points) const { return static_cast<int>(std::lround(points * m_density)); }

// Outline and shadow add up because the shadow is struck with the outline's spread. With an
// outline of 2, a shadow of (3, -4) and a density of 2, this is 2 + 12 = 14 pixels. The fixed 2
// leave room for the second strike of bold text.
int Text::margin() const {
    return 2 + pixels(m_style.outline + std::max(std::abs(m_style.shadow.x), std::abs(m_style.shadow.y)));
}

void Text::reflow() {
    // Comes first, since `pixels` converts with it throughout the steps below.
    m_density = stage().pixelsPerPoint();
    m_texture = nullptr;
    m_lines.clear();
    m_extent = {};
    m_cut = false;
    if (!m_text.empty()) breakLines();

    const Size extent = m_extent / m_density;
    m_reflowing = true;
    setSize(m_fit == Fit::Box ? m_room : m_fit == Fit::Wrap ? Size(m_room.width, extent.height) : extent);
    m_reflowing = false;
}

void Text::breakLines() {
    std::u32string characters = decodeUtf8(m_text);
    std::ranges::replace_if(
        characters, [](char32_t c) { return c < U' ' && c != U'\n'; }, U' ');
    const int width = m_fit == Fit::Free ? MAX_EXTENT : std::min(pixels(m_room.width), MAX_EXTENT);
    const bool boxed = m_fit == Fit::Box || m_fit == Fit::Whole;
    const int height = boxed ? std::min(pixels(m_room.height), MAX_EXTENT) : MAX_EXTENT;
    const bool shrinks = m_fit == Fit::Box || m_fit == Fit::Limit;
    // A fit that does not shrink has the style's own size as its floor, so the loop below takes
    // its first try.
    const float smallest = shrinks ? std::max(SMALLEST_POINTS, m_style.size * SMALLEST_SHARE) : m_style.size;

    const auto fontAt = [this](float points) {
        m_font = Font::get(m_style.font.empty() ? TextStyle().font : m_style.font, std::max(pixels(points), 1));
        return m_font != nullptr;
    };
    // Tries one point less each time. A boxed text of 20 points has its floor at 12.4, so 13 is
    // the last try and is taken even if the text is cut. Whole has no floor here; it ends because
    // `breakWhole` accepts whatever comes at one pixel. Without a font, lines and extent stay
    // empty and `draw` returns early.
    for (float points = m_style.size;; --points) {
        if (!fontAt(points)) return;
        if (m_fit == Fit::Whole) {
            if (breakWhole(characters, points, width, height)) break;
            continue;
        }
        // Becomes 0 when the box is lower than one line, which counts as a reason to shrink.
        const int maxLines = m_fit == Fit::Limit ? 1 : height / m_font->lineHeight();
        Flow flow = flowText(characters, width, maxLines, [&](std::string_view line) { return m_font->width(line); });
        if ((flow.isCut || flow.splitsWord || maxLines == 0) && points - 1 >= smallest) continue;
        m_lines = std::move(flow.lines);
        m_cut = flow.isCut;
        m_drawnPoints = points;
        break;
    }
    int widest = 0;
    for (const std::string& line : m_lines) widest = std::max(widest, m_font->width(line));
    m_extent = {widest, m_font->lineHeight() * std::ssize(m_lines)};
}

bool Text::breakWhole(const std::u32string& characters, float points, int width, int height) {
    const auto measure = [&](std::string_view line) { return m_font->width(line); };
    std::vector<std::string> lines = wholeLines(characters, width, height / m_font->lineHeight(), measure);
    if (lines.empty()) {
        // False sends the caller on to the next smaller size.
        if (pixels(points) > 1) return false;
        // Too much to be shown whole at any size: as a limited text shows it.
        Flow flow = flowText(characters, width, 1, measure);
        lines = std::move(flow.lines);
        m_cut = flow.isCut;
    }
    m_lines = std::move(lines);
    m_drawnPoints = points;
    return true;
}

Rect Text::textRect() const {
    // Shares out the spare room: a text 60 wide in a box of 100, aligned at 0.5, starts at 20.
    const Size extent = m_extent / m_density;
    return {{(size().width - extent.width) * m_style.align.x, (size().height - extent.height) * m_style.align.y},
            extent};
}

void Text::render() {
    const int edge = margin();
    const int outline = m_style.outline > 0 ? std::max(pixels(m_style.outline), 1) : 0;
    const auto shade = [&](Color color) { return m_grey ? greyOf(color) : color; };
    // The clear pixels bear the colour of the letters' edge, so that scaling draws no fringe.
    Bitmap bitmap(static_cast<int>(m_extent.width) + 2 * edge, static_cast<int>(m_extent.height) + 2 * edge,
                  shade(outline > 0 ? m_style.outlineColor : m_style.color).withAlpha(0));
    bitmap.density = m_density;

    // Gives 0.5 for a style of 18 pixels, and 1 from 36 up.
    const float boldness = std::min(1.f, static_cast<float>(pixels(m_style.size)) / FULL_BOLD_PIXELS);
    const auto strike = [&](Color color, int spread, Vec2 offset) {
        // Bitmap rows run downwards while offsets point up, hence the minus: a shadow of (2, -2)
        // falls to the right and below. Taking off the spread keeps outlined letters centred on
        // the plain ones.
        int y = edge - spread - pixels(offset.y);
        for (const std::string& line : m_lines) {
            const float spare = m_extent.width - static_cast<float>(m_font->width(line));
            const int x = edge - spread + pixels(offset.x) + static_cast<int>(spare * m_style.align.x);
            if (!line.empty()) {
                Bitmap letters = m_font->render(line, shade(color).withAlpha(255), spread, shade(color).withAlpha(255));
                const auto fade = [&](float share) {
                    for (Color& pixel : letters.pixels) pixel.a = static_cast<std::uint8_t>(pixel.a * share);
                };
                if (color.a < 255) fade(color.a / 255.f);
                bitmap.draw(letters, x, y);
                if (m_style.bold) {
                    fade(boldness);
                    bitmap.draw(letters, x + 1, y);
                }
            }
            y += m_font->lineHeight();
        }
    };
    // Painted from back to front: shadow, outline, then the letters themselves.
    if (m_style.shadow != Vec2()) strike(m_style.shadowColor, outline, m_style.shadow);
    if (outline > 0) strike(m_style.outlineColor, outline, {});
    strike(m_style.color, 0, {});
    m_texture = make<Texture>(bitmap);
}

void Text::draw(Canvas& canvas, const Transform& toWorld, Color tint) {
    const Rect area = textRect();
    if (area.isEmpty() || tint.a == 0 || !canvas.canSee(toWorld.bounds(area))) return;
    if (!m_texture) render();
    // The bitmap is larger than the text by the margin on each side, so it is drawn that much
    // further out.
    const float edge = static_cast<float>(margin()) / m_density;
    if (m_texture) canvas.drawSharp(*m_texture, area.origin - Vec2(edge, edge), toWorld, tint);
}

}  // namespace engine
