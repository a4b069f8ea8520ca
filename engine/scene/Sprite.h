#pragma once

#include "engine/render/Frames.h"
#include "engine/scene/Node.h"

namespace engine {

/// A picture. It is anchored in its middle, and its box is the frame's untrimmed size.
class Sprite : public Node {
public:
    Sprite() { setAnchor(CENTER); }
    /// An empty sprite.
    bool init() { return true; }
    /// By frame name, or else by the name of a picture file. All of these fail when there is no such picture.
    bool init(const std::string& name) { return init(frames().get(name)); }
    bool init(SpriteFrame* frame);
    bool init(Texture* texture);

    SpriteFrame* frame() const { return m_frame; }
    /// A null frame, or an unknown name, shows nothing.
    void setFrame(SpriteFrame* frame);
    void setFrame(const std::string& name) { setFrame(frames().get(name)); }
    /// The part of the box that the trimmed frame covers, flips included.
    Rect drawnRect() const;
    /// Whether the picture is at least half opaque at a point of the sprite's own space (that of its box).
    bool isOpaqueAt(Vec2 point) const;

    /// A flip mirrors the picture inside its box, and not the children.
    void setFlippedX(bool flipped) { m_style.flipX = flipped; }
    void setFlippedY(bool flipped) { m_style.flipY = flipped; }
    bool isFlippedX() const { return m_style.flipX; }
    bool isFlippedY() const { return m_style.flipY; }
    void setGrey(bool grey) { m_style.grey = grey; }
    bool isGrey() const { return m_style.grey; }

protected:
    void draw(Canvas& canvas, const Transform& toWorld, Color tint) override;

private:
    RefPtr<SpriteFrame> m_frame;
    FrameStyle m_style;
};

/// A sprite of which only a share is shown.
class Progress : public Sprite {
public:
    /// Where the shown part grows from. The radial kinds sweep from twelve o'clock.
    enum class Fill { FromLeft, FromRight, FromBottom, FromTop, Clockwise, CounterClockwise };

    bool init(const std::string& frameName, Fill fill = Fill::FromLeft);
    float percent() const { return m_percent; }
    /// Kept within 0 to 100.
    void setPercent(float percent);

protected:
    void draw(Canvas& canvas, const Transform& toWorld, Color tint) override;

private:
    Rect barPart() const;
    /// The pixel of the texture that is drawn at a point of the box.
    Vec2 pixelAt(Vec2 point) const;
    void drawSweep(Canvas& canvas, const Transform& toWorld, Color tint) const;

    Fill m_fill = Fill::FromLeft;
    float m_percent = 0;
};

/// A still picture of the visible area. It covers that area when it is placed at its centre.
class Snapshot : public Sprite {
public:
    /// Draws `subject` into the picture, even if it is hidden.
    void capture(Node& subject);
};

}  // namespace engine
