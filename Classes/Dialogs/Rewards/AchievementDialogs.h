#pragma once

#include "Data/GameData.h"
#include "Dialogs/Framework/ListeningDialog.h"

struct _AchieveInfo;

/// A list whose rows are tagged with achievement ids. A claim changes it only through the server's progress records.
class AchieveListDialog : public ListeningDialog {
protected:
    bool initList(const std::string& csbPath);
    /// Asks for an achievement's reward. Once the server has removed the achievement, a toast says what it brought:
    /// the HUD's numbers that change are under the dialog's veil.
    void claim(int achieveId);
    /// Once the server has removed an achievement whose reward was asked for, a toast says what it brought.
    void tellClaimed(int achieveId);
    /// Takes away the row of an achievement that the server has removed, and tells what it brought.
    void removeRowOf(int achieveId);
    /// Shows the layout's note for an empty list while there is no row.
    void updateEmptyNote();

    engine::ListView* m_listView = nullptr;
    int m_claimed = 0;  // the achievement whose reward is asked for
};

/// Every achievement but the log-in chain.
class DialogAchievement : public AchieveListDialog {
public:
    bool init() { return initList("dlg_achieve.csb"); }
    void onShow() override;
    void handleEvent(void* sender, const hx::_Event& event) override;

private:
    void onAchieve(const GameData::_AchieveData& record);
    engine::Widget* addRow(int achieveId);
};

/// The log-in chain: the days claimed, marked as such, the day that is claimed next, and those after it.
class DialogLoginDay : public AchieveListDialog {
public:
    bool init() { return initList("dlg_loginday.csb"); }
    void onShow() override;
    void handleEvent(void* sender, const hx::_Event& event) override;

private:
    void reload();
    void showLine(const _AchieveInfo& entry, int progress, bool claimed);
    void onListBtnClick();

    int m_currentId = 0;
};
