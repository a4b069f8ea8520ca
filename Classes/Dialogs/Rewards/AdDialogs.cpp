/*
 * Drives two dialogs that give rewards for watching ads. In DialogADNew the server's state fills
 * the slots, a rewarded ad is reported to the server, EVT_AD_PLAY_END unlocks the choice, and the
 * reward event sends the gift flying and closes the dialog. DialogAD runs a short series instead:
 * its play and take buttons replace each other as an item is drawn and then taken, until no ads
 * are left.
 */
#include "Dialogs/Rewards/AdDialogs.h"

#include "Common/GameCfg.h"
#include "Data/GameData.h"
#include "Dialogs/Framework/DialogTools.h"
#include "Net/GameNetMessage.h"
#include "Town/Effects.h"
#include "engine/core/Clock.h"
#include "engine/io/Settings.h"

using namespace engine;

namespace {

// Taken from the array type, so the loops over the slots follow the size of the reward data.
constexpr int SLOTS = std::tuple_size_v<GameData::AdRewards>;
constexpr const char* NEXT_AD_SETTING = "ad_lasttime";
constexpr int FLY_UP_Z_ORDER = 99999;
constexpr float CLOSE_DELAY = 0.1f;
constexpr int ADS_IN_A_ROW = 3;
constexpr float ITEM_AFTER_DIAMONDS = 1;
constexpr const char* WAIT_TIMER = "DialogADNew::showPlayButton";

/// Empty for an item that has no row.
std::string iconOrNothing(int kindOrItem) {
    return rewardName(kindOrItem).empty() ? "" : Common::getIconOfId(kindOrItem);
}

}  // namespace

void AdDialog::flyUp(const std::string& icon, int count, float delay) {
    GetItemEffect* effect = parent() ? GetItemEffect::create(icon, count, delay) : nullptr;
    if (!effect) return;
    effect->setPosition(position());
    // Added to the dialog's parent, because a child of the dialog would vanish with it when
    // closeSoon() runs out.
    parent()->addChild(effect, FLY_UP_Z_ORDER);
}

void AdDialog::closeSoon() {
    scheduleOnce("AdDialog::close", CLOSE_DELAY, [this](float) { close(); });
}

// The choice of three

bool DialogADNew::init() {
    m_closeOnTouchBG = false;
    if (!initWithCSBFile("dlg_ad1.csb")) return false;
    m_btnPlay = ui().setVisible("btn_playad", true).onTap("btn_playad", [this] { playAd(); }).get("btn_playad");
    for (int i = 0; i < SLOTS; ++i) {
        slot(i).setTag("btn_get", i).onTap("btn_get", [this, i] {
            // Read at the time of the tap: the buttons are wired before load() has any rewards to
            // show. The request carries only the slot's index.
            const GameData& data = *GameData::getInstance();
            takeOrAsk(this, {{data.m_adRewardKind[i], data.m_adRewardCount[i]}},
                      [i] { GameNetMessage::getInstance()->reqGetAdReward(i); });
        });
    }
    // The gifts stay locked until EVT_AD_PLAY_END.
    enableRewards(false);
    return m_btnPlay != nullptr;
}

Widgets DialogADNew::slot(int index) const { return ui().in(format("node_item%d", index)); }

void DialogADNew::enableRewards(bool enabled) {
    for (int i = 0; i < SLOTS; ++i) slot(i).setEnabled("btn_get", enabled);
}

void DialogADNew::onShow() {
    addEventListeners({EVT_AD_STATE_LOADED, EVT_AD_PLAY_END, EVT_GET_AD_REWARD_RESULT});
    // Asked for after the listeners are in place, so that the answer, which triggers load(), finds
    // them.
    GameNetMessage::getInstance()->reqLoadAd();
    Dialog::onShow();
}

bool DialogADNew::onClose() {
    // The ad's callback is bound to this dialog and must not be left pending once it closes.
    m_ad.cancel();
    return AdDialog::onClose();
}

void DialogADNew::handleEvent(void*, const hx::_Event& event) {
    switch (event.id) {
        case EVT_AD_STATE_LOADED: return load();
        case EVT_AD_PLAY_END:
            // The watch is counted now, before a gift is chosen: the count of today is asked for again.
            GameNetMessage::getInstance()->reqLoadAd();
            return enableRewards(true);
        case EVT_GET_AD_REWARD_RESULT: return onReward(static_cast<int>(event.p1), event.p2);
    }
}

void DialogADNew::load() {
    const GameData& data = *GameData::getInstance();
    m_nextAdTime = settings().getInt(NEXT_AD_SETTING);
    ui().setText("txt_desc", LStrings::format("S_AD_DESC", data.m_adDailyLimit, data.m_adWatchCount));
    // Called at once as well as by the timer, or the button would be out of date until the first
    // tick. The timer then keeps the countdown moving each second.
    showPlayButton();
    schedule(WAIT_TIMER, 1, [this](float) { showPlayButton(); });
    for (int i = 0; i < SLOTS; ++i) {
        const int kind = data.m_adRewardKind[i];
        slot(i)
            .setText("txt_name", countedName(rewardName(kind), data.m_adRewardCount[i]))
            .setPicture("img_icon", iconOrNothing(kind));
    }
}

// Grey while no ad may start, and while it waits for the next it says how long; as long as an ad or the choice after
// it is under way, it stays grey.
void DialogADNew::showPlayButton() {
    const GameData& data = *GameData::getInstance();
    // A limit of 0 or less means no limit. With a limit of 5, the fifth counted watch uses it up.
    const bool usedUp = data.m_adDailyLimit > 0 && data.m_adWatchCount >= data.m_adDailyLimit;
    // Zero or negative once the time has come: with the next ad at 1000 and the clock at 940, 60
    // seconds remain.
    const int wait = clampToInt(int64_t{m_nextAdTime} - wallSeconds());
    const bool waiting = !usedUp && !m_watching && wait > 0;
    m_btnPlay->setEnabled(!usedUp && !m_watching && !waiting);
    ui().setText("btn_playad", waiting ? LStrings::format("S_AD_WAIT", Common::getTimeString(wait))
                                       : LStrings::get("S_BTN_WATCH_AD"));
}

void DialogADNew::playAd() {
    GameData& data = *GameData::getInstance();
    if (data.m_adDailyLimit > 0 && data.m_adWatchCount > data.m_adDailyLimit) {
        return toastText("S_PLAYAD_FAIL_2", data.m_adDailyLimit);
    }
    if (m_nextAdTime >= wallSeconds()) return toastText("S_PLAYAD_FAIL_2", clampToInt(m_nextAdTime - wallSeconds()));

    data.playADVideo();
    // Set before showPlayButton() below, which reads it to grey the button.
    m_watching = true;
    m_ad.playWithoutMinimumTime(std::bind_front(&DialogADNew::onAdComplate, this));
    showPlayButton();
    enableRewards(false);
}

void DialogADNew::onAdComplate(int code) {
    // This path leaves m_watching set, which keeps the button grey while the gift is being chosen.
    if (code == AD_REWARDED) {
        m_nextAdTime = clampToInt(wallSeconds() + GameData::getInstance()->m_adCooldown);
        // Saved at once, so that load() finds the waiting time again when the dialog is next
        // opened.
        settings().setInt(NEXT_AD_SETTING, m_nextAdTime);
        GameNetMessage::getInstance()->reqPlayAdEnd();
    } else {
        // Only a failure is told. Any other code without a reward just frees the button again.
        if (code == AD_FAILED) toastText("S_PLAYAD_FAIL");
        m_watching = false;
        showPlayButton();
    }
}

void DialogADNew::onReward(int kindOrItem, int count) {
    // A negative value is a refusal: it is told, and the dialog stays open with the gifts still
    // enabled. Zero does nothing, and a positive value names what was given.
    if (kindOrItem < 0) toastResult("S_AD_GET_FAIL_", kindOrItem);
    if (kindOrItem <= 0) return;
    if (count > 0) flyUp(iconOrNothing(kindOrItem), count, 0);  // what came in; a full store says the rest
    enableRewards(false);
    closeSoon();
}

// The older kind

bool DialogAD::init() {
    if (!initWithCSBFile("dlg_ad.csb")) return false;
    m_btnPlay = ui().get("btn_playad");
    m_btnGetItem = ui().get("btn_getitem");
    if (!m_btnPlay || !m_btnGetItem) return false;
    ui().onTap("btn_playad", [] { GameData::getInstance()->playADVideo(); }).onTap("btn_getitem", [] {
        GameData::getInstance()->getADReward();
    });
    m_btnPlay->setVisible(true);
    m_btnGetItem->setVisible(false);
    m_leftTimes = ADS_IN_A_ROW;
    showAdsLeft();
    return true;
}

void DialogAD::onShow() {
    addEventListeners({EVT_AD_REWARD_ITEM, EVT_AD_REWARD_READY});
    Dialog::onShow();
}

void DialogAD::onRewardPlayer() { GameData::getInstance()->onADVideoReward(); }

void DialogAD::handleEvent(void*, const hx::_Event& event) {
    if (event.id == EVT_AD_REWARD_ITEM) onItemDrawn(static_cast<int>(event.p1));
    if (event.id == EVT_AD_REWARD_READY) onItemTaken(static_cast<int>(event.p1), event.p2, event.p3);
}

void DialogAD::showAdsLeft() { ui().setText("txt_adcount", LStrings::format("S_AD_LEFTTIMES", m_leftTimes)); }

void DialogAD::onItemDrawn(int itemId) {
    --m_leftTimes;
    if (!GameCfg::getInstance()->getItemInfo(itemId)) return;
    ui().setVisible("p_open", true).in("p_open").setText("txt_name", rewardText(itemId, 1)).setIcon("img_icon", itemId);
    showAdsLeft();
    // The next ad is withheld until the drawn item has been taken; onItemTaken() swaps the buttons
    // back.
    m_btnPlay->setVisible(false);
    m_btnGetItem->setVisible(true);
}

void DialogAD::onItemTaken(int itemId, int count, int diamonds) {
    flyUp(Common::getItemIcon(ResKind::Diamonds), diamonds, 0);
    // When diamonds came too, the item starts a second later, so that the two do not fly up
    // together.
    flyUp(Common::getIconOfId(itemId), count, diamonds > 0 ? ITEM_AFTER_DIAMONDS : 0);
    ui().setVisible("p_open", false);
    m_btnGetItem->setVisible(false);
    // The count went down when the item was drawn, so after the last one it is 0 here: the button
    // stays hidden and the dialog closes.
    m_btnPlay->setVisible(m_leftTimes > 0);
    if (m_leftTimes <= 0) closeSoon();
}
