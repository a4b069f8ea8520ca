#pragma once

#include <string>

#include "engine/ui/Text.h"

/// The envelope that stands on the own town's map while there is mail.
class MailTips : public engine::Node {
public:
    /// A missing layout leaves it empty.
    bool init();
    void setTitle(const std::string& text);
    bool hittest(const engine::Vec2& worldPoint);

private:
    engine::Text* m_title = nullptr;
};
