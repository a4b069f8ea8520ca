/*
 * Arranges children in a row or column and fits a panel to the visible area. A Lineup measures the
 * visible children and places them according to that total; Panel::layout resizes a hugging panel
 * before the placing. fitToView scales a panel down or spreads it over the view. Entering and view
 * changes fit at once and also mark the fit stale, so that the next layout repeats it.
 */
#include "engine/ui/Panel.h"

#include "engine/render/Canvas.h"
#include "engine/scene/Stage.h"

namespace engine {

/// Room for what hangs over a dialog's edge: the title banner and the close button.
constexpr Size FIT_MARGIN{24, 52};

Size Lineup::measure(const Node& parent) const {
    const bool vertical = direction == Direction::Vertical;
    // Starting at -gap cancels the one gap too many: three children of 20 with a gap of 5 give -5
    // + 3 * 25 = 70. Without visible children, the maximum below brings it back to 0.
    float along = -gap, across = 0;
    for (Node* child : parent.children()) {
        if (!child->isVisible()) continue;
        // A child that hugs has its final size only after its own layout.
        if (auto* widget = dynamic_cast<Widget*>(child)) widget->layout();
        along += gap + (vertical ? child->size().height : child->size().width);
        across = std::max(across, vertical ? child->size().width : child->size().height);
    }
    along = std::max(along, 0.f);
    return {(vertical ? across : along) + padding.left + padding.right,
            (vertical ? along : across) + padding.top + padding.bottom};
}

void Lineup::place(Node& parent) const {
    const bool vertical = direction == Direction::Vertical;
    const Size needed = measure(parent);
    const Rect room = inset(parent.size(), padding);
    // The unused length is split by align: with a height of 100 and 60 needed, an align.y of 0.5
    // starts 20 below the top, and 1 starts right at it.
    float next = vertical ? room.top() - (parent.size().height - needed.height) * (1 - align.y)
                          : room.left() + (parent.size().width - needed.width) * align.x;
    for (Node* child : parent.children()) {
        if (!child->isVisible()) continue;
        const auto [width, height] = child->size();
        Vec2 place = vertical ? Vec2(room.left() + (room.size.width - width) * align.x, next - height)
                              : Vec2(next, room.bottom() + (room.size.height - height) * align.y);
        // A position refers to the anchor, so the lower left corner found above moves by the
        // anchor's share of the size.
        place += Vec2(width * child->anchor().x, height * child->anchor().y);
        if (const auto* widget = dynamic_cast<Widget*>(child)) place += widget->shift();
        child->setPosition(place);
        next += vertical ? -(height + gap) : width + gap;
    }
}

Panel::Panel() { setMode(Mode::Stretch); }

void Panel::setFitting(Fitting fitting) {
    m_fitting = fitting;
    fitToView();
}

void Panel::setLineup(const Lineup& lineup, bool hugs) {
    m_lineup = lineup;
    m_hugs = hugs;
}

void Panel::layout() {
    if (std::exchange(m_fitStale, false)) fitToView();
    if (!m_lineup) return;
    // place reads the panel's size, so hugging has to come first.
    if (m_hugs) setSize(m_lineup->measure(*this));
    m_lineup->place(*this);
}

// Both fit again before the next drawing, because the parent may yet be moved.
void Panel::onEnter() {
    fitToView();
    m_fitStale = true;
    Framed::onEnter();
}

void Panel::onViewResized() {
    fitToView();
    m_fitStale = true;
    Framed::onViewResized();
}

void Panel::fitToView() {
    const Rect view = stage().visibleRect();
    if (m_fitting == Fitting::ScaleDown) {
        // The 1 keeps it from enlarging. A panel of 376 by 548 needs 400 by 600 with the margin,
        // so a view of 800 by 300 gives a scale of 0.5.
        setScale(std::min({1.f, view.size.width / (size().width + FIT_MARGIN.width),
                           view.size.height / (size().height + FIT_MARGIN.height)}));
    } else if (m_fitting == Fitting::Cover) {
        setSize(view.size);
        const Vec2 place = view.origin + Vec2(view.size.width * anchor().x, view.size.height * anchor().y);
        // The place is in the stage's coordinates but a position is relative to the parent, so
        // without a parent just the size is set.
        if (parent()) setPosition(parent()->toLocal(place) + shift());
    }
}

void Panel::copyFrom(const Widget& source) {
    Framed::copyFrom(source);
    if (const auto* panel = dynamic_cast<const Panel*>(&source)) {
        m_fill = panel->m_fill;
        m_fitting = panel->m_fitting;
        m_lineup = panel->m_lineup;
        m_hugs = panel->m_hugs;
    }
}

void Panel::draw(Canvas& canvas, const Transform& toWorld, Color tint) {
    if (m_fill.a > 0) canvas.fill(box(), toWorld, m_fill * tint);
    Framed::draw(canvas, toWorld, tint);
}

}  // namespace engine
