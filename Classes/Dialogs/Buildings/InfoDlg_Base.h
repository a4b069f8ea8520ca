#pragma once

#include "Common/EventDispatcher.h"
#include "Dialogs/Buildings/InfoDialog.h"

/// The town hall's dialog: the items that the player holds or, in upgrade mode, what the next level unlocks.
class InfoDlg_Base : public InfoDialog, public hx::EventListener {
public:
    bool init();
    void onEnter() override;
    void onExit() override;
    void handleEvent(void* sender, const hx::_Event& event) override;

protected:
    const BuildData* building() const override;
    void refreshData() override;
    void showFigures(const _BuildInfo& shown, const _BuildInfo& current) override;

private:
    void initListView();
    void showUnlocks(int level);
    void showItems();

    engine::ListView* m_listItems = nullptr;
    engine::ListView* m_lvUnlocks = nullptr;  // what the next level opens, in upgrade mode
};
