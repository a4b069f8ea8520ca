#pragma once

#include "Dialogs/Framework/Dialog.h"

struct _seedinfo;

/// The seeds that the player holds, in a tray at the foot of the screen. A tap on one plants it.
class SeedDlg : public Dialog, public Shared<SeedDlg> {
public:
    enum Mode : int { THIS_PLOT = 0, ALL_PLOTS = 1 };

    bool init();
    void show(engine::Node* parent, unsigned buildingUid, int mode);
    void onShow() override;
    void onViewResized() override;

private:
    using Dialog::show;

    void standAtFootOfScreen();
    void initList();
    void reloadData();
    void addSeed(const _seedinfo& seed);
    void onListViewEvent(engine::ListView::RowEvent event);

    engine::Widget* m_bg = nullptr;
    engine::ListView* m_listView = nullptr;
    engine::Widget* m_plantAllText = nullptr;  // visible exactly when every plot is to be planted
    unsigned m_buildingUid = 0;
};
