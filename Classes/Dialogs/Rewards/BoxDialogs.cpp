/*
 * Lets the player open two kinds of box in return for a watched ad. Each dialog asks the server
 * about its box when it is shown, and keeps its buttons hidden until the answer arrives as an
 * event. The timed box then counts down once a second from the server's start and wait, and
 * gathers item changes until a successful result lets it name them in one text. The found box
 * closes as soon as it has sent its claim.
 */
#include "Dialogs/Rewards/BoxDialogs.h"

#include "Data/GameData.h"
#include "Data/Numbers.h"
#include "Dialogs/Framework/DialogTools.h"
#include "Dialogs/Rewards/RewardPopups.h"
#include "Net/GameNetMessage.h"

using namespace engine;

namespace {

constexpr const char* TIMER_KEY = "DialogMasterBox::onUpdate";
// As a popup's closing time: below 1 starts no timer, so the popup waits for its button.
constexpr int STAYS_OPEN = 0;
constexpr int BOX_FOUND = 1;

}  // namespace

// The timed box

bool DialogMasterBox::init() {
    if (!initWithCSBFile("dlg_masterbox.csb")) return false;
    m_btnOpen = ui().get("btn_open");
    m_btnFast = ui().get("btn_fast");
    m_txtTime = ui().get<Text>("txt_time");
    if (!m_btnOpen || !m_btnFast || !m_txtTime) return false;
    ui().onTap("btn_open", [this] { m_ad.play(std::bind_front(&DialogMasterBox::onADRewardCallback, this)); })
        .onTap("btn_fast", [] { GameNetMessage::getInstance()->reqMasterBoxFast(); });
    m_btnOpen->setVisible(false);
    m_btnFast->setVisible(false);
    m_txtTime->setText("");
    return true;
}

void DialogMasterBox::onShow() {
    addEventListeners({EVT_MASTER_BOX_LOADED, EVT_MASTER_BOX_OPEN_RESULT, EVT_MASTER_BOX_FAST_RESULT, EVT_ITEM_DELTA});
    GameNetMessage::getInstance()->reqMasterBox();
    schedule(TIMER_KEY, 1, std::bind_front(&DialogMasterBox::onUpdate1s, this));
    Dialog::onShow();
}

bool DialogMasterBox::onClose() {
    unschedule(TIMER_KEY);
    return ListeningDialog::onClose();
}

void DialogMasterBox::handleEvent(void* sender, const hx::_Event& event) {
    // Items have to arrive before the opening's result, since showFound empties m_found. After a
    // failed result they stay there until the next success.
    if (event.id == EVT_ITEM_DELTA) handleEventItemChange(sender, event);
    if ((event.id == EVT_MASTER_BOX_OPEN_RESULT || event.id == EVT_MASTER_BOX_FAST_RESULT) && event.p1 == RESULT_OK)
        showFound();
    if (event.id != EVT_MASTER_BOX_LOADED) return;
    m_startTime = static_cast<int>(event.p1);
    m_waitSeconds = event.p2;
    m_stateKnown = true;
    loaddata();
}

int DialogMasterBox::secondsLeft() const {
    // Summed in 64 bits, since start plus wait could pass the int range. Start 1000, wait 600 and
    // now 1200 give 400; past the end the result is negative.
    return clampToInt(int64_t{m_startTime} + m_waitSeconds - GameData::getTimeSecondNow());
}

void DialogMasterBox::loaddata() {
    // Zero still counts as waiting: a tick at 0 comes here and keeps the fast button, and one at
    // -1 brings the open button.
    const bool ready = secondsLeft() < 0;
    m_txtTime->setText("");
    m_btnOpen->setVisible(ready);
    m_btnFast->setVisible(!ready);
}

void DialogMasterBox::onUpdate1s(float) {
    // Until the answer comes both numbers are 0, which would read as a wait long over and show the
    // open button.
    if (!m_stateKnown) return;
    if (secondsLeft() > 0) {
        m_txtTime->setText(Common::getTimeString(secondsLeft()));
    } else if (!m_btnOpen->isVisible()) {
        loaddata();
    }
}

void DialogMasterBox::onADRewardCallback(int result) {
    if (result == AD_REWARDED) GameNetMessage::getInstance()->reqMasterBoxOpen();
}

void DialogMasterBox::showFound() {
    if (const std::string found = rewardsText(std::exchange(m_found, {})); !found.empty())
        ui().setText("txt_info", LStrings::format("S_MASTERBOX_FOUND", found));
}

void DialogMasterBox::handleEventItemChange(void*, const hx::_Event& event) {
    // Losses stay out of the list, and gains of one item add up: 2 and then 3 make 5.
    if (event.p2 > 0) m_found[static_cast<int>(event.p1)] += clampToInt(event.p2);
    auto* popup = make<DialogItemShow>(DialogItemShow::PLAIN_LAYOUT, static_cast<int>(event.p1), event.p2, STAYS_OPEN);
    if (popup) popup->delayShow(this);
}

// The found box

bool DialogFindBox::init() {
    if (!initWithCSBFile("dlg_findbox.csb")) return false;
    m_btnOpen = ui().get("btn_open");
    if (!m_btnOpen) return false;
    ui().onTap("btn_open", [this] { m_ad.play(std::bind_front(&DialogFindBox::onADRewardCallback, this)); });
    m_btnOpen->setVisible(false);
    return true;
}

void DialogFindBox::onShow() {
    addEventListener(EVT_FIND_BOX_LOADED);
    GameNetMessage::getInstance()->reqFindBoxDlg();
    Dialog::onShow();
}

void DialogFindBox::handleEvent(void*, const hx::_Event& event) {
    if (event.id != EVT_FIND_BOX_LOADED) return;
    const bool found = event.p1 == BOX_FOUND;
    m_btnOpen->setVisible(found);
    ui().optional().setVisible("p_found", found).setVisible("p_none", !found);
}

void DialogFindBox::onADRewardCallback(int result) {
    if (result != AD_REWARDED) return;
    GameNetMessage::getInstance()->reqFindBox();
    close();
}
