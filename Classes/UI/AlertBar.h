#pragma once

#include <list>
#include <string>

#include "engine/ui/Layout.h"

/// The strip across which the server's broadcasts scroll, one after another. It hides while there are none.
class AlertBar : public engine::Panel {
public:
    bool init();
    void pushMsg(const std::string& text);

private:
    void runNext();

    engine::Text* m_label = nullptr;
    bool m_running = false;
    std::list<std::string> m_queue;  // without the one that is scrolling
};
