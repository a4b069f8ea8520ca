#include "Common/GameCfg.h"
#include "Dialogs/Framework/DialogTools.h"
#include "UI/GameUILayer.h"
#include "engine/action/Actions.h"

using namespace engine;

namespace {

constexpr int BROADCAST_COOLING_DOWN = -2;
constexpr int BROADCAST_NO_DIAMONDS = -3;

/// Whether the build menu has a new one of this type worth pointing out.
bool isWorthBuilding(const _BuildInfo* row) {
    if (!row || row->id == BuildingType::Base || row->id == BuildingType::Storehouse || row->isOrnament()) return false;
    const GameData& data = *GameData::getInstance();
    return data.canBuild_checklevel(row->id) && data.canBuild_checkcount(row->id);
}

}  // namespace

void GameUILayer::onBuildingsButton(Widget* /*sender*/) {
    // Waits for BuildDlg: if (sender == m_btnBuild) showNew<BuildDlg>(this);
    // Waits for DialogBook: if (sender == m_btnBook) showNew<DialogBook>(this);
}

void GameUILayer::showInfoDialog(unsigned /*uid*/, int type, bool /*upgradeMode*/) {
    switch (type) {
        // Waits for InfoDlg_*: show(this, uid, upgradeMode) on a new Base, Radar, itemMake or research, and on the
        // shared House, Broadcast, Dog, Store, Wood, Stone or Steel.
        default: showBuildingInfoDlg();
    }
}

void GameUILayer::showProduceDialog(int /*type*/) {
    // Waits for DialogItemMake: if (type == BuildingType::Workshop) DialogItemMake::showShared(this);
    // Waits for DialogResearch: if (type == BuildingType::Research) DialogResearch::showShared(this);
}

void GameUILayer::showLevelUpDialog(int /*level*/) {
    // Waits for DialogBaseUpgraded: showNew<DialogBaseUpgraded>(this, level);
}

bool GameUILayer::doCheckCanBuilding() {
    if (!std::exchange(m_checkCanBuild, false)) return false;
    const bool canBuild = std::ranges::any_of(GameCfg::getInstance()->m_firstLevelBuildings, isWorthBuilding);
    if (Node* badge = find(m_btnBuild, "img_canbuildnew")) {
        badge->setVisible(canBuild);
        badge->stopAllActions();
        if (canBuild && m_canBuildTimeline) m_canBuildTimeline->loop(badge, "anim_canbuild");
    }
    return canBuild;
}

bool GameUILayer::showCanBuildingHelp() {
    m_checkCanBuild = true;
    if (!doCheckCanBuilding()) return false;
    m_btnBuild->setScale(1);
    m_btnBuild->run(act::repeat(act::sequence({act::scaleTo(0.1f, 1.4f), act::scaleTo(0.1f, 1)}), 5));
    return true;
}

void GameUILayer::showSeedDlg(unsigned /*plotUid*/, int /*mode*/) {
    // Waits for SeedDlg: SeedDlg::showShared(this, plotUid, mode);
}

void GameUILayer::handleEventBuildingUpgradeResult(int result) {
    if (result != RESULT_OK) toastResult("S_BUILDINGUPGRADE_FAIL_", std::min(result, 0));
}

void GameUILayer::handleEventBrodcastSendResult(int result) {
    switch (result) {
        case RESULT_OK: return;
        case BROADCAST_COOLING_DOWN: return toastText("S_SENDBROADCAST_RESULT_1");
        case BROADCAST_NO_DIAMONDS: return toastText("S_SENDBROADCAST_RESULT_2");
        default: return toastText("S_SENDBROADCAST_RESULT_0");
    }
}
