#pragma once

#include "Dialogs/Framework/Dialog.h"

/// The help book. Turning on from the last page starts again; turning back from the first stays there.
class DialogBook : public Dialog {
public:
    bool init();

private:
    void onBtnClick(engine::Widget* sender);
    void load();

    int m_page = 0;
    engine::Button* m_btnPrev = nullptr;
    engine::Button* m_btnNext = nullptr;
};
