#pragma once

#include "Dialogs/Framework/Dialog.h"
#include "Platform/ADHelper.h"

/// Asks whether to pay a price in diamonds or gold, and may offer an ad in its place.
class DialogUseGold : public Dialog, public Shared<DialogUseGold> {
public:
    enum Choice : int { ACCEPTED = 0, CANCELLED = 1 };
    using ChoiceCallback = std::function<void(int choice)>;

    bool init();
    /// The texts must be translated already. One of the callbacks gets a Choice as the closing starts, except that a
    /// player short of diamonds reports nothing, and by accepting raises EVT_REQUEST_GAMEGOLD_SHOP. Checking gold is
    /// the caller's task. Without `onAd` no ad is offered.
    void show(engine::Node* parent, int price, bool useGameGold, const std::string& message, const std::string& title,
              ChoiceCallback onResult, ChoiceCallback onAd = nullptr);
    bool onClose() override;
    /// What a price for the rest of a timer follows.
    struct Timer {
        std::function<int64_t()> secondsLeft;
        std::function<int(int64_t seconds)> priceOf;
        std::string doneText;  // said once it has run out, in place of the question
        /// Whether what the price was for goes on once the timer has run out, as when it frees a builder for more work;
        /// otherwise there is nothing left to do.
        bool goesOnWhenDone = false;
    };
    /// After `show`: each second the price and the time left count down with the timer. Once it has run out the
    /// dialog says so, and its button goes on for nothing (accepted at a price of 0) or only closes it (cancelled).
    void followTimer(Timer timer);
    /// The currency of the last showing.
    bool usesGameGold() const { return m_useGameGold; }

private:
    using Dialog::show;
    void placeButtons();
    void onBtnClick(engine::Widget* sender);
    void onAdComplate(int result);
    bool lacksDiamonds() const;
    void showTimeLeft();

    ChoiceCallback m_onResult;
    ChoiceCallback m_onAd;
    int m_choice = CANCELLED;
    bool m_adDone = false;
    engine::Button* m_btnOk = nullptr;
    engine::Widget* m_btnAd = nullptr;
    int m_price = 0;
    bool m_useGameGold = true;
    RewardedAd m_ad;
    std::string m_message;
    Timer m_timer;
    bool m_timerDone = false;
};
