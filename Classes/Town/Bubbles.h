#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

/// The bubble over a building whose produce is ready. A tap collects it.
class ResourceTips : public engine::Node {
public:
    /// Null when there is no icon of that number.
    static ResourceTips* create(int icon) { return engine::make<ResourceTips>(icon); }
    bool init(int icon);

    /// Warns that the storehouse has no room for it.
    void setFullState(bool full);
    void setIcon(int icon);
    void hancleBtnClick(engine::Ref*);

    bool m_full = false;
    engine::Button* m_button = nullptr;
    engine::Sprite* m_icon = nullptr;
    uint32_t m_buildingUid = 0;
};

/// A hint over a building. A tap selects the building, and presses the action that its words name, if any.
class BuildingMsg : public engine::Node {
public:
    static constexpr int NO_ACTION = -1;

    static BuildingMsg* create(const std::string& text) { return engine::make<BuildingMsg>(text); }
    bool init(const std::string& text);

    void setString(const std::string& text);
    void handleBtnClick(engine::Ref*);

    std::string m_text;
    uint32_t m_buildingUid = 0;
    int m_action = NO_ACTION;  // an item of the action bar (OPERATIONMENUITEM)

private:
    engine::Button* m_pill = nullptr;
    engine::Text* m_label = nullptr;
};

/// p2 of EVT_SELECT_BUILDING; p3 is the action that a hint names.
enum BubbleKind : int { BUBBLE_HINT = 0, BUBBLE_RESOURCE = 1 };
