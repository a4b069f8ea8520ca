/*
 * Loads a fixed layout once and writes the current message into it at each show.
 */
#include "Dialogs/Framework/DialogNotice.h"

bool DialogNotice::init() {
    if (!initWithCSBFile("ui/ui_msgdlg_attention.csb")) return false;
    m_btnOk = ui().get("btn_ok");
    if (m_btnOk) m_btnOk->onTap([this] { close(); });
    return true;
}

void DialogNotice::onShow() { ui().setText("text_msg", m_msg); }
