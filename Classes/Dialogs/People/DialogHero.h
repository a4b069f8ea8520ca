#pragma once

#include "Common/EventDispatcher.h"
#include "Dialogs/Framework/Dialog.h"
#include "Dialogs/Framework/GridView.h"
#include "Platform/ADHelper.h"

class RoleData;
struct RoleInfo;

/// The hero screen: every hero that the player owns or can unlock, their training, and the step to their next level.
class DialogHero : public Dialog, public hx::EventListener {
public:
    bool init();
    void show(engine::Node* parent);

    void onEnter() override;
    void onExit() override;
    void handleEvent(void* sender, const hx::_Event& event) override;

private:
    using Dialog::show;
    /// The player's record of the selected hero; null while it is locked.
    RoleData* ownedHero() const;

    // DialogHeroPanel.cpp: what it shows
    void refreshData();
    void showSelectedRoleInfo();
    void showNextLevel(const RoleInfo* next);
    void showRequirements(const RoleInfo& step, bool owned, int exp);
    void showTraining(const RoleData& hero);
    void showExpGain(int gain);
    void onUpdate1s();

    // DialogHero.cpp: taps, ads and the server's answers
    void onSelectedChange(GridView* sender, GridView::EventType type);
    void handleBtnClick(engine::Widget* sender);
    void offerNextStep();
    void requestStep(bool withDiamonds, bool afterAd);
    void handleUseGameGoldUnlock(int result);
    void onUnlockResult(int result, int heroId, int level);
    void FailDialogResultCallBack(engine::Ref* dialog, int result);
    void onAdComplateLevelUpRetry(int result);
    void onAdComplate(int result);
    void onUpdate5s();

    int m_selectedHero = 0;  // a definition id; 0 is nobody
    int m_targetLevel = 0;   // of the last step asked for; 1 is the unlock
    bool m_waiting = false;  // for the answer to that step: a second request would pay for a second roll
    GridView* m_grid = nullptr;
    engine::Widget* m_btnPlayAd = nullptr;
    engine::Text* m_textDoubleExp = nullptr;  // its tag is the second at which the doubling ends
    RewardedAd m_ad;
};
