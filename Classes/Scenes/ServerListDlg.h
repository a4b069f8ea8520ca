#pragma once

#include "Dialogs/Framework/Dialog.h"

/// The choice of the game server. A tap on one stores it and closes the dialog.
class ServerListDlg : public Dialog {
public:
    bool init();

private:
    void onBtnClick(engine::Widget* sender);

    engine::ListView* m_listView = nullptr;
};
