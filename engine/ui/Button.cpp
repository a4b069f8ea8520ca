/*
 * Lays out and draws a button's frame, icon and title, choosing the look from its state. `layout`
 * stores the icon's area and places the title, and `draw` uses both. The title is no child, so it
 * is visited by hand in the button's own space.
 */
#include "engine/ui/Button.h"

#include "engine/render/Canvas.h"

namespace engine {

constexpr float PRESSED_SCALE = 0.95f, ICON_GAP = 6, ICON_BESIDE_TITLE = 32;
constexpr Color PRESSED_TINT{215, 205, 195};

Button::Button() : m_title(make<Text>()) {
    setAnchor(CENTER);
    setTouchEnabled(true);
}

bool Button::init(const std::string& frameName, const std::string& pressedFrameName) {
    setFrame(frameName);
    setPressedFrame(pressedFrameName);
    return true;
}

void Button::layout() {
    const Rect room = inset(size(), m_padding);
    Size icon;
    float gap = 0;
    if (m_icon && title().empty()) {
        icon = room.size;
    } else if (m_icon) {
        icon = Size(1, 1) * std::min(room.size.height, ICON_BESIDE_TITLE);
        gap = ICON_GAP;
    }
    if (!room.isEmpty()) m_title->setBox({room.size.width - icon.width - gap, room.size.height});
    m_title->layout();
    m_title->setGrey(!isEnabled() && !m_disabledFrame);
    // Icon and title are centred as a group. With an icon of 20 and a gap of 6, the title's centre
    // moves right by 13; with text 40 wide, the group is 66 wide and the icon starts 33 left of
    // the middle.
    m_title->setPosition(room.center() + Vec2((icon.width + gap) / 2, 0));
    const float width = icon.width + gap + m_title->textRect().size.width;
    m_iconArea = {room.center() - Vec2(width / 2, icon.height / 2), icon};
}

void Button::visit(Canvas& canvas, const Transform& parentToWorld, Color inherited) {
    if (!isPressed()) return Framed::visit(canvas, parentToWorld, inherited);
    // The offset keeps the centre still: at x = 200, 200 * 0.95 + 10 = 200. The node's own scale
    // is untouched, so `bounds` does not shrink under the finger.
    const Transform shrink{{PRESSED_SCALE, 0}, {0, PRESSED_SCALE}, bounds().center() * (1 - PRESSED_SCALE)};
    Framed::visit(canvas, parentToWorld * shrink, inherited);
}

void Button::draw(Canvas& canvas, const Transform& toWorld, Color tint) {
    const bool down = isEnabled() && (isPressed() || isHighlighted());
    // Disabled wins over pressed. Where the state has no frame of its own, the normal one is
    // drawn, tinted or grey.
    const SpriteFrame* special = !isEnabled() ? m_disabledFrame.get() : down ? m_pressedFrame.get() : nullptr;
    const bool grey = !special && (isGrey() || !isEnabled());
    if (const SpriteFrame* look = special ? special : frame()) {
        drawPicture(canvas, *look, box(), toWorld, down && !special ? tint * PRESSED_TINT : tint, grey);
    }
    if (m_icon) drawPicture(canvas, *m_icon, m_iconArea, toWorld, tint, grey);
    m_title->visit(canvas, toWorld, tint);
}

void Button::copyFrom(const Widget& source) {
    Framed::copyFrom(source);
    if (const auto* button = dynamic_cast<const Button*>(&source)) {
        m_pressedFrame = button->m_pressedFrame;
        m_disabledFrame = button->m_disabledFrame;
        m_icon = button->m_icon;
        m_padding = button->m_padding;
        m_main = button->m_main;
        // Frames are shared, but the title carries the text and style of one button and so must be
        // cloned.
        m_title = cloneOf(button->m_title);
    }
}

}  // namespace engine
