#pragma once

#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class Node;
}
class Dialog;

/// The queue behind Dialog::delayShow: one dialog at a time, the most recently queued first.
class DialogManage {
public:
    static DialogManage* getInstance();

    void push(Dialog* dialog);
    /// Shows the next dialog unless one is showing. Those whose parent has left the scene are dropped.
    void show();

private:
    struct Entry {
        engine::RefPtr<Dialog> dialog;
        engine::RefPtr<engine::Node> parent;
    };

    void dialogClosedCallBack(engine::Ref* sender);

    std::vector<Entry> m_queue;
    const engine::Ref* m_showing = nullptr;  // the dialog that the others wait for
};
