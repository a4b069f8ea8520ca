#pragma once

#include <list>
#include <string>

#include "engine/ui/Layout.h"

/// The strip across which the server's broadcasts scroll, one after another. It hides while there are none.
class AlertBar : public engine::Panel {
public:
    bool init();
    void pushMsg(const std::string& text);

protected:
    /// The words keep their distance from the right edge, so that a narrower window does not leave them outside.
    void onSizeChanged() override;

private:
    void runNext();
    void scrollFrom(float x);

    engine::Text* m_label = nullptr;
    bool m_running = false;
    float m_width = 0;  // as the scroll began
    std::list<std::string> m_queue;  // without the one that is scrolling
};
