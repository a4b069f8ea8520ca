#pragma once

#include <map>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "Common/EventDispatcher.h"
#include "Common/GameCfg.h"
#include "Data/GameData.h"
#include "UI/WorldMapSprites.h"
#include "engine/scene/Input.h"
#include "engine/scene/Scene.h"

/// The part of the world map that is dragged and zoomed: towns, decorations, suggested friends, and the tips panel
/// from which the selected town is explored, attacked or guarded.
class WorldMapLayer : public engine::Layer, public hx::EventListener {
public:
    using Touches = std::span<const engine::Touch>;
    static constexpr int NO_TOWN = -1;

    // ---- The map (WorldMapLayer.cpp)
    ~WorldMapLayer() override;
    bool init();
    void load();
    /// Shows every town that links lead to from home, and the decorations.
    void refreshViewTowns();
    /// Shows a town and all that can be reached from it. Nothing happens for null, or a town that is shown already.
    void showTown(const _townInfo* row);
    void handleEvent(void* sender, const hx::_Event& event) override;
    void onEnter() override;
    void onEnterFinished() override;
    void onExit() override;
    /// Holds back the pins and badges that the HUD stands over, once all of a frame has happened.
    void arrangeLabels();
    /// The guards' time on the badges and the tips, every second.
    void countGuardsDown();

    // ---- The view (WorldMapLayerView.cpp)
    /// Keeps the view inside the map, and announces EVT_WORLDMAP_MOVED.
    void setPosition(engine::Vec2 position) override;
    /// Where setPosition would put the map.
    engine::Vec2 limited(engine::Vec2 position) const;
    /// Where the map stands once its glide has ended.
    engine::Vec2 restingPosition() const;
    void moveToCenter();
    bool isGliding() const;
    /// Limits the view to the towns and a margin, in place of the box that placing things has grown.
    void initViewRage();
    void addTouchEventListener();
    void removeTouchEventListener();
    void onViewResized() override;

    // ---- Selecting and acting (WorldMapLayerTips.cpp)
    /// Null clears the selection.
    void onTownClick(Town* town);
    void updateTips();
    /// Whether the shown panel stands where it was placed: the view has glided there, and has not been dragged or
    /// zoomed since.
    bool tipsStandAsPlaced() const;
    /// The panel of the selected town, while it shows; else null.
    const engine::Widget* shownTips() const;
    void handleDialogUseGoldExplor(int result);
    void handleDialogUseGoldAttack(int result);

    std::map<int, Town*> m_towns;
    int m_selectedTownId = NO_TOWN;
    int m_oddsAskedFor = NO_TOWN;  // the town whose panel has asked how the squad stands there
    std::unordered_map<int, engine::RefPtr<NewFriendShow>> m_newFriends;  // by player id

protected:
    virtual void onTouchClick(const engine::Touch& touch);
    virtual void onTouchDownLongTime(engine::Vec2 /*point*/) {}
    virtual void mapTouchesBegan(Touches /*touches*/) {}
    virtual void mapTouchesMoved(Touches touches);
    virtual void mapTouchesEnded(Touches /*touches*/) {}

private:
    enum ZOrder : int { Z_DECORATION = 0, Z_TOWN = 100, Z_MARKER = 9999, Z_TIPS = 9999 };
    enum class MoveState { None, Dragging, Pinching };

    void showNeighbours(const _townInfo& row);
    /// The roads are part of the terrain's picture, so a link needs no line.
    void drawLine(engine::Vec2 /*from*/, engine::Vec2 /*to*/) {}
    void loadNewFriends();
    void addMarker(const GameData::_localNewFriendData& suggestion, int zOrder);
    void removeMarker(int playerId);
    Town* shownTown(int id) const;
    void onStartedCallback();
    void handleEventExplored(int townId, int result);
    void handleEventTownData(int townId);
    void handleEventPlayerFound(int playerId);

    void widenView(engine::Vec2 point);
    void glideTo(engine::Vec2 target);
    void onTouchesBegan(Touches touches);
    void onTouchesMoved(Touches touches);
    void onTouchesEnded(Touches touches);
    void onTouchLongTime(float dt);
    void cancelLongPress();
    void drag(const engine::Touch& touch);
    void pinch(const engine::Touch& first, const engine::Touch& second);

    /// Whether something above the map takes the click. Its widgets swallow their own touches, so nothing does.
    bool onUIClick(const engine::Touch& /*touch*/) { return false; }
    bool clickMarker(engine::Vec2 point);
    void loadTips();
    engine::Widget* tipsOf(int state) const;
    /// How far placing a panel may move the map.
    enum class Glide {
        None,
        /// The shortest way that shows the panel and its town whole and clear of the HUD, where the player did not
        /// ask for the town: a panel that changed under it, or a HUD that changed over it.
        AsNeeded,
        /// As far as that needs, and a short way further where that leaves the neighbours' pins in sight, for a town
        /// that the player tapped.
        SparingPins,
    };
    /// Stands the panel on the town, or hangs it below, and slides it sideways, so that it is whole and clear of the
    /// HUD, gliding the map as far as `allowed`.
    void placeTips(engine::Widget& tips, const _townInfo& row, const Town& town, Glide allowed);
    /// Places the shown panel again, gliding, when the HUD has changed under it since it was placed: the window was
    /// resized, or a part of the HUD came or grew.
    void keepTipsClear();
    std::vector<engine::Rect> hudAreas() const;
    void fillExploreTips(const _townInfo& row);
    void fillAttackTips(const _townInfo& row, const Town& town);
    void fillGuardTips(const _townInfo& row);
    void onTipsClick(engine::Widget* sender, engine::TouchPhase phase);
    void explore(int townId);
    /// After the question before the fight, which may be declined.
    void askToAttack(int townId);
    engine::Node* dialogParent();

    unsigned m_effectId = 0;
    bool m_longPressPending = false;
    engine::Vec2 m_touchDownPos;
    engine::Vec2 m_glideTarget;
    MoveState m_moveState = MoveState::None;
    // The box that the view stays in: the point (0, 0), and every town and decoration.
    float m_viewMinX = 0, m_viewMinY = 0, m_viewMaxX = 0, m_viewMaxY = 0;
    engine::Widget* m_tips0 = nullptr;  // by TownState; made on first use
    std::optional<engine::Color> m_rangeColor;  // of the radar that an explore needs, as the layout gives it
    engine::Widget* m_tips1 = nullptr;
    engine::Widget* m_tips2 = nullptr;
    std::vector<engine::Rect> m_tipsPlacedBy;  // the HUD's areas when the shown panel was placed
    std::pair<engine::Vec2, float> m_tipsPlacedFor;  // and the view's resting place and scale that it was placed for
};

inline engine::Vec2 mapPointOf(const _townInfo& row) { return {static_cast<float>(row.x), static_cast<float>(row.y)}; }
