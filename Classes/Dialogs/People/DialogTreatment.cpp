/*
 * Lists the wounded survivors that isArmedClass() accepts and asks the server to heal everybody at
 * once, for diamonds or after an ad. The list and the price are filled before the dialog goes onto
 * its parent, and nothing refreshes them while it stands open. Both buttons end in the same
 * request with a different Mode; the answer comes back as an event whose p1 picks the toast, and
 * of the answers only RESULT_OK closes the dialog.
 */
#include "Dialogs/People/DialogTreatment.h"

#include "Common/GameCfg.h"
#include "Data/GameData.h"
#include "Data/Numbers.h"
#include "Dialogs/Framework/DialogTools.h"
#include "Dialogs/People/RoleViews.h"
#include "Net/GameNetMessage.h"

using namespace engine;

namespace {

enum Mode : int { FOR_DIAMONDS = 0, AFTER_AD = 1 };
// Compared with the event's p1. The toast texts are numbered otherwise: -2 shows the text ending
// in FAIL_0, and -1 the one ending in FAIL_1.
enum Refusal : int { NO_DIAMONDS = -1, NOBODY_WOUNDED = -2 };

}  // namespace

bool DialogTreatment::init() {
    if (!initWithCSBFile("ui/dlg_treatment.csb")) return false;
    m_grid = GridView::createPortraitGrid(ui().get("survivorsdlg_listview"));
    for (const char* name : {"btn_treatmentall_now", "btn_showad"}) {
        ui().onTap(name, [this](Widget* sender) { onBtnClick(sender); });
    }
    return m_grid != nullptr;
}

void DialogTreatment::show(Node* parent) {
    refreshData();
    refreshTime();
    Dialog::show(parent);
}

void DialogTreatment::onShow() {
    Dialog::onShow();
    addEventListener(EVT_TREAT_ALL_RESULT);  // for good, so that a late answer still gets its toast
}

void DialogTreatment::refreshData() {
    m_grid->removeAllItems();
    for (const auto& [id, role] : GameData::getInstance()->m_roles) {
        if (role->isWounded() && isArmedClass(role->m_kind)) {
            addPortrait(*m_grid, static_cast<int>(id), role->m_def, role->m_name);
        }
    }
    m_grid->scrollToStart();
    ui().setVisible("p_empty", m_grid->itemCount() == 0);
}

void DialogTreatment::refreshTime() {
    const int seconds = GameData::getInstance()->getRoleTreatmentTimeSum();
    ui().setNumber("text_btntreatment_need_gamegold", diamondPrice(seconds, GameCfg::gamegold2timeval));
}

void DialogTreatment::onBtnClick(Widget* sender) {
    if (sender->name() == "btn_showad") return m_ad.play([this](int result) { onAdComplate(result); });
    GameNetMessage::getInstance()->reqTreatmentAllRoles(FOR_DIAMONDS);
}

void DialogTreatment::onAdComplate(int result) {
    // Any other result sends nothing and leaves the dialog open, so the player can still choose
    // either button.
    if (result == AD_REWARDED) GameNetMessage::getInstance()->reqTreatmentAllRoles(AFTER_AD);
}

void DialogTreatment::handleEvent(void*, const hx::_Event& event) {
    switch (event.p1) {
        case RESULT_OK: close(); return toastText("S_ROLE_TREATMENTALL_OK");
        case NOBODY_WOUNDED: return toastText("S_ROLE_TREATMENTALL_FAIL_0");
        case NO_DIAMONDS: return toastText("S_ROLE_TREATMENTALL_FAIL_1");
    }
}
