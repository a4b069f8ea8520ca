/*
 * Shows a frame, or a share of one, and can turn a drawn node into a frame. The box has the
 * untrimmed size, while texture pixels exist only for the trimmed part, so hit tests and partial
 * drawing both go through `drawnRect` to get from points to pixels. Points count upwards and
 * pixels downwards, which is why heights are measured from the top of that rectangle.
 */
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <numbers>

#include "engine/render/Canvas.h"
#include "engine/render/Texture.h"
#include "engine/scene/Stage.h"

namespace engine {

bool Sprite::init(SpriteFrame* frame) {
    setFrame(frame);
    return frame != nullptr;
}

bool Sprite::init(Texture* texture) { return init(make<SpriteFrame>(texture)); }

void Sprite::setFrame(SpriteFrame* frame) {
    // A null frame leaves the old size in place.
    m_frame = frame;
    if (frame) setSize(frame->size);
}

Rect Sprite::drawnRect() const { return m_frame ? m_frame->placeIn(box(), m_style) : Rect{}; }

bool Sprite::isOpaqueAt(Vec2 point) const {
    constexpr int HALF_OPAQUE = 128;
    const Rect drawn = drawnRect();
    if (!m_frame || !m_frame->texture || drawn.isEmpty() || !drawn.contains(point)) return false;
    constexpr float LAST = 0.9999f;  // of the picture's width and height: the right and bottom edges are its own
    // Without the limit, a point on the right edge of a picture 64 pixels wide would read column
    // 64, one past the last; 0.9999 gives 63.99. The same limit serves the flips, so that 0
    // mirrors to the last pixel and not beyond it.
    float across = std::min((point.x - drawn.left()) / drawn.size.width, LAST);
    float down = std::min((drawn.top() - point.y) / drawn.size.height, LAST);
    if (m_style.flipX) across = LAST - across;
    if (m_style.flipY) down = LAST - down;
    const Rect& pixels = m_frame->pixels;
    const Vec2 pixel = pixels.origin + Vec2(across * pixels.size.width, down * pixels.size.height);
    return m_frame->texture->alphaAt(pixel) >= HALF_OPAQUE;
}

void Sprite::draw(Canvas& canvas, const Transform& toWorld, Color tint) {
    if (m_frame) canvas.drawFrame(*m_frame, box(), toWorld, tint, m_style);
}

bool Progress::init(const std::string& frameName, Fill fill) {
    m_fill = fill;
    return Sprite::init(frameName);
}

// Written so that NaN, which fails the comparison, also becomes 0.
void Progress::setPercent(float percent) { m_percent = percent > 0 ? std::min(percent, 100.f) : 0; }

// The share is taken of the whole box, trimmed margins included. In a box 100 wide whose picture
// spans 20 to 80, 50 percent from the left gives 0 to 50, which `draw` cuts to 20 to 50.
Rect Progress::barPart() const {
    const float share = m_percent / 100;
    const auto [width, height] = size();
    switch (m_fill) {
        case Fill::FromRight: return {{width * (1 - share), 0}, {width * share, height}};
        case Fill::FromBottom: return {{}, {width, height * share}};
        case Fill::FromTop: return {{0, height * (1 - share)}, {width, height * share}};
        default: return {{}, {width * share, height}};
    }
}

// Needs a frame and a drawn rectangle that is not empty, since it divides by its size; `draw`
// checks both first.
Vec2 Progress::pixelAt(Vec2 point) const {
    const Rect drawn = drawnRect();
    const Rect& pixels = frame()->pixels;
    return pixels.origin + Vec2((point.x - drawn.left()) / drawn.size.width * pixels.size.width,
                                (drawn.top() - point.y) / drawn.size.height * pixels.size.height);
}

void Progress::draw(Canvas& canvas, const Transform& toWorld, Color tint) {
    if (!frame() || m_percent == 0 || drawnRect().isEmpty()) return;
    if (m_fill == Fill::Clockwise || m_fill == Fill::CounterClockwise) return drawSweep(canvas, toWorld, tint);
    const Rect part = barPart().intersection(drawnRect());
    const Vec2 corner = pixelAt({part.left(), part.top()}), extent = pixelAt({part.right(), part.bottom()}) - corner;
    if (!part.isEmpty()) canvas.drawTexture(*frame()->texture, {corner, {extent.x, extent.y}}, part, toWorld, tint);
}

void Progress::drawSweep(Canvas& canvas, const Transform& toWorld, Color tint) const {
    const Rect drawn = drawnRect();
    const float sense = m_fill == Fill::Clockwise ? 1 : -1;
    const auto edgePoint = [&](float turns) {
        const float angle = turns * 2 * std::numbers::pi_v<float>;
        const Vec2 ray{sense * std::sin(angle), std::cos(angle)};
        // Dividing by the longer side pushes the ray out to a square of half-width 1. An eighth of
        // a turn clockwise gives (0.71, 0.71), hence (1, 1), the upper right corner.
        const Vec2 onSquare = ray / std::max(std::abs(ray.x), std::abs(ray.y));
        return drawn.center() + Vec2(onSquare.x * drawn.size.width / 2, onSquare.y * drawn.size.height / 2);
    };
    // Each quarter is a quad from the centre around one corner, cut short where the sweep ends.
    const float end = m_percent / 100;
    // At 30 percent the first quad covers 0 to 0.25 of a turn. In the second, both later points
    // are cut to 0.3, so it narrows to a triangle.
    for (float from = 0; from < end; from += 0.25f) {
        const std::array corners{drawn.center(), edgePoint(from), edgePoint(std::min(from + 0.125f, end)),
                                 edgePoint(std::min(from + 0.25f, end))};
        std::array<Vec2, 4> pixels;
        std::ranges::transform(corners, pixels.begin(), [this](Vec2 corner) { return pixelAt(corner); });
        canvas.drawQuad(*frame()->texture, corners, pixels, toWorld, tint);
    }
}

void Snapshot::capture(Node& subject) {
    const Size pixels = stage().frameSize();
    auto* texture = make<Texture>(int(pixels.width), int(pixels.height), stage().pixelsPerPoint());
    const bool wasVisible = subject.isVisible();
    subject.setVisible(true);
    if (texture->handle()) {
        canvas().begin(texture, pixels, stage().worldToPixels());
        // `visit` expects the parent's transform, so the subject lands where it stands on the
        // stage. WHITE keeps its ancestors' tint out of the picture.
        subject.visit(canvas(), subject.parent() ? subject.parent()->toWorldTransform() : Transform{}, WHITE);
        canvas().end();
    }
    subject.setVisible(wasVisible);
    setFrame(make<SpriteFrame>(texture));
}

}  // namespace engine
