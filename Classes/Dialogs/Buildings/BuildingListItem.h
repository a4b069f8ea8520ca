#pragma once

#include "Common/BuildingRows.h"
#include "engine/ui/Layout.h"

/// What the build menu's two kinds of card share. A card's tag is its building type.
class BuildingCard : public engine::Panel {
public:
    /// `rowLayout` is copied; `row` is the type's first level.
    bool init(const engine::Widget* rowLayout, const _BuildInfo* row);

    const _BuildInfo* getInfo() const { return &m_info; }
    void setInfo(const _BuildInfo* row) { m_info = *row; }
    bool getCanBuild() const { return m_canBuild; }
    void setCanBuild(bool canBuild) { m_canBuild = canBuild; }
    /// Redraws the card from its fields.
    virtual void updateInfo() = 0;

protected:
    void onPressChanged() override;
    /// The name, the picture, the materials and the reason why it cannot be built.
    void showBuilding(const std::string& background);

    engine::Panel* m_content = nullptr;
    _BuildInfo m_info;
    bool m_canBuild = false;
};

/// The card of a building that needs no unlocking.
class BuildingListItem : public BuildingCard {
public:
    static BuildingListItem* create(const engine::Widget* rowLayout, const _BuildInfo* row) {
        return engine::make<BuildingListItem>(rowLayout, row);
    }
    void updateInfo() override;
};

/// The card of an ornament, which may first have to be unlocked with diamonds.
class BuildingListItem_needunlock : public BuildingCard {
public:
    static BuildingListItem_needunlock* create(const engine::Widget* rowLayout, const _BuildInfo* row) {
        return engine::make<BuildingListItem_needunlock>(rowLayout, row);
    }
    void setUnlocked(bool unlocked) { m_unlocked = unlocked; }
    void updateInfo() override;
    /// Offers to unlock it.
    void doUnlock();

private:
    void onBtnClick(engine::Widget* sender);
    static void onUseGameGoldUnlockBuilding(int type, int result);

    bool m_unlocked = false;
};
