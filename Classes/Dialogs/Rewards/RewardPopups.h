#pragma once

#include "Dialogs/Framework/Dialog.h"

/// One reward with an OK button, which may close by itself.
class RewardPopup : public Dialog {
public:
    bool onClose() override;

protected:
    bool initPopup(const std::string& csbPath);
    /// An item without a row leaves the layout's icon, and has no name.
    void showReward(int kindOrItem, int count);
    /// Below 1: never. Call it after `Dialog::show`, which may stop every action.
    void closeAfter(int seconds);
    void loopAnimation();

    engine::Widget* m_btnOk = nullptr;
};

/// A prize of the lucky wheel.
class DialogLuckDrawOK : public RewardPopup {
public:
    using DoneCallback = std::function<void(int)>;

    bool init() { return initPopup("ui/dlg_luckdraw_ok.csb"); }
    /// `doneCallback` gets 0 as the closing starts.
    void show(engine::Node* parent, int prizeId, DoneCallback doneCallback, int autoCloseSeconds);
    bool onClose() override;

private:
    using Dialog::show;

    DoneCallback m_doneCallback;
};

/// Something that came out of a box.
class DialogItemShow : public RewardPopup {
public:
    enum Layout : int { PLAIN_LAYOUT = 1, FESTIVE_LAYOUT = 2 };

    bool init(int layoutKind, int itemType, int count, int autoCloseSeconds);
    void show(engine::Node* parent, Callback callback = nullptr, void* userData = nullptr) override;
    void onShow() override;

private:
    void onAnimFrameEvent(const std::string& name);

    int m_autoCloseSeconds = 0;
    int m_layoutKind = PLAIN_LAYOUT;
    int m_itemType = 0;
    int m_count = 0;
};
