/*
 * Lays out equal cells in lines inside a scrolling view and remembers which item was touched last.
 * m_items keeps the items in order beside the content's own children, and the methods that add or
 * remove keep both, and m_selectedIndex, in step. Changes only mark the layout as stale, and the
 * next layout pass places the items in one go. Touches inside the content arrive in
 * interceptTouch, which finds their item and reports presses and releases to the selection
 * callback.
 */
#include "Dialogs/Framework/GridView.h"

#include "engine/core/Log.h"

using namespace engine;

namespace {

constexpr Size PORTRAIT_CELL{78, 110};
constexpr float PORTRAIT_COLUMN_GAP = 20, PORTRAIT_ROW_GAP = 8;

/// The last cell needs no gap after it. A room too small for one cell still gets one.
int cellsThatFit(float room, float cell, float gap) {
    // Adding one gap to the room makes up for the last cell's missing one: three cells of 78 with
    // gaps of 20 need 274, and (274 + 20) / 98 gives 3, where 274 / 98 would give 2. The test
    // keeps a pitch of 0 from being divided by.
    return cell + gap > 0 ? std::max(1, static_cast<int>((room + gap) / (cell + gap))) : 1;
}

}  // namespace

GridView* GridView::createPortraitGrid(Widget* placeholder) {
    if (!placeholder) return nullptr;
    auto* grid = make<GridView>();
    grid->setName("grid");
    grid->setGridSize(PORTRAIT_CELL);
    grid->setItemColMargin(PORTRAIT_COLUMN_GAP);
    grid->setItemRowMargin(PORTRAIT_ROW_GAP);
    grid->setSize(placeholder->size());

    const auto& designed = placeholder->content()->children();
    if (auto* model = designed.empty() ? nullptr : dynamic_cast<Widget*>(designed.front().get())) {
        model->removeFromParent();
        // doLayout puts an item's anchor at the lower left of its cell, so the model's own anchor
        // must lie in that corner too.
        model->setAnchor({});
        model->followParent({}, {});
        grid->setItemModel(model);
    }
    placeholder->addChild(grid);
    return grid;
}

bool GridView::init() {
    setDirection(Direction::Vertical);
    return true;
}

void GridView::setGridSize(Size cell) {
    m_gridSize = cell;
    requestDoLayout();
}

void GridView::setItemColMargin(float gap) {
    m_itemColMargin = gap;
    requestDoLayout();
}

void GridView::setItemRowMargin(float gap) {
    m_itemRowMargin = gap;
    requestDoLayout();
}

void GridView::setItemModel(Widget* model) {
    if (!model) return log("Can't set a nullptr to item model!");
    m_itemModel = model;
    requestDoLayout();
}

Widget* GridView::insertCustomItem(Widget* item, int index) {
    if (!item) return nullptr;
    index = std::clamp(index, 0, itemCount());
    // The selection stays on the same item: with item 2 selected, an insertion at 1 makes it 3.
    // The -1 of no selection is below every index and stays.
    if (m_selectedIndex >= index) ++m_selectedIndex;
    m_items.emplace(m_items.begin() + index, item);
    onItemListChanged();
    // Goes to the content directly, since the grid's own addChild would call back into this
    // method.
    content()->addChild(item, index);
    return item;
}

int GridView::getIndex(const Node* item) const {
    const auto found = std::ranges::find(m_items, item, [](Widget* widget) -> const Node* { return widget; });
    return found == m_items.end() ? -1 : static_cast<int>(found - m_items.begin());
}

void GridView::addChild(Node* child, int zOrder) {
    // A node that is no widget fails the cast and joins the content without becoming an item. For
    // a widget zOrder is not used: it goes to the end of the list.
    if (!pushBackCustomItem(dynamic_cast<Widget*>(child))) content()->addChild(child, zOrder);
}

void GridView::removeChild(Node* child) {
    content()->removeChild(child);
    const int index = getIndex(child);
    if (index < 0) return;
    // Removing the selected item clears the selection; removing an earlier one moves the index
    // down, as from 4 to 3.
    if (m_selectedIndex >= index) m_selectedIndex = m_selectedIndex == index ? -1 : m_selectedIndex - 1;
    m_items.erase(m_items.begin() + index);
    onItemListChanged();
}

void GridView::removeAllChildren() {
    content()->removeAllChildren();
    m_selectedIndex = -1;
    m_items.clear();
    onItemListChanged();
}

void GridView::onSizeChanged() {
    ScrollView::onSizeChanged();
    requestDoLayout();
}

void GridView::layout() {
    ScrollView::layout();
    doLayout();
}

void GridView::doLayout() {
    if (!std::exchange(m_layoutDirty, false)) return;
    const bool vertical = direction() == Direction::Vertical;
    const int perLine = vertical ? cellsThatFit(size().width, m_gridSize.width, m_itemColMargin)
                                 : cellsThatFit(size().height, m_gridSize.height, m_itemRowMargin);
    // Rounds up, so that a partly filled line counts: 7 items at 3 a line give (7 + 2) / 3 = 3.
    const int lines = (itemCount() + perLine - 1) / perLine;
    const Vec2 pitch{m_gridSize.width + m_itemColMargin, m_gridSize.height + m_itemRowMargin};
    const Vec2 cells = vertical ? Vec2(perLine, lines) : Vec2(lines, perLine);
    setContentSize({cells.x * pitch.x - m_itemColMargin, cells.y * pitch.y - m_itemRowMargin});

    // y grows upwards, so rows are counted down from the top. In a content 346 high with cells of
    // 110 and gaps of 8, rows 0, 1 and 2 lie at 236, 118 and 0.
    const float topRow = content()->size().height - m_gridSize.height;
    for (int i = 0; i < itemCount(); ++i) {
        const Vec2 cell = vertical ? Vec2(i % perLine, i / perLine) : Vec2(i / perLine, i % perLine);
        m_items[i]->setZOrder(i);
        m_items[i]->setPosition({cell.x * pitch.x, topRow - cell.y * pitch.y});
    }
}

void GridView::interceptTouch(TouchPhase phase, Widget& sender, const Touch& touch) {
    ScrollView::interceptTouch(phase, sender, touch);
    if (phase == TouchPhase::Moved || !isTouchEnabled()) return;
    // The touch may come from a button deep inside an item, so this climbs to the direct child of
    // the content. A sender outside the content ends at null.
    const Node* item = &sender;
    while (item && item->parent() != content()) item = item->parent();
    if (!item) return;
    m_selectedIndex = getIndex(item);
    if (sender.isPressed()) selectedItemEvent(phase);
}

void GridView::selectedItemEvent(TouchPhase phase) {
    keepForFrame();
    // Calls a copy, so a callback that sets another one doesn't destroy the function that is still
    // running.
    if (const auto callback = m_selectionCallback)
        callback(this, phase == TouchPhase::Began ? ITEM_PRESSED : ITEM_RELEASED);
}
