/*
 * Builds the small popups that show one reward and close by a button or after a set time. Both
 * ways lead through close() to onClose, which drops a timer still running. The wheel's popup then
 * tells its owner that it has gone, so the next prize can follow; the box popup loops its
 * animation instead and reports nothing of its own.
 */
#include "Dialogs/Rewards/RewardPopups.h"

#include "Common/GameCfg.h"
#include "Dialogs/Framework/DialogTools.h"
#include "engine/action/Actions.h"

using namespace engine;

namespace {

// No other action on a popup may carry this tag, or onClose would stop that one too.
constexpr int AUTO_CLOSE_TAG = 909090909;

}  // namespace

bool RewardPopup::initPopup(const std::string& csbPath) {
    if (!initWithCSBFile(csbPath)) return false;
    m_btnOk = ui().onSilentTap("btn_ok", [this] { close(); }).get("btn_ok");
    return true;
}

void RewardPopup::showReward(int kindOrItem, int count) {
    if (!rewardName(kindOrItem).empty()) ui().setIcon("img_icon", kindOrItem);
    ui().setText("txt_item", rewardText(kindOrItem, count));
}

void RewardPopup::closeAfter(int seconds) {
    if (seconds < 1) return;
    run(act::sequence({act::delay(static_cast<float>(seconds)), act::call([this] { close(); })})
            ->tagged(AUTO_CLOSE_TAG));
}

void RewardPopup::loopAnimation() {
    if (m_timeline) m_timeline->loop(m_rootNode, "anim");
}

bool RewardPopup::onClose() {
    // With OK pressed after 1 second of 3, the timer would otherwise still be there to call
    // close() again.
    stopActionByTag(AUTO_CLOSE_TAG);
    return true;
}

void DialogLuckDrawOK::show(Node* parent, int prizeId, DoneCallback doneCallback, int autoCloseSeconds) {
    // An unknown prize still opens the popup, with the layout's own content, so the callback is
    // not lost.
    if (const _LuckDrawInfo* prize = GameCfg::getInstance()->getLuckDrawInfo(prizeId)) {
        showReward(prize->kind, prize->count);
    }
    Dialog::show(parent);
    loopAnimation();
    m_doneCallback = std::move(doneCallback);
    closeAfter(autoCloseSeconds);
}

bool DialogLuckDrawOK::onClose() {
    // The old timer goes before the callback runs: if that shows the popup again, stopping by tag
    // afterwards would end the new timer.
    RewardPopup::onClose();
    if (const DoneCallback done = m_doneCallback) done(0);  // a copy, since it may show the popup again
    return true;
}

// The closing time is stored here because show() has no parameter for it. A kind other than
// FESTIVE_LAYOUT gets the plain layout.
bool DialogItemShow::init(int layoutKind, int itemType, int count, int autoCloseSeconds) {
    m_layoutKind = layoutKind;
    m_itemType = itemType;
    m_count = count;
    m_autoCloseSeconds = autoCloseSeconds;
    if (!initPopup(m_layoutKind == FESTIVE_LAYOUT ? "ui/dlg_adbox2.csb" : "ui/dlg_adbox1.csb")) return false;
    showReward(m_itemType, m_count);
    return true;
}

void DialogItemShow::show(Node* parent, Callback callback, void* userData) {
    Dialog::show(parent, std::move(callback), userData);
    closeAfter(m_autoCloseSeconds);
}

void DialogItemShow::onShow() {
    Dialog::onShow();
    if (m_timeline) m_timeline->onEvent(std::bind_front(&DialogItemShow::onAnimFrameEvent, this));
    loopAnimation();
}

void DialogItemShow::onAnimFrameEvent(const std::string& name) {
    if (name == "startanimend") loopAnimation();
}
