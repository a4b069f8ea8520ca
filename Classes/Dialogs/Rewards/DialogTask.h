#pragma once

#include "Dialogs/Framework/ListeningDialog.h"

struct _taskInfo;

/// The current task: what it asks for and pays, as things stood when the dialog was made.
class DialogTask : public ListeningDialog {
public:
    /// False when there is no task.
    bool init();
    void onShow() override;
    void handleEvent(void* sender, const hx::_Event& event) override;

private:
    /// Each returns the panel that it has shown.
    Widgets showRequirements(const _taskInfo& task);
    Widgets showPicture(const _taskInfo& task);
    Widgets showPanel(const std::string& name);
    void refuse();

    int m_taskId = 0;  // the one shown, which the answer to its completion may replace with the next
};
