/*
 * Opens the dialogs that belong to buildings, keeps the badge on the build button and turns failed
 * results into toasts. The badge hangs on `m_checkCanBuild`: whoever sets it asks for a new check,
 * and the next call of `doCheckCanBuilding`, often from the HUD's tick each second, clears it and
 * does the work.
 */
#include "Data/Builders.h"
#include "Dialogs/Buildings/BuildDlg.h"
#include "Dialogs/Buildings/DialogBaseUpgraded.h"
#include "Dialogs/Buildings/DialogBook.h"
#include "Dialogs/Buildings/DialogItemMake.h"
#include "Dialogs/Buildings/DialogResearch.h"
#include "Dialogs/Buildings/InfoDialogKinds.h"
#include "Dialogs/Buildings/InfoDlg_Base.h"
#include "Dialogs/Buildings/InfoDlg_Broadcast.h"
#include "Dialogs/Framework/DialogTools.h"
#include "Town/SeedDlg.h"
#include "UI/GameUILayer.h"
#include "engine/action/Actions.h"

using namespace engine;

namespace {

constexpr int BROADCAST_COOLING_DOWN = -2;
constexpr int BROADCAST_NO_DIAMONDS = -3;

/// Whether the build menu has a new one of this type worth pointing out.
bool isWorthBuilding(const _BuildInfo* row) {
    // The null test comes first, as the others read the row. An ornament alone does not light the
    // badge.
    return row && isInBuildMenu(row->id) && !row->isOrnament() && isBuildable(row->id);
}

// Some types reuse a shared dialog and others get a new one at each call. Null means that the type
// has none, and `showInfoDialog` then falls back to `showBuildingInfoDlg`.
InfoDialog* infoDialogOf(int type) {
    switch (type) {
        case BuildingType::Base: return make<InfoDlg_Base>();
        case BuildingType::House: return InfoDlg_House::shared();
        case BuildingType::Broadcast: return InfoDlg_Broadcast::shared();
        case BuildingType::Radar: return make<InfoDlg_Radar>();
        case BuildingType::Workshop: return make<InfoDlg_itemMake>();
        case BuildingType::Research: return make<InfoDlg_research>();
        case BuildingType::DogHouse: return InfoDlg_Dog::shared();
        case BuildingType::Storehouse: return InfoDlg_Store::shared();
        case BuildingType::WoodProducer: return InfoDlg_Wood::shared();
        case BuildingType::StoneProducer: return InfoDlg_Stone::shared();
        case BuildingType::SteelProducer: return InfoDlg_Steel::shared();
        default: return nullptr;
    }
}

}  // namespace

void GameUILayer::onBuildingsButton(Widget* sender) {
    if (sender == m_btnBuild) showNew<BuildDlg>(this);
    if (sender == m_btnBook) showNew<DialogBook>(this);
}

void GameUILayer::showInfoDialog(unsigned uid, int type, bool upgradeMode) {
    if (InfoDialog* dialog = infoDialogOf(type))
        dialog->show(this, uid, upgradeMode);
    else
        showBuildingInfoDlg();
}

// Types other than these two open nothing.
void GameUILayer::showProduceDialog(int type) {
    if (type == BuildingType::Workshop) DialogItemMake::showShared(this);
    if (type == BuildingType::Research) DialogResearch::showShared(this);
}

void GameUILayer::showLevelUpDialog(int level, int since) { showNew<DialogBaseUpgraded>(this, level, since); }

bool GameUILayer::doCheckCanBuilding() {
    // Reading the flag also clears it, so one request gives one check. A second call straight
    // after returns false even while the badge is showing: false does not mean that nothing can be
    // built.
    if (!std::exchange(m_checkCanBuild, false)) return false;
    const bool canBuild = std::ranges::any_of(GameCfg::getInstance()->m_firstLevelBuildings, isWorthBuilding);
    if (Node* badge = find(m_btnBuild, "img_canbuildnew")) {
        badge->setVisible(canBuild);
        // Stops the animation of an earlier check, so that two do not run on the badge at once and
        // a hidden badge does not go on moving.
        badge->stopAllActions();
        if (canBuild && m_canBuildTimeline) m_canBuildTimeline->loop(badge, "anim_canbuild");
    }
    return canBuild;
}

bool GameUILayer::showCanBuildingHelp() {
    // Forces a fresh check; otherwise a tick that had already used up the flag would make the
    // answer false.
    m_checkCanBuild = true;
    if (!doCheckCanBuilding()) return false;
    // An earlier bounce may have left the button enlarged. Each round takes 0.1 + 0.1 seconds, so
    // the five last one second.
    m_btnBuild->setScale(1);
    m_btnBuild->run(act::repeat(act::sequence({act::scaleTo(0.1f, 1.4f), act::scaleTo(0.1f, 1)}), 5));
    return true;
}

void GameUILayer::showSeedDlg(unsigned plotUid, int mode) { SeedDlg::showShared(this, plotUid, mode); }

void GameUILayer::handleEventBuildingUpgradeResult(int result) {
    // Positive failure codes are all reported as 0, while negative ones keep their number: 3
    // becomes 0 and -2 stays -2.
    if (result != RESULT_OK) toastResult("S_BUILDINGUPGRADE_FAIL_", std::min(result, 0));
}

void GameUILayer::handleEventBrodcastSendResult(int result) {
    switch (result) {
        case RESULT_OK: return;
        case BROADCAST_COOLING_DOWN: return toastText("S_SENDBROADCAST_RESULT_1");
        case BROADCAST_NO_DIAMONDS: return toastText("S_SENDBROADCAST_RESULT_2");
        // Any code not named above gets the general failure text, so a new one still tells the
        // player something.
        default: return toastText("S_SENDBROADCAST_RESULT_0");
    }
}
