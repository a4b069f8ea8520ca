#pragma once

#include "Common/EventDispatcher.h"
#include "Dialogs/Framework/Dialog.h"
#include "Dialogs/Framework/GridView.h"

class RoleData;

/// The roster of the player's survivors, where they are equipped and dismissed. Heroes and dogs are not listed.
class DialogSurvivors : public Dialog, public hx::EventListener {
public:
    bool init();
    void show(engine::Node* parent);

    void onEnter() override;
    void handleEvent(void* sender, const hx::_Event& event) override;

private:
    using Dialog::show;
    void refreshData();
    void showSelectedRoleInfo();
    void showNobody();
    void showEquipment(const RoleData& role);
    void showWound();

    void onSelectedChange(GridView* sender, GridView::EventType type);
    void handleBtnClick(engine::Widget* sender);
    void onFireMessageDialogCallBack(int answer);
    void onItemGridClick(int slot);
    void handleItemSelectDialog(engine::Ref* picker, int result);
    void onRoleFired(uint32_t roleId);
    void onItemResult(int result);

    int m_selectedSlot = -1;        // for which the picker was last opened
    uint32_t m_selectedRoleId = 0;  // 0 is nobody
    GridView* m_gridView = nullptr;
};
