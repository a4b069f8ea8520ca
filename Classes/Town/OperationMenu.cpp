/*
 * Builds two sets of action buttons: a row that changes with what is shown, and a fixed pair for
 * yes and no. In the row, getItem finds or makes a button by its tag and moves it to the end, and
 * resetItemPos then places the visible ones from left to right and sizes the menu. Finished
 * touches go to one callback, which can tell the button by its tag. The time bar is an item of the
 * same row whose title a scheduled countdown rewrites.
 */
#include "Town/OperationMenu.h"

#include <algorithm>
#include <optional>

#include "Common/Common.h"
#include "Data/GameData.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// Indexed by OPERATIONMENUITEM, so the order must follow the enum. An entry left out at the end
// would still compile and be a null name.
constexpr const char* PICTURES[MENU_ITEM_COUNT] = {
    "ui_b_info.png",         "ui_b_info2.png", "ui_b_info3.png",    "ui_d_close.png",   "ui_b_shengji.png",
    "ui_b_thunder.png",      "ui_b_zhong.png", "ui_b_plantall.png", "ui_b_jiafei.png",  "ui_b_chan.png",
    "ui_b_tiao.png",         "ui_b_yes.png",   "ui_b_no.png",       "ui_b_smallno.png", "ui_b_smallbuild.png",
    "ui_b_smallshengji.png", "ui_b_ad.png"};

constexpr float GAP = 25;  // between buttons; the time bar reaches as far under its neighbours
constexpr float COUNTDOWN_INTERVAL = 0.5f;

}  // namespace

Button* OperationMenu::makeItem(OPERATIONMENUITEM item) {
    auto* button = make<Button>(PICTURES[item]);
    button->titleLabel()->setFontSize(24);
    button->setTag(item);
    button->setName(PICTURES[item]);
    button->setAnchor({0, 0.5f});
    button->onTouch([this](Widget* sender, TouchPhase phase) { handleItemTouch(sender, phase); });
    addChild(button);
    return button;
}

Button* OperationMenu::getItem(OPERATIONMENUITEM item, bool create) {
    if (item < 0 || item >= MENU_ITEM_COUNT) return nullptr;
    auto* button = static_cast<Button*>(childByTag(item));
    if (!create) return button;
    if (!button) button = makeItem(item);
    // It stays a child meanwhile, so it is never without an owner, and a press on it goes on.
    std::erase(m_row, button);
    m_row.emplace_back(button);
    button->setZOrder(item == MENU_TIME_BAR ? 0 : static_cast<int>(m_row.size()));
    return button;
}

void OperationMenu::setShowItem(OPERATIONMENUITEM item, bool show, bool disabled) {
    // Hiding goes through here too, so it also creates a button that does not exist yet and moves
    // it to the end of the row.
    Button* button = getItem(item, true);
    if (!button) return;
    button->setVisible(show);
    button->setEnabled(!disabled);
    resetItemPos();
}

void OperationMenu::hideAllItem() {
    for (Button* button : m_row) button->setVisible(false);
}

void OperationMenu::resetItemPos() {
    Size extent;
    for (Button* button : m_row) {
        if (!button->isVisible()) continue;
        const bool isBar = button->tag() == MENU_TIME_BAR;
        // With a 100 wide button, a 200 wide bar and another button, the bar starts at 75 and ends
        // at 275, while the next button starts at 250. The bar thus reaches 25 under each
        // neighbour.
        if (extent.width > 0) extent.width += isBar ? -GAP : GAP;
        button->setPosition({extent.width, 0});
        extent.width += button->size().width - (isBar ? 2 * GAP : 0);
        extent.height = std::max(extent.height, button->size().height);
    }
    setSize(extent);
}

Rect OperationMenu::shownBounds() const {
    std::optional<Rect> around;
    for (const Button* button : m_row) {
        if (!button->isVisible()) continue;
        const Rect box = button->worldBounds();
        // The first box starts the union; starting from an empty rectangle would draw the world's
        // origin into the result.
        if (!around) around = box;
        const Vec2 low{std::min(around->left(), box.left()), std::min(around->bottom(), box.bottom())};
        const Vec2 high{std::max(around->right(), box.right()), std::max(around->top(), box.top())};
        around = Rect{low, Size(high.x - low.x, high.y - low.y)};
    }
    return around.value_or(Rect{});
}

void OperationMenu::setBuildTimeValue(int64_t left) {
    m_buildTime = left;
    m_buildTimeStart = GameData::getTimeSecondNow();
    // A new value replaces the running countdown instead of adding a second one. The direct call
    // below fills the title at once, without waiting for the first interval.
    unscheduleAll();
    schedule("OperationMenu::updateBuildTime", COUNTDOWN_INTERVAL, [this](float dt) { updateBuildTime(dt); });
    updateBuildTime(0);
}

void OperationMenu::updateBuildTime(float) {
    Button* bar = getItem(MENU_TIME_BAR, false);
    if (!bar) return;
    // Reckoned from the clock and not from the ticks, so late ticks add no error: 90 seconds set
    // at 1000 leave 60 at 1030. At 1090 the countdown stops and the title keeps its last text.
    const int64_t left = m_buildTimeStart + m_buildTime - GameData::getTimeSecondNow();
    if (left < 1) return unscheduleAll();
    bar->setTitle(Common::getTimeString(clampToInt(left)));
}

void OperationMenu::handleItemTouch(Ref* button, TouchPhase phase) {
    if (phase == TouchPhase::Ended && m_clickCallback) m_clickCallback(button);
}

void OperationMenu::onBtnClick(Ref* button) {
    if (const auto* node = dynamic_cast<Node*>(button)) log("%d test", node->tag());
}

bool BuyMenu::init(Callback callback) {
    m_callback = std::move(callback);
    addItem(PICTURES[MENU_YES], TAG_YES, -1)->setName("buy_menu_yesitem");
    addItem(PICTURES[MENU_NO], TAG_NO, 1);
    setAnchor({0.5f, 0});
    return true;
}

Button* BuyMenu::addItem(const char* frame, int tag, float side) {
    auto* item = make<Button>(frame);
    item->setTag(tag);
    // A side of -1 or 1 moves the button by its own full width, so one 80 wide goes to -80 or 80.
    item->setPosition({side * item->size().width, 0});
    item->onTap([this](Widget* sender) {
        if (const Callback callback = m_callback) callback(sender);  // a copy, since it may replace itself
    });
    addChild(item);
    return item;
}
