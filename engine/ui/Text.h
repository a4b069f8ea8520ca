#pragma once

#include "engine/ui/Widget.h"

namespace engine {

class Font;
class Texture;

struct TextStyle {
    /// "" is the default font too.
    std::string font = "bd.ttf";
    float size = 20;
    Color color = WHITE;
    bool bold = false;
    float outline = 0;
    Color outlineColor = BLACK;
    /// No shadow while this is (0, 0).
    Vec2 shadow;
    Color shadowColor = BLACK;
    /// Where the lines stand in the box: (0, 1) is the upper left.
    Vec2 align = CENTER;

    bool operator==(const TextStyle&) const = default;
};

/// A label, anchored in its middle. At first it is as large as its text; its size is right after every change.
/// Any bytes are safe to show.
class Text : public Widget {
public:
    Text();
    bool init(const std::string& text = "", float fontSize = 20, Color color = WHITE);

    void setText(const std::string& text);
    const std::string& text() const { return m_text; }

    const TextStyle& style() const { return m_style; }
    void setStyle(const TextStyle& style);
    void setFont(const std::string& file) { restyle(&TextStyle::font, file); }
    void setFontSize(float points) { restyle(&TextStyle::size, points); }
    void setTextColor(Color color) { restyle(&TextStyle::color, color); }
    void setAlign(Vec2 align) { restyle(&TextStyle::align, align); }
    /// A width of 0 removes it.
    void setOutline(Color color, float width);
    void setShadow(Color color, Vec2 offset);
    void setGrey(bool grey);

    /// A fixed box, as `setSize` gives too: the text wraps, then shrinks, then ends in an ellipsis.
    void setBox(Size box) { constrain(Fit::Box, box); }
    /// A fixed width: the text wraps, and the height follows.
    void setWrapWidth(float width) { constrain(Fit::Wrap, {width, 0}); }
    /// One line as wide as its text, which shrinks and then ends in an ellipsis so as not to pass `width`.
    void setWidthLimit(float width) { constrain(Fit::Limit, {width, 0}); }
    /// Within a box, whole, as a name must be seen: one line, or two where the box holds them, at the largest size that
    /// shows all of it, however small. It is as large as its lines, like a limited text.
    void setWhole(Size box) { constrain(Fit::Whole, box); }

    /// The lines as they are drawn.
    const std::vector<std::string>& lines() const { return m_lines; }
    /// Whether an ellipsis stands for a part of the text.
    bool isCut() const { return m_cut; }
    /// The size that the lines are drawn at, in points: below the style's where they shrink to fit.
    float drawnPoints() const { return m_drawnPoints; }
    /// The part of the box that the lines cover.
    Rect textRect() const;

    void layout() override;

protected:
    Widget* newInstance() const override { return make<Text>(); }
    void copyFrom(const Widget& source) override;
    void draw(Canvas& canvas, const Transform& toWorld, Color tint) override;
    void onSizeChanged() override;

private:
    enum class Fit { Free, Limit, Wrap, Box, Whole };

    template <class T>
    void restyle(T TextStyle::*member, const T& value) {
        TextStyle style = m_style;
        style.*member = value;
        setStyle(style);
    }
    void constrain(Fit fit, Size room);
    void reflow();
    void breakLines();
    /// For Fit::Whole, with the font of that size: false when the text does not fit whole at this size.
    bool breakWhole(const std::u32string& characters, float points, int width, int height);
    void render();
    int pixels(float points) const;
    /// The pixels around the lines that the outline, the shadow and boldness may reach into.
    int margin() const;

    std::string m_text;
    TextStyle m_style;
    Fit m_fit = Fit::Free;
    Size m_room;
    bool m_grey = false;

    float m_density = 1;
    const Font* m_font = nullptr;
    std::vector<std::string> m_lines;
    Size m_extent;  // of the lines, in pixels
    float m_drawnPoints = 0;
    bool m_cut = false, m_reflowing = false;
    RefPtr<Texture> m_texture;  // made when first drawn
};

}  // namespace engine
