#pragma once

#include <map>

#include "Dialogs/Framework/ListeningDialog.h"
#include "Platform/ADHelper.h"

/// The timed box: it opens for an ad once its wait is over, or earlier at the server's price.
class DialogMasterBox : public ListeningDialog {
public:
    bool init();
    void onShow() override;
    bool onClose() override;
    void handleEvent(void* sender, const hx::_Event& event) override;

private:
    void loaddata();
    void onUpdate1s(float dt);
    int secondsLeft() const;
    void onADRewardCallback(int result);
    void handleEventItemChange(void* sender, const hx::_Event& event);
    /// Once the chest is open, its text names all that was in it, whatever became of the popups.
    void showFound();

    engine::Widget* m_btnOpen = nullptr;
    engine::Widget* m_btnFast = nullptr;
    engine::Text* m_txtTime = nullptr;
    int m_startTime = 0;  // server seconds
    int m_waitSeconds = 0;
    bool m_stateKnown = false;
    std::map<int, int> m_found;  ///< by item, until the answer to the opening has come
    RewardedAd m_ad;
};

/// The found box: when the server has one, it opens for an ad.
class DialogFindBox : public ListeningDialog {
public:
    bool init();
    void onShow() override;
    void handleEvent(void* sender, const hx::_Event& event) override;

private:
    void onADRewardCallback(int result);

    engine::Widget* m_btnOpen = nullptr;
    RewardedAd m_ad;
};
