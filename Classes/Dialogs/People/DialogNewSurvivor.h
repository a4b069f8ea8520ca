#pragma once

#include "Dialogs/Framework/Dialog.h"

/// Greets a survivor who has just been hired.
class DialogNewSurvivor : public Dialog, public Shared<DialogNewSurvivor> {
public:
    bool init() { return initWithCSBFile("ui/dlg_newsurvivor.csb"); }
    /// For an unknown role it shows the newcomer before.
    void show(engine::Node* parent, uint32_t roleId);

private:
    using Dialog::show;
};
