#pragma once

#include <set>

#include "Common/BuildingRows.h"
#include "Dialogs/Framework/Dialog.h"

class BuildData;

/// The base of the buildings' dialogs. It shows a building as it is or, in upgrade mode, its next level, and it owns
/// every way to upgrade. A kind loads its layout (which includes parts/building_info.xml) and writes its own figures.
class InfoDialog : public Dialog {
public:
    bool initWithCSBFile(const std::string& csbPath) override;
    /// Shows nothing for a uid that names no building of the own town.
    virtual void show(engine::Node* parent, uint32_t buildingUid, bool upgradeMode);
    virtual void onButtonClick(engine::Ref* sender);
    void onShow() override;

protected:
    /// When a kind tells of the next level: whenever there is one, or only once it can be had.
    enum class Preview { Always, WhenUpgradable };

    virtual const BuildData* building() const;
    /// Writes the kind's figures of `shown`, which is `current` itself or, in upgrade mode, the level after it.
    virtual void showFigures(const _BuildInfo& shown, const _BuildInfo& current) = 0;
    virtual void refreshData();
    /// Shows a figure and its line until the next refresh.
    void setFigure(const std::string& name, const std::string& text);
    void setFigure(const std::string& name, int number) { setFigure(name, std::to_string(number)); }

    engine::Node* m_nodeUpgrade = nullptr;
    engine::Node* m_nodeCantUpgrade = nullptr;
    bool m_upgradeMode = false;
    uint32_t m_buildingUid = 0;
    Preview m_preview = Preview::Always;
    bool m_informsInFoot = false;  // information mode, too, needs the strip that holds the upgrade panel

private:
    using Dialog::show;

    // InfoDialog.cpp
    void clearFigures();
    void showLevel(const _BuildInfo& row, const std::string& title);
    void showNextLevel(const _BuildInfo& next, const _BuildInfo& current);
    void showCosts(const _BuildInfo& next);
    void showObstacle(const std::string& reason, bool isTopLevel);
    void fitHeight();
    const _BuildInfo* nextRow() const;

    // InfoDialogUpgrade.cpp
    using Answer = void (InfoDialog::*)(int result);
    void handleButtonClick(engine::Ref* sender) { onButtonClick(sender); }
    /// Opens the spend dialog over this one.
    void offer(int diamonds, const std::string& message, Answer onResult, Answer onAd = nullptr);
    void startUpgrade(bool immediately);
    void onBtnUpgrade();
    void onBtnUpgradeNow();
    void handleUseGameGoldUpgradeBuilding(int result);
    void handleUseGameGoldUpgradeBuildingNow(int result);
    void onUpgradeCurBuildingNow(int result);
    void onUpgradeCurBuildingNowByAD(int result);
    void finishRunningJobAndUpgrade(bool byAd);

    bool m_retryUpgradeNow = false;     // the offer to finish the running job came from "btn_now"
    std::set<engine::Text*> m_figures;  // written since the last refresh
    float m_fullHeight = 0;
};
