/*
 * Plays rewarded videos through the host and brings the outcome back to the handler that asked.
 * The host's codes arrive on its own thread and are narrowed to one posted call on the main
 * thread. That call goes through the single slot in TTAdHelper, by way of ADHelper's time check if
 * the ad was started there, so a later request replaces the handler of an earlier one.
 */
#include "Platform/ADHelper.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"

TTAdHelper TTAdHelper::_instance;

TTAdHelper* TTAdHelper::getInstance() { return &_instance; }

void TTAdHelper::playRewardVedio() {
    m_rewarded = false;
    HostBridge::call(PLAY_REWARD_VIDEO);
}

void TTAdHelper::onAdComplate(int code) {
    engine::log("adcomplate %d", code);
    if (code == REWARD_EARNED) m_rewarded = true;
    // The exchange reads and clears the flag in one step, so a repeated CLOSED does not report
    // again.
    if (code == CLOSED && m_rewarded.exchange(false))
        engine::scheduler().runOnMainThread([this] { _doCallBackGameThread(); });
}

void TTAdHelper::_doCallBackGameThread() {
    if (const AdCallback callback = m_rewardCallback) callback(AD_REWARDED);  // a copy, since it may clear the slot
}

void Java_com_Brightmere_game_TTAdHelper_onAdComplate(void*, void*, int code) {
    TTAdHelper::getInstance()->onAdComplate(code);
}

ADHelper* ADHelper::_instance = nullptr;

ADHelper* ADHelper::getInstance() {
    if (!_instance) _instance = new ADHelper;
    return _instance;
}

// The slot's lambda holds `this`.
ADHelper::~ADHelper() { TTAdHelper::getInstance()->m_rewardCallback = nullptr; }

void ADHelper::setRewardCallback(AdCallback callback) {
    m_callback = std::move(callback);
    TTAdHelper::getInstance()->m_rewardCallback = [this](int result) { onAdComplate(result); };
}

void ADHelper::playRewardVedio() {
    TTAdHelper::getInstance()->playRewardVedio();
    m_startTime = engine::wallSeconds();
}

void ADHelper::onAdComplate(int result) {
    // An ad started at second 100 is dropped silently at 109 and reported at 110.
    if (engine::wallSeconds() - m_startTime < MIN_VIEWING_SECONDS) return;
    if (const AdCallback callback = m_callback) callback(result);
}

void RewardedAd::play(AdCallback handler) {
    ADHelper::getInstance()->setRewardCallback(hold(std::move(handler)));
    ADHelper::getInstance()->playRewardVedio();
}

void RewardedAd::playWithoutMinimumTime(AdCallback handler) {
    TTAdHelper::getInstance()->m_rewardCallback = hold(std::move(handler));
    TTAdHelper::getInstance()->playRewardVedio();
}

AdCallback RewardedAd::hold(AdCallback handler) {
    m_handler = std::make_shared<AdCallback>(std::move(handler));
    // The weak pointer lets cancel, a newer request or the owner's end silence this callback.
    return [weak = std::weak_ptr(m_handler)](int result) {
        if (const auto held = weak.lock(); held && *held) (*held)(result);
    };
}
