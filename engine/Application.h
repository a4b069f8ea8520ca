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

/// Turns the window's events into input and into the application's notifications. Each frame runs it first.
class EventPump {
public:
    explicit EventPump(Application& application);
    ~EventPump();
    /// Handles every event that is waiting.
    void run();

private:
    class Handler;
    std::unique_ptr<Handler> m_handler;
};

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
