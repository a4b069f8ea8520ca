#pragma once

#include <functional>
#include <list>
#include <optional>
#include <string>

#include "engine/ui/Layout.h"

/// The strip across which the server's broadcasts scroll, one after another. It hides while there are none.
class AlertBar : public engine::Panel {
public:
    bool init();
    void pushMsg(const std::string& text);
    /// While `covered` holds, nothing scrolls and the strip hides: a line that was under way stops where it stood and
    /// goes on from there once it ends, so that news told while a dialog stands over the strip is read when the
    /// dialog has gone, and each line is read once.
    void holdWhile(std::function<bool()> covered) { m_covered = std::move(covered); }

    void update(float dt) override;

protected:
    /// The words keep their distance from the right edge, so that a narrower window does not leave them outside.
    void onSizeChanged() override;

private:
    void runNext();
    void scrollFrom(float x);
    bool isCovered() const { return m_covered && m_covered(); }

    engine::Text* m_label = nullptr;
    std::function<bool()> m_covered;
    bool m_running = false;
    float m_width = 0;  // as the scroll began
    std::optional<float> m_heldAt;  // where the line under way stopped while the strip is covered
    std::list<std::string> m_queue;  // without the one that is scrolling
};
