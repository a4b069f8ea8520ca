#pragma once

#include "Data/BattleData.h"
#include "Dialogs/Framework/ListeningDialog.h"

/// The dungeons, with their rewards and cooldowns. An accepted attack changes the scene, and the dialog goes with it.
class DialogFuben : public ListeningDialog {
public:
    bool init();
    void onShow() override;
    bool onClose() override;
    void handleEvent(void* sender, const hx::_Event& event) override;

private:
    void reload();
    /// Adds the dungeon's row, or brings it up to date.
    void showLine(int id, int remainingSeconds, int monGroup);
    void updatesec();
    void showOdds(const FightOdds& odds);
    void onListBtnClick(engine::Widget* sender);

    engine::ListView* m_listView = nullptr;  // a row's tag is its dungeon's id
};
