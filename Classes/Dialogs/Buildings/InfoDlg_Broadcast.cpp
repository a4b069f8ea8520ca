/*
 * Runs the radio station's countdown and its two calls. In information mode showFigures takes the
 * last broadcast's time and the cooldown, from which secondsLeft works out the wait. A timer then
 * calls refreshTime each second to rewrite the label, time, price and buttons. Both calls end in
 * the same request, sent free once the wait is over or paid with diamonds, and a successful result
 * starts the wait anew.
 */
#include "Dialogs/Buildings/InfoDlg_Broadcast.h"

#include "Common/LStrings.h"
#include "Common/MusicManager.h"
#include "Common/TalkIds.h"
#include "Data/GameData.h"
#include "Dialogs/Buildings/BuildingPrices.h"
#include "Dialogs/Framework/DialogUseGold.h"
#include "Net/GameNetMessage.h"
#include "engine/action/Actions.h"

using namespace engine;

namespace {

enum Payment : int { FREE = 0, DIAMONDS = 1 };

// Checks neither the cooldown nor the diamonds: the callers do so first.
void broadcast(Payment payment) {
    GameNetMessage::getInstance()->reqBuildingPlant(0, payment, PLANT_MODE_BROADCAST);
    MusicManager::getInstance()->playEff("fasheta");
}

// Stopping the earlier actions keeps quick taps from piling up pulses. Each of the two beats takes
// 0.2 seconds and ends at scale 1.
void pulse(Node* node) {
    if (!node) return;
    node->stopAllActions();
    node->run(act::repeat(act::sequence({act::scaleTo(0.1f, 1.5f), act::scaleTo(0.1f, 1.f)}), 2));
}

}  // namespace

bool InfoDlg_Broadcast::init() {
    m_informsInFoot = true;
    if (!initWithCSBFile("ui/dlg_info_broadcast.csb")) return false;
    for (const char* button : {"btn_sendbroadcast", "btn_sendbroadcastnow"})
        ui().onTap(button, [this](Widget* sender) { onBtnTouch(sender); });
    // Registered once rather than on entering, because a call closes the dialog and its result may
    // come afterwards.
    addEventListener(EVT_BROADCAST_RESULT);
    // Kept before refreshTime first moves the button, as the layout's place could not be read back
    // later.
    if (Node* free = ui().get("btn_sendbroadcast")) m_freeCallX = free->position().x;
    return true;
}

void InfoDlg_Broadcast::onShow() {
    InfoDialog::onShow();
    if (Node* time = ui().get("text_time")) time->setScale(1);  // closing may have cut a pulse short
    schedule("refreshTime", 1, [this](float) { refreshTime(); });
}

bool InfoDlg_Broadcast::onClose() {
    unscheduleAll();
    return InfoDialog::onClose();
}

void InfoDlg_Broadcast::handleEvent(void*, const hx::_Event& event) {
    if (event.id == EVT_BROADCAST_RESULT && event.p1 == RESULT_OK) m_lastSendTime = GameData::getTimeSecondNow();
}

void InfoDlg_Broadcast::refreshData() {
    ui().setVisible("node_info", !m_upgradeMode)
        .setText("text_time_label", LStrings::get(m_upgradeMode ? "S_FACT_COOLDOWN" : "S_FACT_NEXT_CALL"));
    InfoDialog::refreshData();
}

void InfoDlg_Broadcast::showFigures(const _BuildInfo& shown, const _BuildInfo&) {
    setFigure("text_count", shown.broadcastCount());
    setFigure("text_star", shown.level);
    if (m_upgradeMode) return setFigure("text_time", shown.produce);
    m_lastSendTime = building()->m_seed;  // where a station keeps the time of its last broadcast
    m_cooldown = shown.broadcastCooldown();
    refreshTime();
}

// With a cooldown of 3600 and a last call at 10000, 1600 seconds are left at 12000. At 13600 the
// result is 0, which still counts as waiting, and at 13601 it is -1 and the call is free.
int64_t InfoDlg_Broadcast::secondsLeft() const { return m_cooldown + m_lastSendTime - GameData::getTimeSecondNow(); }

// Once the free call is due, there is no time to wait and nothing to pay for: the paid call goes until the next wait.
void InfoDlg_Broadcast::refreshTime() {
    if (m_upgradeMode) return;
    const bool free = secondsLeft() < 0;
    ui().setText("text_time_label", LStrings::get(free ? "S_FACT_FREE_CALL" : "S_FACT_NEXT_CALL"))
        .setVisible("btn_sendbroadcastnow", !free);
    // Alone, the free call stands in the middle.
    if (Node* button = ui().get("btn_sendbroadcast"); button && button->parent()) {
        // The second term allows for the anchor: in a parent 400 wide, a button 100 wide with its
        // anchor at 0 is put at 150 and so spans 150 to 250.
        const float middle = button->parent()->size().width / 2 + (button->anchor().x - 0.5f) * button->size().width;
        button->setPosition({free ? middle : m_freeCallX, button->position().y});
    }
    // At 0 seconds left the call is not free yet, so the time shown is held at 1 or more.
    setFigure("text_time", free ? LStrings::get("S_BROADCAST_READY")
                                : Common::getTimeString(std::max(1, clampToInt(secondsLeft()))));
    ui().setNumber("text_sendbroadcast_now_price", BuildingPrices::ofTime(secondsLeft()));
}

void InfoDlg_Broadcast::onBtnTouch(Widget* sender) {
    if (sender->name() == "btn_sendbroadcast")
        sendFree();
    else
        sendNow();
}

void InfoDlg_Broadcast::sendFree() {
    // The same limit as in refreshTime. Too early a tap only draws the eye to the time and leaves
    // the dialog open.
    if (secondsLeft() >= 0) return pulse(ui().get("text_time"));
    broadcast(FREE);
    hx::raise(this, EVT_HELP_TALK, TALK_BROADCAST_SENT);
    close();
}

void InfoDlg_Broadcast::sendNow() {
    // Worked out anew at the tap, since the price on the button may be up to a second old.
    const int price = BuildingPrices::ofTime(secondsLeft());
    if (GameData::getInstance()->getGameGold() > price) {
        broadcast(DIAMONDS);
    } else {
        // The callback is static and needs nothing from this dialog, which closes right after.
        DialogUseGold::showShared(parent(), price, true, LStrings::get("S_SENDBROADCAST_USEGAMEGOLD"),
                                  LStrings::get("S_SENDBROADCAST_USEGAMEGOLDTITLE"), onUseGameGoldSendCallBack);
    }
    close();
}

void InfoDlg_Broadcast::onUseGameGoldSendCallBack(int result) {
    if (result == DialogUseGold::ACCEPTED) broadcast(DIAMONDS);
}
