#pragma once

#include <array>

#include "Dialogs/Framework/Dialog.h"

/// A dialog in which the player picks an item to send to a friend. The HUD shows the answer.
class DialogMail : public Dialog, public Shared<DialogMail> {
public:
    bool init();
    void show(engine::Node* parent, int friendId, const std::string& friendName);

private:
    using Dialog::show;
    void loadList();
    void setSlot(int slot, int itemId);
    void handleEventListViewItem(const engine::Widget* row);
    void handleImageClick(const engine::Widget* sender) { setSlot(sender->tag(), 0); }
    void handleBtnClick();

    std::array<int, 4> m_slots{};  // item ids, 0 for none; a pick always goes to the first
    int m_friendId = 0;
    std::string m_friendName;
    engine::ListView* m_lvItem = nullptr;
};
