#pragma once

#include "Town/BuildingBase.h"

/// Chooses the class of a building's map object. Both give null for a building that the tables lack.
class BuildingManager {
public:
    static BuildingBase* createBuildingWithData(GameLayer* layer, BuildData* record);
    static BuildingBase* createBuildingWithInfo(GameLayer* layer, unsigned uid, const _BuildInfo* row);
};

class OrnamentBase : public BuildingBase {
public:
    OrnamentBase() { m_subType = SUBTYPE_ORNAMENT; }
    std::string getShowTitle() const override { return localName(); }
};

/// A rock is a building like any other.
class StoneBase : public BuildingBase {};

/// A crop plot: its picture is the growth stage, and its title counts down to the harvest.
class PlantBase : public BuildingBase {
public:
    static constexpr int NO_SEED = -1;

    PlantBase();
    bool initWithData(GameLayer* layer, BuildData* record) override;
    std::string getShowTitle() const override;
    void resetResource() override;

    bool canPlant() const { return m_state == BUILD_STATE_NORMAL && m_seed < 0; }
    void setPlantLevel(int seed, int stage, int artId);
    void setPlantLevelAnim();

    int m_stage = 0;
    int m_seed = NO_SEED;
};
