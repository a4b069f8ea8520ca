#pragma once

#include "Dialogs/Framework/ListeningDialog.h"
#include "Platform/ADHelper.h"

/// What both ad dialogs do with a reward.
class AdDialog : public ListeningDialog {
protected:
    /// Lets a gain rise where the dialog is. A count below 1 shows nothing.
    void flyUp(const std::string& icon, int count, float delay);
    void closeSoon();

    engine::Widget* m_btnPlay = nullptr;
};

/// One ad, and then a choice among the three rewards that the server offers.
class DialogADNew : public AdDialog {
public:
    bool init();
    void onShow() override;
    bool onClose() override;
    void handleEvent(void* sender, const hx::_Event& event) override;

private:
    Widgets slot(int index) const;
    void enableRewards(bool enabled);
    void load();
    void showPlayButton();
    void playAd();
    void onAdComplate(int code);
    void onReward(int kindOrItem, int count);

    int m_nextAdTime = 0;  // by the device's clock; an ad may start only after it
    bool m_watching = false;  // from the start of an ad to the gift chosen after it, or its failure
    RewardedAd m_ad;
};

/// The older kind, which no screen opens: three ads in a row, each for an item that the client draws.
class DialogAD : public AdDialog {
public:
    bool init();
    void onShow() override;
    void handleEvent(void* sender, const hx::_Event& event) override;
    /// For when an ad has been watched.
    void onRewardPlayer();

private:
    void showAdsLeft();
    void onItemDrawn(int itemId);
    void onItemTaken(int itemId, int count, int diamonds);

    engine::Widget* m_btnGetItem = nullptr;
    int m_leftTimes = 0;
};
