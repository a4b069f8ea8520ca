/*
 * Passes each request through two queues: addResAsync fills m_requests, the worker moves finished
 * ones to m_done, and reportOne takes one from there per scheduled call. The mutex covers only the
 * queues and m_quit. The count and the callbacks have no lock, so everything but work has to run
 * on the main thread.
 */
#include "Town/GameResourceManager.h"

#include "Common/MusicManager.h"
#include "engine/core/Forever.h"
#include "engine/core/Scheduler.h"
#include "engine/io/Files.h"
#include "engine/render/Frames.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

constexpr const char* REPORT_KEY = "GameResourceManager::reportOne";

std::string extensionOf(const std::string& path) { return path.substr(path.rfind('.') + 1); }

}  // namespace

GameResourceManager* GameResourceManager::getInstance() { return &forever<GameResourceManager>(); }

void GameResourceManager::addResAsync(const std::string& path, FileCallback callback, int) {
    const std::string fullPath = files().resolve(path);
    if (fullPath.empty()) return callback ? callback("") : void();
    // Also true after waitForQuit, so a later request starts a new worker.
    if (!m_thread.joinable()) {
        m_quit = false;
        m_thread = std::thread(&GameResourceManager::work, this);
    }
    if (m_loadingResCount++ == 0) scheduler().schedule(this, REPORT_KEY, 0, [this](float) { reportOne(); });
    const std::lock_guard lock(m_queueMutex);
    m_requests.push_back(std::make_unique<AsyncStruct>(fullPath, std::move(callback)));
    m_sleepCondition.notify_one();
}

void GameResourceManager::work() {
    std::unique_lock lock(m_queueMutex);
    for (;;) {
        m_sleepCondition.wait(lock, [this] { return m_quit || !m_requests.empty(); });
        // Tests the queue and not m_quit, so whatever is still queued gets loaded before the
        // worker ends.
        if (m_requests.empty()) return;
        auto request = std::move(m_requests.front());
        m_requests.pop_front();
        // Decoding runs unlocked, or the main thread would wait for it when queueing or reporting.
        lock.unlock();
        const std::string extension = extensionOf(request->m_fullPath);
        if (extension == "png" || extension == "jpg") request->m_picture = Bitmap::load(request->m_fullPath);
        lock.lock();
        m_done.push_back(std::move(request));
    }
}

void GameResourceManager::reportOne() {
    std::unique_lock lock(m_queueMutex);
    if (m_done.empty()) return;
    const auto loaded = std::move(m_done.front());
    m_done.pop_front();
    // Released before the callbacks, since one that calls addResAsync would lock the same mutex
    // again.
    lock.unlock();

    const std::string& path = loaded->m_fullPath;
    if (loaded->m_picture) textures().add(path, *loaded->m_picture);
    if (extensionOf(path) == "plist") frames().loadAtlas(path);
    if (extensionOf(path) == "mp3") MusicManager::getInstance()->preloadEffect(path);

    if (--m_loadingResCount == 0) scheduler().unschedule(this, REPORT_KEY);
    if (loaded->m_callback) loaded->m_callback(path);
    // Called through a copy, so the callback may replace itself while it runs.
    if (const ProgressCallback report = m_resLoadedCallBack) report(path, m_loadingResCount);
}

void GameResourceManager::waitForQuit() {
    {
        // Without the lock the worker could miss the change between its test and falling asleep,
        // and join would wait forever.
        const std::lock_guard lock(m_queueMutex);
        m_quit = true;
    }
    m_sleepCondition.notify_one();
    if (m_thread.joinable()) m_thread.join();
}
