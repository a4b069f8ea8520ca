#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/io/FolderLock.h"

namespace engine {
class Scene;
}

namespace desktop {

/// One game for each data folder. The first start holds the folder for its life and listens for later ones, which
/// ask it to bring its window to the front and end, touching none of its files.
class OneGame {
public:
    enum class Claim { Ours, HeldByAnother, Unguarded };

    /// The name of the lock file in the data folder, which ./play's shell looks at too.
    static constexpr const char* LOCK_FILE = "brightmere.lock";

    /// Takes the folder before any of its files is touched. When another game holds it, that one has been asked to come
    /// to the front. Unguarded, after a log line, when the folder cannot be locked at all: the game goes on then.
    Claim claim(const std::string& dataFolder);
    ~OneGame();

private:
    void listen();

    std::unique_ptr<engine::FolderLock> m_lock;
    int m_socket = -1;
    std::thread m_listener;
};

/// The small window that tells the player that the game runs already, in the game's look, with a button that closes
/// it; also logged. Reads the packaged assets and the stored choice of language, and writes nothing.
void sayAlreadyRunning(const std::string& dataFolder, const std::string& language);

/// The scene of that window: the texts of the language are loaded, and the stage has the window's design size.
/// `onClosed` runs when the player closes the message.
engine::Scene* alreadyRunningScene(std::function<void()> onClosed);

/// The window's size, in points and in pixels.
inline constexpr int ALREADY_RUNNING_WIDTH = 700, ALREADY_RUNNING_HEIGHT = 400;

}  // namespace desktop
