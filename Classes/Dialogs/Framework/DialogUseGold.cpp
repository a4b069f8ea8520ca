/*
 * Offers something for a price in diamonds or gold, or for a watched ad. show sets up one offer,
 * and followTimer, called after it, lets the price follow a timer. A button or a rewarded ad
 * closes the dialog, and onClose turns the choice into a callback or a request for the shop. The
 * same object serves one offer after another, so show drops the old timer and choice before it
 * opens.
 */
#include "Dialogs/Framework/DialogUseGold.h"

#include "Common/Common.h"
#include "Data/GameData.h"
#include "Dialogs/Framework/DialogTools.h"

using namespace engine;

constexpr float BUTTON_GAP = 20;
constexpr const char* TIMER_KEY = "DialogUseGold::showTimeLeft";

bool DialogUseGold::init() {
    if (!initWithCSBFile("ui/dlg_usegold.csb")) return false;
    m_btnOk = ui().get<Button>("btn_ok");
    m_btnAd = ui().get("btn_ad");
    if (!m_btnOk || !m_btnAd) return false;
    for (Widget* button : {static_cast<Widget*>(m_btnOk), m_btnAd})
        button->onTap([this](Widget* sender) { onBtnClick(sender); });
    return true;
}

void DialogUseGold::show(Node* parent, int price, bool useGameGold, const std::string& message,
                         const std::string& title, ChoiceCallback onResult, ChoiceCallback onAd) {
    m_ad.cancel();  // an ad that was started for an earlier offer must not accept this one
    // Stands until OK or an ad accepts, so a plain dismissal counts as a cancellation.
    m_choice = CANCELLED;
    m_price = price;
    m_useGameGold = useGameGold;
    m_onResult = std::move(onResult);
    m_onAd = std::move(onAd);
    m_message = message;
    m_timer = {};
    m_timerDone = false;
    unschedule(TIMER_KEY);
    ui().setText("textdialogtitle", title)
        .setText("text_msg", message)
        .setIcon("img_icon", useGameGold ? ResKind::Diamonds : ResKind::Gold)
        .setVisible("img_icon", true)
        .setNumber("btn_ok", price);
    placeButtons();
    Dialog::show(parent);
}

void DialogUseGold::placeButtons() {
    const float middle = size().width / 2;
    // Half the distance between the buttons: with OK 160 wide, (160 + 20) / 2 = 90 puts equal
    // buttons 180 apart, which leaves the gap of 20. Without an ad it is 0, and OK stands in the
    // middle.
    const float apart = m_onAd ? (m_btnOk->size().width + BUTTON_GAP) / 2 : 0;
    m_btnOk->setPosition({middle - apart, m_btnOk->position().y});
    m_btnAd->setPosition({middle + apart, m_btnAd->position().y});
    m_btnAd->setVisible(m_onAd != nullptr);
}

void DialogUseGold::followTimer(Timer timer) {
    m_timer = std::move(timer);
    showTimeLeft();
    // The call above may find the timer already run out, and its unschedule would then have come
    // too early to end this one.
    if (!m_timerDone) schedule(TIMER_KEY, 1, [this](float) { showTimeLeft(); });
}

void DialogUseGold::showTimeLeft() {
    if (!m_timer.secondsLeft || m_timerDone) return;
    const int64_t left = m_timer.secondsLeft();
    if (left > 0) {
        m_price = m_timer.priceOf(left);
        // The text takes an int, so a longer time is held at INT32_MAX instead of wrapping.
        const std::string timeLeft = Common::getTimeString(static_cast<int>(std::min<int64_t>(left, INT32_MAX)));
        ui().setText("text_msg", m_message + "\n" + LStrings::format("S_FAST_TIME_LEFT", timeLeft))
            .setNumber("btn_ok", m_price);
        return;
    }
    // Nothing is left to pay for: the ad goes, and the button goes on for nothing or only closes.
    m_timerDone = true;
    // No count of diamonds is below 0, so lacksDiamonds can't keep the answer from m_onResult.
    m_price = 0;
    unschedule(TIMER_KEY);
    m_ad.cancel();
    m_onAd = nullptr;
    ui().setText("text_msg", m_timer.doneText).setVisible("img_icon", false).setText("btn_ok", LStrings::get("S_OK"));
    placeButtons();
}

void DialogUseGold::onBtnClick(Widget* sender) {
    if (sender == m_btnAd) return m_ad.play([this](int result) { onAdComplate(result); });
    // m_choice is still CANCELLED here, and that is what the caller gets.
    if (m_timerDone && !m_timer.goesOnWhenDone) {
        playButtonSound();
        return close();
    }
    m_choice = ACCEPTED;
    playButtonSound();
    m_adDone = false;
    close();
}

void DialogUseGold::onAdComplate(int result) {
    if (result == AD_FAILED) toastText("S_PLAYAD_FAIL");
    if (result != AD_REWARDED) return;
    m_choice = ACCEPTED;
    m_adDone = true;
    close();
}

bool DialogUseGold::lacksDiamonds() const {
    return m_useGameGold &&
           static_cast<unsigned>(GameData::getInstance()->getGameGold()) < static_cast<unsigned>(m_price);
}

// A callback may show the dialog again, so each is taken out before it runs.
bool DialogUseGold::onClose() {
    m_ad.cancel();
    unschedule(TIMER_KEY);
    // A rewarded ad costs no diamonds, so it is handled before they are counted. With 50 diamonds
    // and a price of 80, accepting raises the shop request, while dismissing calls nobody.
    if (m_adDone && m_onAd) {
        std::exchange(m_onAd, nullptr)(m_choice);
    } else if (m_onResult && !lacksDiamonds()) {
        std::exchange(m_onResult, nullptr)(m_choice);
    } else if (m_onResult && m_choice == ACCEPTED) {
        hx::raise(this, EVT_REQUEST_GAMEGOLD_SHOP);
    }
    return true;
}
