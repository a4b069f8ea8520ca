#pragma once

#include <map>
#include <vector>

#include "Common/EventDispatcher.h"
#include "Dialogs/Framework/Dialog.h"
#include "Platform/ADHelper.h"

/// The end of every battle: what was won, and who fell. After a win against zombies, an ad earns the prizes again.
class WinDialog : public Dialog, public hx::EventListener, public Shared<WinDialog> {
public:
    bool init();
    /// Shows the last result that GameData holds. `value` is not used.
    void show(engine::Node* parent, bool won, int value);
    void onShow() override;
    bool onClose() override;
    void handleEvent(void* sender, const hx::_Event& event) override;

    /// Runs as the closing starts. Whoever shows the dialog sets it first.
    std::function<void()> m_closeCallback;

private:
    using Dialog::show;
    void showOutcome();
    void showPrizes();
    void showLoot();
    void showFallen();
    /// Adds to the slot of that kind, or opens one for it in its place: what came in and what did not fit.
    void addSpoil(engine::ListView& list, int kind, int fitted, int leftOut);
    void showLeftOut();
    /// Slots stand in this order.
    std::pair<int, int> rankOf(int kind) const;
    void onAdComplate(int code);

    bool m_won = false;
    engine::Text* m_textTitle = nullptr;
    engine::Widget* m_btnShowAd = nullptr;
    engine::Widget* m_btnReturn = nullptr;
    engine::ListView* m_lvPrizes = nullptr;  // of a town or a dungeon
    engine::Widget* m_textPrize = nullptr;   // in its place after a defeat
    engine::ListView* m_lvDeath = nullptr;
    engine::Text* m_textHeart = nullptr;
    engine::Text* m_textHappiness = nullptr;
    engine::ListView* m_lvReward = nullptr;  // of a raid
    struct Spoil {
        int fitted = 0, taken = 0;
    };
    std::map<int, Spoil> m_spoils;    // by item or resource kind, as the slots show them
    std::map<int, int> m_leftOut;     // what the stores had no room for, by kind, doubling included
    std::vector<int> m_firstKinds;    // a dungeon's own rewards, which lead the row
    RewardedAd m_ad;
};
