/*
 * Lines up rows inside the scrolling content, where they are ordinary children ordered by z. On
 * top of what ScrollView does, layout measures the rows, sizes the content to them and then places
 * them. interceptTouch finds the row that holds the touched widget, remembers it as selected and
 * reports it to the handler.
 */
#include "engine/ui/ScrollView.h"

namespace engine {

void ListView::useFirstRowAsModel() {
    // Without rows the former model stays.
    if (Widget* first = row(0)) m_model = first;
    removeAllRows();
}

Widget* ListView::addRow() {
    Widget* row = cloneOf(m_model);
    addRow(row);
    return row;
}

// The rows are the content's children, and their z-orders keep them in order.
void ListView::insertRow(Widget* row, int index) {
    if (!row) return;
    index = std::clamp(index, 0, rowCount());
    const int zOrder = index > 0 ? content()->children()[index - 1]->zOrder() + 1 : 0;
    // The later rows are copied out first, because adding a child changes the list they are read
    // from.
    const std::vector<RefPtr<Node>> later(content()->children().begin() + index, content()->children().end());
    content()->addChild(row, zOrder);
    // With rows at 0, 1 and 2, one inserted at index 1 takes 1, and the later ones move to 2 and
    // 3.
    for (int next = zOrder; Node * moved : later) moved->setZOrder(++next);
}

void ListView::removeRow(int index) {
    if (Widget* removed = row(index)) removed->removeFromParent();
}

Widget* ListView::row(int index) const {
    return index >= 0 && index < rowCount() ? dynamic_cast<Widget*>(content()->children()[index].get()) : nullptr;
}

std::vector<Widget*> ListView::rows() const {
    std::vector<Widget*> all;
    for (Node* child : content()->children()) {
        if (auto* widget = dynamic_cast<Widget*>(child)) all.push_back(widget);
    }
    return all;
}

int ListView::indexOf(const Node* row) const {
    const auto& all = content()->children();
    const auto found = std::ranges::find(all, row, &RefPtr<Node>::get);
    return found == all.end() ? -1 : static_cast<int>(found - all.begin());
}

void ListView::onRowTap(std::function<void(Widget*)> handler) {
    onRowEvent([this, handler = std::move(handler)](RowEvent event) {
        if (event == RowEvent::Released) handler(selectedRow());
    });
}

void ListView::layout() {
    ScrollView::layout();
    m_lineup.direction = direction();
    const Size needed = m_lineup.measure(*content());
    // fitContent raises the zero to the view's size, so rows are aligned across the whole view.
    // place reads the content's size and has to come after this.
    setContentSize(direction() == Direction::Vertical ? Size(0, needed.height) : Size(needed.width, 0));
    m_lineup.place(*content());
}

void ListView::interceptTouch(TouchPhase phase, Widget& sender, const Touch& touch) {
    ScrollView::interceptTouch(phase, sender, touch);
    // A drag cancels the sender's press, so letting go after scrolling selects nothing.
    if (phase == TouchPhase::Moved || !sender.isPressed() || !isTouchEnabled()) return;
    Node* touched = &sender;
    while (touched && touched->parent() != content()) touched = touched->parent();
    if (!touched) return;
    m_selected = dynamic_cast<Widget*>(touched);
    // A copy is called, so the handler may be replaced while it runs.
    if (const auto handler = m_onRowEvent) handler(phase == TouchPhase::Began ? RowEvent::Pressed : RowEvent::Released);
}

void ListView::copyFrom(const Widget& source) {
    ScrollView::copyFrom(source);
    if (const auto* list = dynamic_cast<const ListView*>(&source)) {
        m_lineup = list->m_lineup;
        m_model = list->m_model;
    }
}

}  // namespace engine
