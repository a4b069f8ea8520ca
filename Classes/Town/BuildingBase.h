#pragma once

#include <array>
#include <deque>
#include <string>
#include <vector>

#include "Data/BuildData.h"
#include "Town/Unit.h"

class BuildingMsg;
class ResourceTips;
namespace engine {
class Text;
}

/// The uid of a bought building until the server has given it one.
inline constexpr uint32_t NEW_BUILDING_UID = 0xffffffff;

/// The footprint that a building shows while it is being moved.
enum SUBSTRATEGRIDSTATE : int { SUBSTRATE_HIDDEN, SUBSTRATE_GREEN, SUBSTRATE_RED };

/// One building on the map. It turns the state of its record into pictures, sounds and hints. A building of someone
/// else's town has no record, and only stands there.
class BuildingBase : public Unit {
public:
    BuildingBase();
    ~BuildingBase() override;

    /// For a building that is being bought.
    bool initWithInfo(GameLayer* layer, unsigned uid, const _BuildInfo* row);
    virtual bool initWithData(GameLayer* layer, BuildData* record);
    /// Takes every picture off the map, also when a farmer still holds the object as his target.
    void leaveMap();

    // State and look (BuildingBase.cpp)
    void setState(int state);
    int getState() const { return m_state; }
    bool isUnderConstruction() const { return m_state == BUILD_STATE_BUILDING || m_state == BUILD_STATE_UPGRADING; }
    bool isMovable() const { return m_buildInfo.category != BuildingCategory::Tree; }
    /// Null at the top level.
    const _BuildInfo* nextLevel() const;
    void setStateTime(int64_t time) { m_stateTime = time; }
    int64_t getStateTime() const { return m_stateTime; }
    /// Takes over the row of the record's level. The picture changes with the state "upgrade finished".
    void setLevel();
    void updateState(float dt) override;
    virtual void setDefaultAnim();
    /// False when that family is shown already, or has no art.
    bool setAnim(const std::string& name);

    // Place
    void setMapIndex(engine::Vec2 cell, bool logical) override;
    void updateOrder(bool logical) override;
    void autoSetPosition();
    void doSetPos() override;
    /// The top of the picture, from the building's position.
    engine::Vec2 getTopPos() const;
    /// Half the height of the footprint's diamond: from the building's position down to its front corner.
    float footDepth() const;
    /// Where there is no room above it, the title goes under the building; `shift` slides it from there, in the
    /// map's points, where the window's edge or the HUD is in the way.
    void setTitleBelow(bool below, engine::Vec2 shift = {});
    /// The box around the footprint's diamond, in the map's points.
    engine::Rect footprintBounds() const;
    /// Puts its pictures after those of the same z-order.
    void restack();
    /// The box of the drawn picture, in the map's points, were the building's origin at `cell`.
    engine::Rect pictureAt(engine::Vec2 cell) const;
    /// In whole cells: from the origin to the middle.
    engine::Vec2 halfFootprint() const { return {m_buildInfo.width / 2, m_buildInfo.height / 2}; }
    bool ShowMapIndexHit(engine::Vec2 cell) const;
    /// Remembers the touched cell, so that a drag keeps it under the finger.
    virtual void settouchPoint(engine::Vec2 cell) { m_touchOffset = m_showMapIndex - cell; }
    virtual engine::Vec2 gettouchPoint() const { return m_touchOffset; }
    /// Of the resource bubble only.
    bool hitTest(const engine::Vec2& worldPoint) override;
    /// Whether its picture, or its scaffold, is drawn at a world point: by the picture's own pixels, so that the
    /// empty corners of its box and the grass between a tree's branches are not the building.
    bool pictureHit(const engine::Vec2& worldPoint) const;
    /// Whether its picture at rest would be drawn at a point of the map, were the building's origin at `cell`.
    bool pictureCovers(engine::Vec2 mapPoint, engine::Vec2 cell) const;
    /// Whether a point of the map lies on the footprint's diamond, were the building's origin at `cell`.
    bool footprintCovers(engine::Vec2 mapPoint, engine::Vec2 cell) const;
    /// A random cell along the footprint's edges.
    engine::Vec2 getAroundMapIndex() const;

    // Selection, title, produce and hints (BuildingOverlays.cpp)
    void showSelectState(bool selected);
    void showSelectedAction();
    void showBlink(float delay);
    void setShowSubstrateGrid(SUBSTRATEGRIDSTATE state);
    bool isShowSubstrateGrid() const;
    void setShowSubstrateArrow(bool show);
    virtual std::string getShowTitle() const;
    void updateNameText();
    void updateNameTextVisible();

    void setHarvest();
    virtual void resetResource();
    void updateResourceTipsVisible();
    bool resourceStorageFull() const;
    bool canCollect() const { return m_resourceReady && !resourceStorageFull(); }

    /// A text that is showing already is not repeated. The map shows one hint of a building at a time, the first:
    /// what its own kind offers goes before the others. `action` is the item of the action bar that the text names,
    /// which a tap on the hint presses; -1 for none.
    void showMessage(const std::string& text, bool first = false, int action = -1);
    /// Shows the storehouse's hint while a store is full, and takes it away when none is.
    void followStores();
    /// Shows the hint that the building's kind and record call for, if any.
    void checkCanDo();
    void clearAllMessage();

    int m_state = BUILD_STATE_UNSET;
    int64_t m_stateTime = 0;
    Companion<engine::Sprite> m_pSubstrateSprite;      // the ground under it
    Companion<engine::Sprite> m_pSubstrateGridSprite;  // a child of the ground
    std::array<Companion<engine::Sprite>, 4> m_pArrowSprites;
    Companion<AnimBase> m_pBuildingAnim;  // the scaffold
    unsigned m_buildSoundId = 0;
    _BuildInfo m_buildInfo;
    Companion<ResourceTips> m_pResourceTips;
    Companion<engine::Text> m_pNameText;
    bool m_liveTitle = false;  // the title changes by the second
    bool m_titleBelow = false;
    engine::Vec2 m_titleShift;
    engine::Vec2 m_touchOffset;
    engine::RefPtr<engine::Action> m_pSelectAction;
    engine::RefPtr<engine::Action> m_pBlinkAction;
    Companion<engine::Node> m_pTimeBar;
    engine::RefPtr<engine::Text> m_pTimeText;
    int64_t m_timeBarStart = 0;
    int64_t m_timeBarLeft = 0;  // at m_timeBarStart
    bool m_resourceReady = false;
    std::deque<Companion<BuildingMsg>> m_messages;  // the one that is shown first

protected:
    /// Null for a building that is not the player's.
    BuildData* record() const;
    std::string localName() const;

private:
    /// The footprint's side in blocks of 2 x 2 cells, by which its pictures are named.
    int blockCount() const { return m_buildInfo.width / 2; }
    void drawSubstrate();
    void drawArrow();
    void makeSelectActions();

    void showStateEff();
    void showQueued();
    void raiseScaffold();
    void finishBuild();
    void finishUpgrade();
    void backToNormal();
    void onBuildSucces();

    void addUpgradeState(bool build, int64_t left);
    void removeUpgradeState();
    void showUpgradeState(bool show);
    void updateUpgradeStateTime();
};
