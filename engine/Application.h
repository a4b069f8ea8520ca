#pragma once

#include <memory>
#include <string>

#include "engine/render/Display.h"

namespace engine {

/// What the game gives the engine. Every call comes on the main thread.
class Application {
public:
    virtual ~Application() = default;
    virtual ContextAttributes contextAttributes() const { return {}; }
    /// Runs the first scene. False ends the program.
    virtual bool onStart() = 0;
    virtual void onBackground() = 0;
    virtual void onForeground() = 0;
};

/// Which frames the main loop draws. While the window has the focus or the pointer, someone may be looking, and every
/// frame is drawn. Behind another window it is drawn a few times a second, which keeps what shows of it alive (a
/// countdown moves on each second) at a fifteenth of the cost; the world is stepped on every frame all the same, so
/// nothing but the drawing waits. It is back to every frame on the frame in which the focus, the pointer or a key
/// comes back.
class FramePacer {
public:
    /// Seconds between drawings while nobody is looking: within a quarter of a second of a countdown's tick.
    static constexpr double UNWATCHED_INTERVAL = 0.25;

    void setFocused(bool focused) { m_focused = focused; }
    void setPointerInside(bool inside) { m_pointerInside = inside; }
    /// Part of the window was uncovered: it needs drawing now.
    void expose() { m_exposed = true; }
    bool isWatched() const { return m_focused || m_pointerInside; }
    /// Whether the frame that begins at `seconds` (on any steady clock) is drawn.
    bool drawsAt(double seconds);
    /// Whether that frame is drawn because a part of the window was uncovered, which needs it drawn in full.
    bool wasUncovered() const { return m_uncovered; }
    /// The seconds to step in a frame of `dt` that is `drawn` or not: each frame's own while someone looks; while
    /// nobody does, all since the last drawing at once before the next, for nothing of it is seen in between.
    float stepFor(float dt, bool drawn);

private:
    bool m_focused = true, m_pointerInside = false, m_exposed = false, m_uncovered = false;
    double m_lastDrawn = 0;
    bool m_hasDrawn = false;
    float m_unstepped = 0;
};

/// Turns the window's events into input, into the application's notifications and into the pacer's state. Each frame
/// runs it first.
class EventPump {
public:
    explicit EventPump(Application& application);
    ~EventPump();
    /// Handles every event that is waiting.
    void run();
    FramePacer& pacer();

private:
    class Handler;
    std::unique_ptr<Handler> m_handler;
};

/// One turn of the main loop: the waiting events, then unless the stage is paused, when the pacer wants it at `now`,
/// a step and a drawing, presented unless it is the picture that the window already shows. A frame of `dt` seconds
/// that is not drawn is stepped with the next one that is. True when it drew.
bool runFrame(EventPump& pump, float dt, double now);

/// Points the search path at the packaged assets and opens the settings in the writable folder.
void openStorage(const std::string& packagedFolder, const std::string& writableFolder);

/// Opens the window and the sound device, and runs the application until it quits or the window is closed.
/// False, after a log line, when it could not start. The caller then calls `shutDown`.
bool runApplication(Application& application, const std::string& title, int width, int height);

/// Whether a download or a background load has yet to report back.
bool hasBackgroundWork();

/// Drops the scenes, the background work and the caches, and closes the devices.
void shutDown();

}  // namespace engine
