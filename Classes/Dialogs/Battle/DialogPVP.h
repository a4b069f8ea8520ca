#pragma once

#include "Data/GameData.h"
#include "Dialogs/Framework/ListeningDialog.h"

/// The raids that the town has suffered, each with the way to the raider's town.
class DialogPVP : public ListeningDialog {
public:
    bool init();
    void onShow() override;
    bool onClose() override;
    void update(float) override { onLoadProcFunc(); }
    void handleEvent(void* sender, const hx::_Event& event) override;

private:
    /// Gives a few of the records that have no row yet theirs.
    void onLoadProcFunc();
    void onData(const GameData::_PVPResultData& raid);
    void onListBtnClick(engine::Widget* sender);

    engine::Widget* m_btnTab0 = nullptr;
    engine::Widget* m_btnTab1 = nullptr;  // this tab and its list, the passers-by, stay hidden
    engine::ListView* m_lvRaids = nullptr;
    engine::ListView* m_lvPasserby = nullptr;
};
