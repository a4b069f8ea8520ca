#pragma once

// The buildings' dialogs that differ only in their figures. The base and the radio station have files of their own.

#include "Dialogs/Buildings/InfoDialog.h"

/// What a building makes in an hour and holds, and in upgrade mode the gains.
class ProducerInfoDialog : public InfoDialog {
protected:
    void showFigures(const _BuildInfo& shown, const _BuildInfo& current) override;

private:
    void setGain(const std::string& name, int gain);
};

class InfoDlg_Wood : public ProducerInfoDialog, public Shared<InfoDlg_Wood> {
public:
    bool init() { return initWithCSBFile("ui/dlg_info_wood.csb"); }
};

class InfoDlg_Stone : public ProducerInfoDialog, public Shared<InfoDlg_Stone> {
public:
    bool init() { return initWithCSBFile("ui/dlg_info_stone.csb"); }
};

class InfoDlg_Steel : public ProducerInfoDialog, public Shared<InfoDlg_Steel> {
public:
    bool init() { return initWithCSBFile("ui/dlg_info_steel.csb"); }
};

class InfoDlg_Dog : public ProducerInfoDialog, public Shared<InfoDlg_Dog> {
public:
    bool init() { return initWithCSBFile("ui/dlg_info_dog.csb"); }
};

class InfoDlg_House : public ProducerInfoDialog, public Shared<InfoDlg_House> {
public:
    bool init();

protected:
    void showFigures(const _BuildInfo& shown, const _BuildInfo& current) override;
};

class InfoDlg_Radar : public InfoDialog {
public:
    bool init() { return initWithCSBFile("ui/dlg_info_radar.csb"); }

protected:
    void showFigures(const _BuildInfo& shown, const _BuildInfo& current) override;
};

class InfoDlg_Store : public InfoDialog, public Shared<InfoDlg_Store> {
public:
    bool init() { return initWithCSBFile("ui/dlg_info_store.csb"); }

protected:
    void showFigures(const _BuildInfo& shown, const _BuildInfo& current) override;
};

/// Has no figures, but lists the items that the next level unlocks.
class UnlockingInfoDialog : public InfoDialog {
public:
    bool init();

protected:
    virtual std::vector<int> itemsUnlockedAt(int level) const = 0;
    void showFigures(const _BuildInfo& shown, const _BuildInfo& current) override;

private:
    engine::ListView* m_listItems = nullptr;
};

class InfoDlg_itemMake : public UnlockingInfoDialog {
protected:
    std::vector<int> itemsUnlockedAt(int level) const override;
};

class InfoDlg_research : public UnlockingInfoDialog {
protected:
    std::vector<int> itemsUnlockedAt(int level) const override;
};
