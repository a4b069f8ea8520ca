#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "Platform/HostBridge.h"

/// What an ad's callback may get. The bridge itself reports rewards only.
enum AdResult : int { AD_FAILED = -1, AD_REWARDED = 1 };
using AdCallback = std::function<void(int result)>;

/// The native half of the host's rewarded video ads.
class TTAdHelper {
public:
    static constexpr HostMethod PLAY_REWARD_VIDEO{"com/Brightmere/game/TTAdHelper", "playRewardVedio", "()V"};
    /// What the host reports, in either order.
    enum Code : int { CLOSED = 0, REWARD_EARNED = 1 };

    static TTAdHelper* getInstance();

    void playRewardVedio();
    /// On any thread.
    void onAdComplate(int code);

    /// Called on the main thread when an ad has earned its reward and then been closed.
    AdCallback m_rewardCallback;

private:
    void _doCallBackGameThread();

    static TTAdHelper _instance;  // not made on first use, which might be on the host's thread
    std::atomic<bool> m_rewarded = false;
};

/// The host's way in, on a thread of its own. The first two arguments are not used.
extern "C" [[gnu::visibility("default")]] void Java_com_Brightmere_game_TTAdHelper_onAdComplate(void* env, void* type,
                                                                                                int code);

/// TTAdHelper with a minimum viewing time. Main thread only.
class ADHelper {
public:
    static constexpr int MIN_VIEWING_SECONDS = 10;

    static ADHelper* getInstance();
    ~ADHelper();

    void setRewardCallback(AdCallback callback);
    void playRewardVedio();

private:
    void onAdComplate(int result);

    static ADHelper* _instance;
    AdCallback m_callback;
    int64_t m_startTime = 0;  // wall-clock seconds
};

/// A member for whoever offers an ad. Its handler is never called after this object is gone, so it may hold `this`.
class RewardedAd {
public:
    /// Through ADHelper.
    void play(AdCallback handler);
    /// Straight through TTAdHelper.
    void playWithoutMinimumTime(AdCallback handler);
    /// The ad that is playing will not call back.
    void cancel() { m_handler = nullptr; }

private:
    AdCallback hold(AdCallback handler);

    std::shared_ptr<AdCallback> m_handler;
};
