#pragma once

#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "Common/EventDispatcher.h"
#include "engine/scene/Scene.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

/// The one toast layer. It moves into the running scene with each message, and also shows the server's alerts.
class GameMessage : public engine::Layer, private hx::EventListener {
public:
    /// In the scene. Dialogs open on layers below it, so their backdrop does not hide the refusals that they report.
    static constexpr int Z_ORDER = 99999;

    static GameMessage* getInstance();
    static void freeInstance();

    GameMessage();
    bool init();

    /// The text must be translated already. A line that shows the same text gives way to it.
    void showMessage(const std::string& text);
    /// Hides the lines with that text, once it is no longer true.
    void withdraw(const std::string& text);
    /// Any thread may call this on an instance that the main thread got.
    void showMessage_threadSafe(std::string text);

    /// On screen, oldest first.
    const std::deque<engine::RefPtr<engine::Text>>& lines() const { return m_lines; }

    void onExit() override;

private:
    void handleEvent(void* sender, const hx::_Event& event) override;
    void dropShown(const std::string& text);
    void removeLineCallBack(engine::Text* line);
    void showMessage_threadSafe_callback_mainThread();

    static GameMessage* _instance;

    std::deque<engine::RefPtr<engine::Text>> m_lines;
    std::deque<engine::RefPtr<engine::Image>> m_plates;  // one under each line
    std::vector<std::string> m_pendingTexts;
    std::mutex m_pendingMutex;
};

/// Shows a text that is translated already, as in `toast(LStrings::get("S_NEEDGOLD"))`.
inline void toast(const std::string& text) { GameMessage::getInstance()->showMessage(text); }
