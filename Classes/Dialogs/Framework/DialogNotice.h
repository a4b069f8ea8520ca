#pragma once

#include "Dialogs/Framework/Dialog.h"

/// A longer text with one button. Set `m_msg`, then show it; it always reports 0.
class DialogNotice : public Dialog {
public:
    bool init();
    void onShow() override;

    std::string m_msg;

private:
    engine::Widget* m_btnOk = nullptr;
};
