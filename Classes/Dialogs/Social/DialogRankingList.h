#pragma once

#include "Dialogs/Framework/ListeningDialog.h"

/// The hundred players with the most hearts, loaded as the list is scrolled, and the player's own place and reward.
class DialogRankingList : public ListeningDialog {
public:
    bool init();
    void onShow() override;
    void handleEvent(void* sender, const hx::_Event& event) override;

private:
    float rowPitch() const;
    void addRow(int index);
    void fitToRows();
    void showOwnPlace();
    void handleListViewScroll();
    void onBtnClick(engine::Widget* sender);
    void onListBtnClick(engine::Widget* sender);

    engine::RefPtr<engine::Widget> m_itemTemplate;
    engine::ScrollView* m_svRanking = nullptr;
    int m_shownCount = 0;
    int64_t m_nextLoadTime = 0;  // server milliseconds
    bool m_rewardAsked = false;  // until the diamonds come, which a toast tells: the HUD is under the veil
};
