#pragma once

#include <algorithm>

#include "engine/ui/Panel.h"

namespace engine {

/// A window on a larger `content()`, moved along one axis by dragging (through the widgets in it too), inertia and
/// the wheel. What should move is added to `content()`; its children that are out of view are not drawn.
class ScrollView : public Panel {
public:
    ScrollView();

    Widget* content() const override { return m_content; }
    /// The content is never smaller than the view. Its upper left corner stays where it is.
    void setContentSize(Size size);
    void setDirection(Direction direction);
    Direction direction() const { return m_direction; }
    /// Whether the content can be pulled past its ends. At first it can.
    void setBounces(bool bounces) { m_bounces = bounces; }

    /// How far the content has been moved from its top or left end, and how far it can be.
    float offset() const { return m_offset; }
    float maxOffset() const;
    /// These lay the content out first, and glide at an even pace if given time.
    void scrollTo(float offset, float seconds = 0);
    void scrollToStart(float seconds = 0) { scrollTo(0, seconds); }
    void scrollToEnd(float seconds = 0);
    /// Moves no further than is needed to show `node`, which lies anywhere in the content.
    void scrollIntoView(const Node& node);
    /// Called whenever the content has moved.
    void onScroll(std::function<void()> handler) { m_onScroll = std::move(handler); }

    void onEnter() override;
    void visit(Canvas& canvas, const Transform& parentToWorld, Color inherited) override;

protected:
    Widget* newInstance() const override { return make<ScrollView>(); }
    void copyFrom(const Widget& source) override;
    void interceptTouch(TouchPhase phase, Widget& sender, const Touch& touch) override;
    bool interceptWheel(float notches) override;
    void onSizeChanged() override;

private:
    void advance(float dt);
    void drag(Widget& sender, const Touch& touch);
    void moveTo(float offset);
    void fitContent();
    void placeContent();
    float withinEnds(float offset) const { return std::clamp(offset, 0.f, maxOffset()); }
    /// The change of offset that a finger's way from one world point to another asks for.
    float travel(Vec2 from, Vec2 to) const;

    Widget* m_content;
    Size m_wantedSize;
    Direction m_direction = Direction::Vertical;
    bool m_bounces = true;
    std::function<void()> m_onScroll;

    float m_offset = 0, m_velocity = 0, m_draggedThisFrame = 0;
    float m_glideTarget = 0, m_glideSeconds = 0;
    bool m_dragging = false;
};

/// A scroll view that lines up its rows and keeps track of the one last touched.
class ListView : public ScrollView {
public:
    /// `Released` follows `Pressed` unless the touch became a drag. A touch on a button in a row counts too, and the
    /// list reports it first.
    enum class RowEvent { Pressed, Released };

    ListView() { m_lineup.align = {0.5f, 1}; }

    /// The row that `addRow` clones.
    void setRowModel(Widget* model) { m_model = model; }
    Widget* rowModel() const { return m_model; }
    /// Makes the first row the model and empties the list, as a list fresh from its layout needs.
    void useFirstRowAsModel();
    /// Appends a clone of the model; null without one.
    Widget* addRow();
    void addRow(Widget* row) { insertRow(row, rowCount()); }
    void insertRow(Widget* row, int index);
    /// Does nothing for an index without a row.
    void removeRow(int index);
    void removeAllRows() { content()->removeAllChildren(); }

    int rowCount() const { return static_cast<int>(content()->children().size()); }
    /// Null when there is none.
    Widget* row(int index) const;
    Widget* rowByTag(int tag) const { return dynamic_cast<Widget*>(content()->childByTag(tag)); }
    std::vector<Widget*> rows() const;
    /// -1 for what is not a row.
    int indexOf(const Node* row) const;

    /// The selection stays with its row when others come and go. Null and -1 when there is none.
    Widget* selectedRow() const { return row(selectedIndex()); }
    int selectedIndex() const { return indexOf(m_selected); }
    /// Calls no handler.
    void setSelectedIndex(int index) { m_selected = row(index); }
    /// Only rows that are touchable, or hold something that is, can be selected by touch.
    void onRowEvent(std::function<void(RowEvent)> handler) { m_onRowEvent = std::move(handler); }
    /// The same, for `Released` alone.
    void onRowTap(std::function<void(Widget* row)> handler);

    /// Gap, padding and alignment of the rows. The direction is the view's.
    Lineup& lineup() { return m_lineup; }
    void layout() override;

protected:
    Widget* newInstance() const override { return make<ListView>(); }
    void copyFrom(const Widget& source) override;
    void interceptTouch(TouchPhase phase, Widget& sender, const Touch& touch) override;

private:
    Lineup m_lineup;
    RefPtr<Widget> m_model, m_selected;
    std::function<void(RowEvent)> m_onRowEvent;
};

}  // namespace engine
