/*
 * Serves delayed shows one at a time: `push` hooks the dialog's closing and queues it, and that
 * closing lets `show` take the next.
 */
#include "Dialogs/Framework/DialogManage.h"

#include "Dialogs/Framework/Dialog.h"
#include "engine/core/Forever.h"

using namespace engine;

namespace {

/// A scene that leaves stops running before its children do.
bool isOnStage(const Node* node) { return node && node->isRunning() && (!node->parent() || isOnStage(node->parent())); }

}  // namespace

DialogManage* DialogManage::getInstance() { return &forever<DialogManage>(); }

void DialogManage::push(Dialog* dialog) {
    dialog->m_closedCallback = std::bind_front(&DialogManage::dialogClosedCallBack, this);
    m_queue.push_back({dialog, dialog->m_delayParent});
    show();
}

void DialogManage::show() {
    while (!m_showing && !m_queue.empty()) {
        const Entry next = std::move(m_queue.back());
        m_queue.pop_back();
        if (!isOnStage(next.parent)) continue;
        // Set before the dialog shows, so a push made meanwhile only queues.
        m_showing = next.dialog;
        next.dialog->doDelayShow();
    }
}

void DialogManage::dialogClosedCallBack(Ref* sender) {
    // A dialog that the queue is not waiting for leaves it untouched.
    if (sender != m_showing) return;
    m_showing = nullptr;
    show();
}
