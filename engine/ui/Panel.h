#pragma once

#include <optional>

#include "engine/ui/Image.h"

namespace engine {

enum class Direction { Vertical, Horizontal };

/// A rule that puts the visible children of a node one after another, downwards or to the right.
struct Lineup {
    Direction direction = Direction::Vertical;
    float gap = 0;
    Insets padding;
    /// Where the children stand in the room left over: (0, 1) is the upper left.
    Vec2 align = CENTER;

    /// The size that the children need, padding included.
    Size measure(const Node& parent) const;
    void place(Node& parent) const;
};

/// A box for other widgets, with a colour or a frame behind them. It is anchored at its lower left.
class Panel : public Framed {
public:
    /// What it does about the visible area.
    enum class Fitting { None, ScaleDown, Cover };

    Panel();
    /// The background colour; its alpha does not reach the children.
    void setFill(Color color) { m_fill = color; }
    Color fill() const { return m_fill; }
    void setFitting(Fitting fitting);
    /// Makes it a row or a column. One that hugs is always as large as its children need.
    void setLineup(const Lineup& lineup, bool hugs);

    void layout() override;
    void onEnter() override;
    void onViewResized() override;

protected:
    Widget* newInstance() const override { return make<Panel>(); }
    void copyFrom(const Widget& source) override;
    void draw(Canvas& canvas, const Transform& toWorld, Color tint) override;

private:
    void fitToView();

    Color m_fill = WHITE.withAlpha(0);
    Fitting m_fitting = Fitting::None;
    std::optional<Lineup> m_lineup;
    bool m_hugs = false, m_fitStale = false;
};

}  // namespace engine
