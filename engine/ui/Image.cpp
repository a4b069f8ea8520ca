/*
 * Draws frames inside a widget's box, and builds spinning images and filling bars on that. A frame
 * sets the widget's size until a size is given from elsewhere; `m_keepsSize` remembers which of
 * the two holds. Pictures go through `drawPicture`, which fits one into any area, so that buttons
 * and bars can use it for their parts as well.
 */
#include "engine/ui/Image.h"

#include "engine/render/Canvas.h"

namespace engine {

Rect inset(Size box, const Insets& padding) {
    return {{padding.left, padding.bottom},
            {box.width - padding.left - padding.right, box.height - padding.top - padding.bottom}};
}

SpriteFrame* optionalFrame(const std::string& name) { return name.empty() ? nullptr : frames().get(name); }

void Framed::setFrame(const std::string& name) { setFrame(optionalFrame(name)); }

void Framed::setFrame(SpriteFrame* frame) {
    m_frame = frame;
    // Passing the flag its own value looks idle, but it sizes the widget to the new frame when the
    // size is not kept.
    setKeepsSize(m_keepsSize);
}

void Framed::setKeepsSize(bool keeps) {
    if (!keeps && m_frame) setSize(m_frame->size);
    // Must come after `setSize`, because `onSizeChanged` sets the flag to true.
    m_keepsSize = keeps;
}

void Framed::onSizeChanged() {
    m_keepsSize = true;
    Widget::onSizeChanged();
}

void Framed::copyFrom(const Widget& source) {
    Widget::copyFrom(source);
    if (const auto* framed = dynamic_cast<const Framed*>(&source)) {
        m_frame = framed->m_frame;
        m_style = framed->m_style;
        m_mode = framed->m_mode;
        m_keepsSize = framed->m_keepsSize;
    }
}

void Framed::draw(Canvas& canvas, const Transform& toWorld, Color tint) {
    if (m_frame) drawPicture(canvas, *m_frame, box(), toWorld, tint, isGrey());
}

void Framed::drawPicture(Canvas& canvas, const SpriteFrame& frame, const Rect& area, const Transform& toWorld,
                         Color tint, bool grey) const {
    if (area.isEmpty()) return;
    if (frame.slice != Insets()) return canvas.drawSliced(frame, area, toWorld, tint, grey);
    const FrameStyle style{m_style.flipX, false, grey};
    const Size subject = m_mode == Mode::Trim ? frame.trimmed.size : frame.size;
    // For a frame of 100 by 50 in an area of 200 by 200, the ratios are 2 and 4. Cover takes 4 and
    // draws 400 by 200, past the area's sides; the smaller ratio gives 200 by 100.
    const float across = area.size.width / subject.width, up = area.size.height / subject.height;
    const Size drawn = m_mode == Mode::Stretch ? area.size
                       : m_mode == Mode::Cover ? frame.size * std::max(across, up)
                                               : frame.size * std::min(across, up);
    // With Trim, the visible part is centred, not the full frame. Flips count here, since they
    // move an off-centre part to the other side.
    const Vec2 middle = m_mode == Mode::Trim ? frame.placeIn({{}, drawn}, style).center() : drawn.center();
    canvas.drawFrame(frame, {area.center() - middle, drawn}, toWorld, tint, style);
}

bool Image::init(const std::string& frameName) {
    setFrame(frameName);
    return true;
}

void Image::setSpin(float degreesPerSecond) {
    m_spin = degreesPerSecond;
    if (m_spin != 0) scheduleUpdate();
}

void Image::onEnter() {
    Framed::onEnter();
    // Starts the updates again: `copyFrom` sets the spin without scheduling, and removal from the
    // tree stops what was scheduled.
    setSpin(m_spin);
}

// The remainder keeps the angle small, so a long spin loses no precision: 350 + 18 becomes 8.
void Image::update(float dt) { setRotation(std::fmod(rotation() + m_spin * dt, 360.f)); }

void Image::copyFrom(const Widget& source) {
    Framed::copyFrom(source);
    if (const auto* image = dynamic_cast<const Image*>(&source)) m_spin = image->m_spin;
}

Bar::Bar() {
    setAnchor(CENTER);
    // The fill must take the exact width of its share; a mode that keeps proportions would shrink
    // the whole picture instead.
    setMode(Mode::Stretch);
}

void Bar::setPercent(float percent) { m_percent = percent > 0 ? std::min(percent, 100.f) : 0; }

void Bar::setTrack(const std::string& frameName, Insets padding) {
    m_track = optionalFrame(frameName);
    m_padding = padding;
}

void Bar::copyFrom(const Widget& source) {
    Framed::copyFrom(source);
    if (const auto* bar = dynamic_cast<const Bar*>(&source)) {
        m_track = bar->m_track;
        m_padding = bar->m_padding;
        m_percent = bar->m_percent;
    }
}

void Bar::draw(Canvas& canvas, const Transform& toWorld, Color tint) {
    if (m_track) drawPicture(canvas, *m_track, box(), toWorld, tint, isGrey());
    Rect filled = inset(size(), m_padding);
    // The share is taken inside the padding: 200 wide with 10 on each side leaves 180, so 50
    // percent fills 90, from the left.
    filled.size.width *= m_percent / 100;
    if (frame()) drawPicture(canvas, *frame(), filled, toWorld, tint, isGrey());
}

}  // namespace engine
