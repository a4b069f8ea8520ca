#pragma once

#include "Dialogs/Framework/Dialog.h"

/// Names a player, and asks whether to send them a friend request.
class NewFriendDialog : public Dialog {
public:
    bool init();
    /// A level of 0 is not known, and not shown.
    void show(engine::Node* parent, int chrId, const std::string& name, int level = 0);

private:
    using Dialog::show;
    void onBtnClick();
    void showAsked(bool asked);

    int m_chrId = 0;
    std::string m_name;
};
