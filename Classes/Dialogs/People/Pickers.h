#pragma once

#include "Dialogs/Framework/Dialog.h"

/// A list of candidates, a panel that repeats the chosen one, and OK. The result callback gets the picker, from which
/// it reads the chosen id, and PICKED after OK; any other way out gives 0.
class PickerDialog : public Dialog {
public:
    static constexpr int PICKED = 1;
    static constexpr int NOTHING_CHOSEN = -1;

    void onShow() override;
    void onViewResized() override;

protected:
    bool initPicker(const std::string& csbPath, const std::string& chosenPanel);
    /// Appends a row for a candidate, and returns its widgets.
    Widgets addCandidate(int id);

    virtual int& chosenId() = 0;
    /// Fills the emptied list.
    virtual void loadData() = 0;
    virtual void showChosen(Widgets panel) = 0;
    virtual void handleListView(engine::ListView::RowEvent event);

private:
    void choose(int id);
    void handleBtnOk();
    void placeAtTopLeft();

    engine::ListView* m_list = nullptr;
    engine::Widget* m_chosenPanel = nullptr;
};

/// Picks a piece of the equipment that the player holds.
class DialogItemSelect : public PickerDialog, public Shared<DialogItemSelect> {
public:
    bool init() { return initPicker("ui/dlg_selectitem.csb", "p_seleteditem"); }

    int m_selectedItemId = 0;

private:
    int& chosenId() override { return m_selectedItemId; }
    void loadData() override;
    void showChosen(Widgets panel) override;
};

/// Picks one of the player's survivors to guard a town of the world map: `showNew<DialogSurvivorSelect>(hud,
/// callback)`. With the town set before it is shown, it also says what tax the town pays.
class DialogSurvivorSelect : public PickerDialog {
public:
    bool init() { return initPicker("ui/dlg_selectsurvivor.csb", "p_seleted"); }

    int m_selectedRoleId = 0;
    int m_townId = 0;

private:
    int& chosenId() override { return m_selectedRoleId; }
    void loadData() override;
    void showChosen(Widgets panel) override;
    void handleListView(engine::ListView::RowEvent event) override;

    bool m_guarded = false;  // the town has a guard already
};
