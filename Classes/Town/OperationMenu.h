#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/ui/Button.h"

/// The buttons of the action bar. The value is a button's tag.
enum OPERATIONMENUITEM : int {
    MENU_INFO,
    MENU_BROADCAST,
    MENU_PRODUCE,
    MENU_CLOSE,
    MENU_UPGRADE,
    MENU_FINISH_NOW,
    MENU_PLANT,
    MENU_PLANT_ALL,
    MENU_FERTILISE,
    MENU_CLEAR,
    MENU_TIME_BAR,
    MENU_YES,
    MENU_NO,
    MENU_SMALL_NO,
    MENU_BUILDING_ICON,
    MENU_UPGRADING_ICON,
    MENU_AD,
    MENU_ITEM_COUNT,
};

/// The row of actions over the selected building. Items stand in the order in which they were last shown.
class OperationMenu : public engine::Widget {
public:
    using Callback = std::function<void(engine::Ref* button)>;

    /// With `create` the button is made if need be, and goes to the end of the row. Null for an unknown item.
    engine::Button* getItem(OPERATIONMENUITEM item, bool create);
    void setShowItem(OPERATIONMENUITEM item, bool show, bool disabled);
    void hideAllItem();
    void resetItemPos();
    /// Around the shown buttons, in world points. They stand on the menu's lower edge, half of them below it.
    engine::Rect shownBounds() const;

    /// Counts down on the time bar.
    void setBuildTimeValue(int64_t left);
    void updateBuildTime(float);

    void addClickEventListener(Callback callback) { m_clickCallback = std::move(callback); }
    void handleItemTouch(engine::Ref* button, engine::TouchPhase phase);
    void onBtnClick(engine::Ref* button);

private:
    engine::Button* makeItem(OPERATIONMENUITEM item);

    Callback m_clickCallback;
    int64_t m_buildTime = 0;  // the seconds left at m_buildTimeStart
    int64_t m_buildTimeStart = 0;
    std::vector<engine::RefPtr<engine::Button>> m_row;  // left to right, which the drawing order is not
};

/// A yes and a no button side by side. The callback gets the one that was tapped.
class BuyMenu : public engine::Widget {
public:
    using Callback = std::function<void(engine::Ref* item)>;
    static constexpr int TAG_YES = 1, TAG_NO = -1;

    static BuyMenu* create(Callback callback) { return engine::make<BuyMenu>(std::move(callback)); }
    bool init(Callback callback);
    void setMenuCallBack(Callback callback) { m_callback = std::move(callback); }

private:
    engine::Button* addItem(const char* frame, int tag, float side);

    Callback m_callback;
};
