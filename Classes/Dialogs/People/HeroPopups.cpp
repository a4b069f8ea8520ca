/*
 * Runs the popups that report on a hero's unlock, milestone level or failed roll: initPopup()
 * wires btn_ok, and onShow() starts the animation and a short lock against double taps.
 */
#include "Dialogs/People/HeroPopups.h"

#include "Common/GameCfg.h"
#include "Common/LStrings.h"
#include "Dialogs/People/RoleViews.h"

using namespace engine;

/// A quick server opens the popup between the two halves of a double tap, and the second must not answer it.
constexpr float DOUBLE_TAP_SECONDS = 0.5f;

bool HeroPopup::initPopup(const std::string& csbPath) {
    if (!initWithCSBFile(csbPath)) return false;
    ui().onSilentTap("btn_ok", [this](Widget* sender) { onBtnClick(sender); });
    return true;
}

void HeroPopup::onShow() {
    // This flag is also what mayBeDoubleTap() reads, so changing it elsewhere would move the end
    // of the lock too.
    m_closeOnTouchBG = false;
    scheduleOnce("HeroPopup::doubleTap", DOUBLE_TAP_SECONDS, [this](float) { m_closeOnTouchBG = true; });
    if (m_timeline) m_timeline->loop(m_rootNode, "anim");
}

void DialogHeroGet::show(Node* parent, int heroId, int level) {
    Dialog::show(parent);
    if (const RoleInfo* row = GameCfg::getInstance()->getRoleInfo(heroId, level)) {
        ui().setPicture("img_body", roleShowFrame(row->id)).setText("txt_desc", LStrings::get(row->name));
    }
}

bool DialogHeroFail::init() {
    if (!initPopup("ui/dlg_hero_fail.csb")) return false;
    ui().onSilentTap("btn_ad", [this](Widget* sender) { onBtnClick(sender); });
    return true;
}

void DialogHeroFail::onBtnClick(Widget* sender) {
    // A tap during the lock is dropped, not postponed. Afterwards btn_ad gives RETRY and btn_ok
    // gives 0.
    if (!mayBeDoubleTap()) closeWith(sender->name() == "btn_ad" ? RETRY : 0);
}
