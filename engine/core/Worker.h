#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

/// Runs jobs off the main thread and reports back on it.
class Worker {
public:
    explicit Worker(int threadCount) : m_threadCount(threadCount) {}
    ~Worker() { stop(); }

    /// `job` runs on another thread, then `done` on the main thread, which alone touches what `done` has captured.
    void run(std::function<void()> job, std::function<void()> done);
    /// Whether some job has not reported back yet.
    bool isBusy() const { return !m_completions.empty(); }
    /// Waits for the jobs under way and drops the rest. None of them reports back.
    void stop();

private:
    void serve();
    void complete(unsigned ticket);

    const int m_threadCount;
    std::vector<std::thread> m_threads;
    std::map<unsigned, std::function<void()>> m_completions;
    unsigned m_nextTicket = 0;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::pair<unsigned, std::function<void()>>> m_jobs;
    bool m_stopping = false;
};

}  // namespace engine
