#pragma once

#include "engine/render/Frames.h"
#include "engine/ui/Widget.h"

namespace engine {

/// A widget that shows a frame. Until it is given a size, it takes that of each frame.
class Framed : public Widget {
public:
    /// How a frame that is not a nine-slice meets a box of another shape. `Cover` reaches beyond the box; `Trim`
    /// fits the drawn part alone, for a map sprite whose frame is mostly empty.
    enum class Mode { Fit, Stretch, Cover, Trim };

    /// By frame name, or else by the name of a picture file. "" and null show nothing.
    void setFrame(const std::string& name);
    void setFrame(SpriteFrame* frame);
    SpriteFrame* frame() const { return m_frame; }
    /// "" without a frame.
    std::string frameName() const { return m_frame ? m_frame->name : ""; }
    /// False makes it take the size of its frame again, now and from now on.
    void setKeepsSize(bool keeps);
    bool keepsSize() const { return m_keepsSize; }
    void setMode(Mode mode) { m_mode = mode; }
    void setGrey(bool grey) { m_style.grey = grey; }
    bool isGrey() const { return m_style.grey; }
    void setFlippedX(bool flipped) { m_style.flipX = flipped; }

protected:
    void copyFrom(const Widget& source) override;
    void draw(Canvas& canvas, const Transform& toWorld, Color tint) override;
    void onSizeChanged() override;
    void drawPicture(Canvas& canvas, const SpriteFrame& frame, const Rect& area, const Transform& toWorld, Color tint,
                     bool grey) const;

private:
    RefPtr<SpriteFrame> m_frame;
    FrameStyle m_style;
    Mode m_mode = Mode::Fit;
    bool m_keepsSize = false;
};

/// A picture, anchored in its middle.
class Image : public Framed {
public:
    Image() { setAnchor(CENTER); }
    bool init(const std::string& frameName = "");
    /// Keeps it turning, clockwise.
    void setSpin(float degreesPerSecond);

    void onEnter() override;
    void update(float dt) override;

protected:
    Widget* newInstance() const override { return make<Image>(); }
    void copyFrom(const Widget& source) override;

private:
    float m_spin = 0;
};

/// A bar that fills from the left, on an optional track.
class Bar : public Framed {
public:
    Bar();
    /// Kept within 0 to 100.
    void setPercent(float percent);
    float percent() const { return m_percent; }
    /// The filling keeps `padding` away from the track's edge.
    void setTrack(const std::string& frameName, Insets padding);

protected:
    Widget* newInstance() const override { return make<Bar>(); }
    void copyFrom(const Widget& source) override;
    void draw(Canvas& canvas, const Transform& toWorld, Color tint) override;

private:
    RefPtr<SpriteFrame> m_track;
    Insets m_padding;
    float m_percent = 100;
};

/// What is left of a box inside the padding.
Rect inset(Size box, const Insets& padding);
/// As `frames().get`, but "" is no frame and no fault.
SpriteFrame* optionalFrame(const std::string& name);

}  // namespace engine
