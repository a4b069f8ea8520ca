#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/Ref.h"
#include "engine/render/Bitmap.h"

/// Loads files in the background and reports them on the main thread in their order, one a frame. The worker only
/// decodes pictures: the caches belong to the main thread, which fills them just before each report.
class GameResourceManager : public engine::Ref {
public:
    using FileCallback = std::function<void(const std::string& fullPath)>;
    using ProgressCallback = std::function<void(const std::string& fullPath, int remaining)>;

    static GameResourceManager* getInstance();

    /// A file that does not exist is reported at once, with an empty path.
    void addResAsync(const std::string& path, FileCallback callback, int = 0);
    void setResLoadedCallBack(ProgressCallback callback) { m_resLoadedCallBack = std::move(callback); }
    /// Queued and not yet reported.
    int getLoadingResCount() const { return m_loadingResCount; }
    /// Ends the worker once it has loaded what is queued. Those files are still reported.
    void waitForQuit();

private:
    struct AsyncStruct {
        std::string m_fullPath;
        FileCallback m_callback;
        std::optional<engine::Bitmap> m_picture;
    };
    using Queue = std::deque<std::unique_ptr<AsyncStruct>>;

    void work();
    void reportOne();

    ProgressCallback m_resLoadedCallBack;
    std::thread m_thread;
    Queue m_requests;
    Queue m_done;
    std::mutex m_queueMutex;  // guards the queues and m_quit, and so is also the one to sleep on
    bool m_quit = false;
    std::condition_variable m_sleepCondition;
    int m_loadingResCount = 0;
};
