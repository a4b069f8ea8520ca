#pragma once

#include "Common/EventDispatcher.h"
#include "Dialogs/Framework/Dialog.h"

/// Congratulates the player on a new level. Its button points the town at something that can now be upgraded.
class DialogBaseUpgraded : public Dialog, public hx::EventListener {
public:
    bool init();
    /// Tells of all that opened after level `since`; by default, of what the new level opens.
    void show(engine::Node* parent, int level, int since = -1);
    void handleEvent(void*, const hx::_Event&) override {}

private:
    using Dialog::show;
    void onBtnClick();

    engine::Button* m_btnOk = nullptr;
};
