#pragma once

#include "Common/BuildingRows.h"
#include "Common/EventDispatcher.h"
#include "Dialogs/Framework/Dialog.h"

/// The build menu: a shelf of cards along the lower edge. Choosing one raises EVT_PLACE_BUILDING.
class BuildDlg : public Dialog, public hx::EventListener {
public:
    bool init();
    void onShow() override;
    bool onClose() override;
    void onViewResized() override;
    /// Fills the list, a few cards a frame.
    void update(float dt) override;
    void handleEvent(void* sender, const hx::_Event& event) override;

    void showTab(int tab);

private:
    void initTab();
    void addTabButton(int tab);
    void fitToView();
    void addCard(const _BuildInfo& row, float delay);
    void onCategoryBtnClick(engine::Widget* sender) { showTab(sender->tag()); }
    void onListViewEvent(engine::ListView::RowEvent event);
    void choose(const _BuildInfo& row);
    void handleUseGameGoldBuyBuilding(int result);

    engine::Node* m_panelBG = nullptr;
    int m_tabCount = 0;
    engine::ListView* m_listView = nullptr;
    engine::RefPtr<engine::Widget> m_itemModel;
    engine::RefPtr<engine::Widget> m_itemModelUnlock;
    bool m_animateRows = true;  // until the first list is complete
    int m_curTab = 0;
    bool m_listComplete = false;
    int m_pendingBuildId = -1;  // the type whose shortfall is on offer
};
