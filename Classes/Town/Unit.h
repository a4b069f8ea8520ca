#pragma once

#include <cstdint>

#include "Town/AnimBase.h"
#include "Town/Companion.h"
#include "Town/MapData.h"

class GameLayer;

/// Z-orders on the town layer's build node. Crop plots lie below OBJECTS.
namespace MapOrder {
enum : int {
    OBJECTS = 1000,  // plus the cell's x, less its y
    FLY_UP = 99999,
    HINT = 10000009,
    OVERLAY = 10000010,  // titles, arrows, time bars and resource bubbles
    BOX = 10000011,
};
}

enum UnitType : int { UNIT_BUILDING = 0, UNIT_WALKER = 1 };
/// Unit::m_subType of a building. That of a walking unit is its RoleClass.
enum BuildingSubType : int { SUBTYPE_PLAIN = 0, SUBTYPE_PLOT = 1, SUBTYPE_ORNAMENT = 2 };

/// Whatever stands on the town map. The node itself is only a position: the town layer's tables hold it, and its
/// pictures are companions on the render layer.
class Unit : public engine::Node {
public:
    bool init(GameLayer* layer, int animId);

    /// Moves the shown cell, and with `logical` the real one too.
    virtual void setMapIndex(engine::Vec2 cell, bool logical);
    virtual void updateOrder(bool logical);
    /// Every frame. An override calls this first.
    virtual void updateState(float dt);
    virtual void runAct(AnimAct act);
    virtual bool hitTest(const engine::Vec2& /*worldPoint*/) { return false; }
    virtual int getdir() const { return m_dir; }
    /// The sprite turns with the next runAct.
    virtual void setdir(int dir) { m_dir = dir; }
    /// Brings the companions to the object's position.
    virtual void doSetPos() {}

    int getType() const { return m_type; }
    int getSubType() const { return m_subType; }
    bool isCropPlot() const { return m_type == UNIT_BUILDING && m_subType == SUBTYPE_PLOT; }
    engine::Vec2 getMapIndex() const { return m_mapIndex; }
    engine::Vec2 getShowMapIndex() const { return m_showMapIndex; }
    engine::Node* getRenderLayer() const;
    MapData* getMapData() const;

    GameLayer* m_gameLayer = nullptr;
    int m_type = UNIT_BUILDING;
    int m_subType = SUBTYPE_PLAIN;
    uint32_t m_id = 0;  // a building uid or a role id
    int m_ownerId = 0;  // units of different owners are foes
    engine::Vec2 m_mapIndex = INVALID_CELL;
    engine::Vec2 m_showMapIndex = INVALID_CELL;  // differs while a building is dragged
    bool m_noMoveReport = false;                 // set for the units of a battle
    Companion<AnimBase> m_anim;                  // null without art
    bool m_selected = false;
    int m_animId = 0;
    int m_dir = 0;
    bool m_posDirty = false;    // the next updateState runs doSetPos
    bool m_needRemove = false;  // the next role update takes it off the map
};
