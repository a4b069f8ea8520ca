#pragma once

#include <gmock/gmock.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/core/Clock.h"
#include "engine/scene/Input.h"
#include "engine/scene/Stage.h"

/// A folder of its own, removed with this object.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    /// Ends in '/'.
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

/// The engine with a display in memory, the baked assets, an empty writable folder, a clock that moves only with the
/// frames, seeded chance and a log that the test can read. The log is printed when the test fails.
class EngineTest : public testing::Test {
public:
    static constexpr float FRAME = 1.f / 60;
    static constexpr std::int64_t START_TIME = 1'800'000'000;

    EngineTest();
    ~EngineTest() override;

    /// One frame, without drawing.
    virtual void step(float dt = FRAME);
    /// As many frames as fill that time.
    void play(float seconds);
    /// Steps until the condition holds; false if it does not within that much game time. Game time stands still
    /// while other threads are at work.
    [[nodiscard]] bool playUntil(const std::function<bool()>& condition, float seconds = 30);
    /// Steps frames of no length until the condition holds; false if it does not within a real minute.
    [[nodiscard]] bool waitFor(const std::function<bool()>& condition);

    /// The running scene; an empty one is started if there is none.
    engine::Scene& scene();

    /// Whether the screen shows something so new that it would swallow a press as not yet seen. The taps, drags and
    /// clicks below first play until it has been seen, as a player's eye does; the game's tests set it.
    static std::function<bool()>& isShowingUnseen();
    void waitUntilSeen();

    // Raw touches, in world points, each followed by a frame
    void tapAt(engine::Vec2 point);
    void drag(engine::Vec2 from, engine::Vec2 to, float seconds = 0.2f);
    /// Esc let go of, as the window reports it to the event pump of each frame; then a frame.
    void releaseEscape(engine::Application& application);
    /// A key pressed and let go of, the same way, then a frame; `alt` is held with it too.
    void pressKey(engine::Application& application, engine::Key key, engine::KeyMods mods = {}, bool alt = false);
    /// The keys that switch the window, the same way.
    enum class WindowKey { F11, AltEnter, Enter };
    void pressKey(engine::Application& application, WindowKey key);
    /// What the window reports of typing, the same way: confirmed text, or an input method's composition.
    void typeInWindow(engine::Application& application, const std::string& text);
    void composeInWindow(engine::Application& application, const std::string& text);
    /// What a window may report, beyond clicks and the back key.
    enum class WindowEvent {
        FocusLost,
        FocusGained,
        PointerEntered,
        PointerLeft,
        Exposed,
        Minimised,
        Shown,
        PointerMoved,
        Key
    };
    /// Queues it for the next event pump.
    static void sendWindowEvent(WindowEvent event);
    /// A left click through the window's events, from the mouse or from the mouse that a touch screen makes of a
    /// finger.
    void clickInWindow(engine::Application& application, engine::Vec2 point, bool madeOfAFinger);

    /// Draws a frame and saves it as screens/<name>.png in the build folder; `name` may hold folders.
    void savePicture(const std::string& name);
    /// Draws a frame and returns the pixel at a world point.
    engine::Color colorAt(engine::Vec2 point);

    /// The log lines so far that contain `part`.
    std::vector<std::string> logged(std::string_view part = "") const;

    TempFolder writable;
    engine::ManualClock clock{START_TIME};
    /// The file of every effect and piece of music asked for, in order.
    std::vector<std::string> sounds;

private:
    void sendText(engine::Application& application, const std::string& text, bool composing);

    mutable std::mutex m_logMutex;
    std::vector<std::string> m_log;
};
