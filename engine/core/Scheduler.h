#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Ref;

/// Timed callbacks, each known by its owner and a key. A callback may schedule and unschedule anything, itself too.
/// Nodes have shorthands for all of this, and pause their callbacks while they are off the running scene.
class Scheduler {
public:
    using Callback = std::function<void(float dt)>;
    enum class Repeat { Once, Forever };

    /// Calls back with the time since the last call, at most once a frame; an interval of 0 means every frame. A key
    /// that is in use keeps its place and elapsed time if it repeats, and starts afresh if not. `keepAlive` is held
    /// during each call.
    void schedule(const void* owner, std::string_view key, float interval, Callback callback,
                  Repeat repeat = Repeat::Forever, Ref* keepAlive = nullptr);
    void unschedule(const void* owner, std::string_view key);
    void unscheduleAll(const void* owner);
    bool isScheduled(const void* owner, std::string_view key) const { return find(owner, key) != nullptr; }
    void setPaused(const void* owner, bool paused);

    /// Runs `task` at the start of the next frame. Any thread may call it.
    void runOnMainThread(std::function<void()> task);

    void step(float dt);
    /// Forgets every callback and task.
    void clear();

private:
    struct Timer {
        const void* owner;
        std::string key;
        float interval;
        std::shared_ptr<Callback> callback;
        Repeat repeat;
        Ref* keepAlive;
        float untilDue = interval;
        float sinceCall = 0;
        bool paused = false;
        bool cancelled = false;
    };

    Timer* find(const void* owner, std::string_view key) const;
    void runTasks();
    static void tick(Timer& timer, float dt);
    static void cancel(Timer& timer);

    std::vector<std::unique_ptr<Timer>> m_timers;
    std::mutex m_taskMutex;
    std::vector<std::function<void()>> m_tasks;
};

Scheduler& scheduler();

}  // namespace engine
