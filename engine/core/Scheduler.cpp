/*
 * Runs queued tasks and then due timers once per `step`. Cancelling only marks a timer and drops
 * its callback; `step` erases it after the loop, so callbacks may change the list while it is
 * walked. The mutex guards the task queue alone, not the timers.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Forever.h"
#include "engine/core/Ref.h"

namespace engine {
namespace {
constexpr float ROUNDING_SLACK = 1e-4f;  // sixty frames of 1/60 s must make a second
}

Scheduler& scheduler() { return forever<Scheduler>(); }

void Scheduler::schedule(const void* owner, std::string_view key, float interval, Callback callback, Repeat repeat,
                         Ref* keepAlive) {
    auto shared = std::make_shared<Callback>(std::move(callback));
    if (Timer* timer = find(owner, key)) {
        if (timer->repeat == Repeat::Forever && repeat == Repeat::Forever) {
            // Keeps the elapsed time: with 0.4 s left of 1 s, a new interval of 3 s leaves 2.4 s.
            timer->untilDue += interval - timer->interval;
            timer->interval = interval;
            timer->callback = std::move(shared);
            return;
        }
        cancel(*timer);
    }
    m_timers.push_back(std::make_unique<Timer>(Timer{owner, std::string(key), interval, shared, repeat, keepAlive}));
}

void Scheduler::unschedule(const void* owner, std::string_view key) {
    if (Timer* timer = find(owner, key)) cancel(*timer);
}

void Scheduler::unscheduleAll(const void* owner) {
    // Loops by index, since a dying callback may schedule something and make the vector grow.
    for (std::size_t i = 0; i < m_timers.size(); ++i)
        if (m_timers[i]->owner == owner) cancel(*m_timers[i]);
}

void Scheduler::setPaused(const void* owner, bool paused) {
    for (auto& timer : m_timers)
        if (timer->owner == owner) timer->paused = paused;
}

void Scheduler::runOnMainThread(std::function<void()> task) {
    const std::lock_guard lock(m_taskMutex);
    m_tasks.push_back(std::move(task));
}

void Scheduler::step(float dt) {
    runTasks();
    // Timers added on the way wait for the next frame.
    for (std::size_t i = 0, count = m_timers.size(); i < count; ++i) tick(*m_timers[i], dt);
    // Erasing waits until here because `tick` holds a reference to its timer while the callback
    // runs.
    std::erase_if(m_timers, [](const auto& timer) { return timer->cancelled; });
}

void Scheduler::clear() {
    for (std::size_t i = 0; i < m_timers.size(); ++i) cancel(*m_timers[i]);
    // Declared before the lock so that it is destroyed after the unlock; what a task captured may
    // then queue another without deadlock.
    std::vector<std::function<void()>> dropped;
    const std::lock_guard lock(m_taskMutex);
    dropped.swap(m_tasks);
}

Scheduler::Timer* Scheduler::find(const void* owner, std::string_view key) const {
    for (const auto& timer : m_timers)
        if (timer->owner == owner && !timer->cancelled && timer->key == key) return timer.get();
    return nullptr;
}

void Scheduler::runTasks() {
    std::vector<std::function<void()>> tasks;
    {
        // The lock covers only the swap, so a task may queue more; those run in the next step.
        const std::lock_guard lock(m_taskMutex);
        tasks.swap(m_tasks);
    }
    for (auto& task : tasks) task();
}

void Scheduler::tick(Timer& timer, float dt) {
    // A paused timer gathers no time, neither towards its due moment nor for the `dt` it reports.
    if (timer.cancelled || timer.paused) return;
    timer.sinceCall += dt;
    timer.untilDue -= dt;
    if (timer.untilDue > ROUNDING_SLACK) return;
    // Carries lateness over: due 0.02 s ago with an interval of 0.1 s leaves 0.08 s.
    timer.untilDue = std::max(0.f, timer.untilDue + timer.interval);
    if (timer.untilDue == 0) timer.untilDue = timer.interval;  // calls missed in a long frame are not made up for

    const RefPtr<Ref> owner = timer.keepAlive;
    // A second hold on the function, which must outlive the call even if the callback cancels its
    // own timer.
    const auto callback = timer.callback;
    // Cancelled before the call, so the callback can schedule the same key afresh.
    if (timer.repeat == Repeat::Once) cancel(timer);
    (*callback)(std::exchange(timer.sinceCall, 0));
}

void Scheduler::cancel(Timer& timer) {
    // Marked first, so that `find` already skips this timer if the dying callback calls back.
    timer.cancelled = true;
    const auto dropped = std::move(timer.callback);  // what it captured may call back in here as it dies
}

}  // namespace engine
