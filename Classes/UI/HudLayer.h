#pragma once

#include <array>
#include <string>
#include <vector>

#include "Common/EventDispatcher.h"
#include "Common/Kinds.h"
#include "Dialogs/Framework/Widgets.h"
#include "UI/ViewLayer.h"
#include "engine/scene/Sprite.h"

/// What the HUDs of the town, a visit and the world map share: the widgets of the layout parts player_badge,
/// resource_bar and treatment_button. A layout may leave any of them out.
class HudLayer : public ViewLayer {
public:
    void setPlayName(const std::string& name);
    /// A level without a row changes nothing.
    void setLevel(int level);
    /// A `need` of 0 empties the ring.
    virtual void setExp(uint32_t exp, uint32_t need);
    void setHappiness(int happiness);
    /// For the kinds from gold to hearts.
    virtual void setResVal(int kind, uint32_t value);

    /// The loaded layout: the HUD itself, under whatever opens over it.
    engine::Widget* layoutRoot() const { return m_rootNode; }

    /// Where a shop that sells diamonds would open. The game has none, and says so.
    void showGameGoldShop();

    /// The boxes, in world points, of what the layout draws as things stand: plates, pictures, buttons and texts, but
    /// none that lies within another. The town and the world map keep what the player needs out of them.
    std::vector<engine::Rect> coveredAreas();
    /// In world points, the resource bars that are shown: toasts keep clear of them.
    std::vector<engine::Rect> resourceBars() const;

    /// A gain that rises on the HUD, after an ad or a harvest or from the tax panel, waits while it meets what the
    /// layout draws, such as the ticker's words that run through its strip. The map's own labels already wait for the
    /// HUD and for these gains.
    void onEnter() override;
    void onExit() override;

protected:
    /// The layout's root should be a `<screen>`. False when it cannot be loaded.
    bool initWithLayout(const std::string& file);
    Widgets ui() const { return Widgets(m_rootNode); }

    /// Fills the badge and the counters from the player's own record.
    void showOwnStats();
    void showOwnExp();
    /// Call it once a second. It also shows again how full the stores are.
    void updateTreatment();
    /// On the counter of wood, stone or steel, how full the storehouse is.
    void showStoreFill(int kind, int held);
    void showStoreFills();
    /// EVT_RES_VALUE: the new number and its sound.
    void handleEventResValue(const hx::_Event& event);
    /// EVT_REQUEST_GAMEGOLD_SHOP: the "not enough diamonds" question.
    void handleEventRequestGameGoldShop();
    void onRequestGameGoldShop(int result);
    void arrangeGains();

    engine::Widget* m_rootNode = nullptr;
    engine::Widget* m_btnTreatment = nullptr;
    engine::Progress* m_expBar = nullptr;
    engine::Node* m_textLevel = nullptr;
    engine::Text* m_textLv = nullptr;
    engine::Text* m_textName = nullptr;
    engine::Text* m_textHappiness = nullptr;
    engine::Image* m_imgHappiness = nullptr;
    std::array<engine::Node*, ResKind::Heart + 1> m_resSlots{};  // by kind
};
