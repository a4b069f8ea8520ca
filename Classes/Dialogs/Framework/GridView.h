#pragma once

#include <functional>
#include <vector>

#include "engine/ui/ScrollView.h"

/// A scrolling grid of equal cells, with the operations of a list. An item's anchor lies at its cell's lower left.
class GridView : public engine::ScrollView {
public:
    enum EventType { ITEM_PRESSED = 0, ITEM_RELEASED = 1 };
    using SelectionCallback = std::function<void(GridView* sender, EventType)>;
    using Items = std::vector<engine::RefPtr<engine::Widget>>;

    /// A grid of 78 x 110 portraits, named "grid", that fills `placeholder` and takes its first child for the item
    /// model. Null without a placeholder.
    static GridView* createPortraitGrid(engine::Widget* placeholder);

    bool init();

    void setGridSize(engine::Size cell);
    engine::Size getGridSize() const { return m_gridSize; }
    void setItemColMargin(float gap);
    float getItemColMargin() const { return m_itemColMargin; }
    void setItemRowMargin(float gap);
    float getItemRowMargin() const { return m_itemRowMargin; }
    void setItemModel(engine::Widget* model);
    /// Only items that are touchable, or hold something that is, can be selected.
    void setSelectionCallback(SelectionCallback callback) { m_selectionCallback = std::move(callback); }

    /// The default items are clones of the model; null without one.
    engine::Widget* pushBackDefaultItem() { return insertDefaultItem(itemCount()); }
    engine::Widget* pushBackCustomItem(engine::Widget* item) { return insertCustomItem(item, itemCount()); }
    engine::Widget* insertDefaultItem(int index) { return insertCustomItem(cloneOf(m_itemModel), index); }
    engine::Widget* insertCustomItem(engine::Widget* item, int index);
    void removeItem(int index) { removeChild(getItem(index)); }
    void removeLastItem() { removeItem(itemCount() - 1); }
    void removeAllItems() { removeAllChildren(); }

    const Items& getItems() const { return m_items; }
    int itemCount() const { return static_cast<int>(m_items.size()); }
    /// Null, and -1, when there is none.
    engine::Widget* getItem(int index) const {
        return index >= 0 && index < itemCount() ? m_items[index].get() : nullptr;
    }
    int getIndex(const engine::Node* item) const;
    engine::Widget* getSelectedItem() const { return getItem(m_selectedIndex); }

    // These work on the moving content, and keep the items in step: a widget is an item, any other node is not.
    void addChild(engine::Node* child) { addChild(child, child ? child->zOrder() : 0); }
    void addChild(engine::Node* child, int zOrder);
    void removeChild(engine::Node* child);
    void removeAllChildren();

    void requestDoLayout() { m_layoutDirty = true; }
    /// Places the items, if anything has changed.
    void doLayout();
    void layout() override;

protected:
    virtual void onItemListChanged() { requestDoLayout(); }
    void interceptTouch(engine::TouchPhase phase, engine::Widget& sender, const engine::Touch& touch) override;
    void onSizeChanged() override;

private:
    void selectedItemEvent(engine::TouchPhase phase);

    float m_itemColMargin = 0;
    float m_itemRowMargin = 0;
    engine::RefPtr<engine::Widget> m_itemModel;
    Items m_items;
    int m_selectedIndex = -1;
    bool m_layoutDirty = false;
    engine::Size m_gridSize{30, 30};
    SelectionCallback m_selectionCallback;
};
