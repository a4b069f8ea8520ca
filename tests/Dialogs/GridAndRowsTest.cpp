/*
 * Checks how a grid of portrait cells lays itself out, how its selection survives changes to the
 * items, and how a list marks one row. Each grid is built from a placeholder list whose row gives
 * the cell size, then filled and laid out before anything is measured. Touches go through the same
 * input helpers as in the other dialog tests, so drags, presses and releases are told apart.
 */
#include "Dialogs/Framework/GridView.h"
#include "Dialogs/Framework/SmallWidgets.h"
#include "tests/support/Ui.h"

using namespace engine;
using testing::ElementsAre;

namespace {

class GridAndRowsTest : public UiTest {
protected:
    static Panel* touchablePanel(Size size) {
        auto* panel = make<Panel>();
        panel->setSize(size);
        panel->setTouchEnabled(true);
        return panel;
    }

    // The placeholder must be in the scene, with its row added, before the grid is made from it.
    // Each item's tag is its starting index, so a test can recognise an item after others have
    // moved.
    GridView* portraits(Size size, int count) {
        auto* placeholder = make<ListView>();
        placeholder->setSize(size);
        placeholder->addRow(touchablePanel({78, 110}));
        scene().addChild(placeholder);
        GridView* grid = GridView::createPortraitGrid(placeholder);
        for (int i = 0; i < count; ++i) grid->pushBackDefaultItem()->setTag(i);
        grid->doLayout();
        return grid;
    }
};

TEST_F(GridAndRowsTest, AGridHasAsManyColumnsAsFit) {
    // Cells are 78 by 110 with gaps of 20 and 8, and y grows upwards. In the first case 12 items
    // in five columns make three rows: 3 * 110 + 2 * 8 = 346. Item 7 is in column 2, row 1, hence
    // 2 * 98 = 196 and 346 - 110 - 118 = 118.
    const struct {
        Size view, content;
        Vec2 eighthItem;
    } cases[] = {
        {{500, 200}, {500, 346}, {196, 118}},  // five columns
        {{568, 200}, {568, 228}, {98, 0}},     // the sixth needs no gap after it
        {{500, 600}, {500, 600}, {196, 372}},  // the rows start at the top
        {{40, 200}, {78, 1408}, {0, 472}},     // narrower than a cell
    };
    for (const auto& each : cases) {
        const GridView* grid = portraits(each.view, 12);
        EXPECT_EQ(grid->content()->size(), each.content) << each.view.width;
        EXPECT_EQ(grid->getItem(7)->position(), each.eighthItem) << each.view.width;
    }

    // Sideways, the items fill a column before starting the next: two rows fit in 228, so five
    // items need three columns, 3 * 78 + 2 * 20 = 274.
    GridView* sideways = portraits({200, 228}, 5);
    sideways->setDirection(Direction::Horizontal);
    sideways->requestDoLayout();
    sideways->doLayout();
    EXPECT_EQ(sideways->content()->size(), Size(274, 228));
    EXPECT_EQ(sideways->getItem(3)->position(), Vec2(98, 0));
}

TEST_F(GridAndRowsTest, TheSelectionFollowsItsItemAndADragSelectsWithoutARelease) {
    GridView* grid = portraits({500, 200}, 12);
    std::vector<int> events;
    grid->setSelectionCallback([&](GridView*, GridView::EventType type) { events.push_back(type); });
    dragBy("grid/@1", {0, 40});
    tap("grid/@3");
    EXPECT_THAT(events, ElementsAre(0, 0, 1));

    // The insertion moves the selected item to index 4 and the removal brings it back to 3. Index
    // 99 and the plain node must leave the count alone, so 12 + 1 - 1 is 12.
    grid->insertDefaultItem(3);
    grid->removeItem(0);
    grid->removeItem(99);
    grid->addChild(make<Node>());
    EXPECT_EQ(grid->itemCount(), 12);
    EXPECT_EQ(grid->getSelectedItem()->tag(), 3);
    grid->removeChild(grid->getSelectedItem());
    EXPECT_FALSE(grid->getSelectedItem());

    grid->removeAllItems();
    grid->removeLastItem();
    grid->doLayout();
    EXPECT_EQ(grid->content()->size(), grid->size());
}

TEST_F(GridAndRowsTest, OneListRowIsMarkedFromTheFirstTouchOn) {
    auto* list = make<ListView>();
    list->setSize({300, 200});
    Panel* model = touchablePanel({300, 60});
    model->addChild(make<Image>());
    model->children()[0]->setName("listitem_selected_bg");
    list->addRow(model);
    scene().addChild(ListViewItemEx::prepareList(list));
    for (int i = 0; i < 5; ++i) list->addRow();
    const auto marks = [&] {
        std::string shown;
        for (Widget* row : list->rows()) shown += row->children()[0]->isVisible() ? 'x' : '-';
        return shown;
    };

    EXPECT_EQ(marks(), "-----");
    tap(list->row(0));
    EXPECT_EQ(marks(), "x----");
    // A press clears the old mark before the new one is set on release, so for a moment no row is
    // marked.
    input().press(centerOf(list->row(1)));
    EXPECT_EQ(marks(), "-----");
    input().release(centerOf(list->row(1)));
    EXPECT_EQ(marks(), "-x---");
    dragBy(list->row(2), {0, 40});
    EXPECT_EQ(marks(), "--x--");
}

}  // namespace
