#pragma once

#include "Common/EventDispatcher.h"
#include "Common/ItemRows.h"
#include "Dialogs/Framework/Dialog.h"

/// The seed lab: starts the research of a seed that the player holds, or shows the running one and cancels it.
class DialogResearch : public Dialog, public hx::EventListener, public Shared<DialogResearch> {
public:
    bool init();
    void onShow() override;
    bool onClose() override;
    void handleEvent(void* sender, const hx::_Event& event) override;

private:
    void loadSeedList();
    void loadSelectedInfo();
    void showSeed(const _seedinfo& seed, int seconds);
    /// Follows the lab every frame, until it finds no research running.
    void watchResearch();
    void updateResearch();
    void handleItemListView(engine::ListView::RowEvent event);
    void onBtnClick(engine::Widget* sender);
    static void onMessageDialogCallBack(int result);

    int m_selectedSeed = 0;
    bool m_researching = false;
    engine::ListView* m_seeds = nullptr;
};
