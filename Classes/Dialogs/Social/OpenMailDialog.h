#pragma once

#include "Dialogs/Framework/Dialog.h"

/// The sender and the gifts of the mail that has just been opened.
class OpenMailDialog : public Dialog, public Shared<OpenMailDialog> {
public:
    bool init();
    /// Shows GameData::m_openedMail, whatever the id.
    void show(engine::Node* parent, int mailId);

private:
    using Dialog::show;
    void handleBtnClick() { close(); }
};
