/*
 * Jobs wait in a queue under the mutex for threads that are started one per call until there are
 * enough. Completions stay on the main thread, matched to their jobs by ticket: a thread that has
 * run a job posts its ticket there, and the completion is looked up and called.
 */
#include "engine/core/Worker.h"

#include "engine/core/Scheduler.h"

namespace engine {

void Worker::run(std::function<void()> job, std::function<void()> done) {
    m_completions[m_nextTicket] = std::move(done);
    {
        const std::lock_guard lock(m_mutex);
        m_jobs.emplace_back(m_nextTicket++, std::move(job));
    }
    if (std::ssize(m_threads) < m_threadCount) m_threads.emplace_back([this] { serve(); });
    m_wake.notify_one();
}

void Worker::stop() {
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_jobs.clear();
    }
    m_wake.notify_all();
    for (auto& thread : m_threads) thread.join();
    m_threads.clear();
    m_completions.clear();
    m_stopping = false;
}

void Worker::serve() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
        if (m_stopping) return;
        const auto next = std::move(m_jobs.front());
        m_jobs.pop_front();
        lock.unlock();
        next.second();
        scheduler().runOnMainThread([this, ticket = next.first] { complete(ticket); });
        lock.lock();
    }
}

void Worker::complete(unsigned ticket) {
    // A ticket still on its way when stop() cleared the map finds nothing here, and later jobs
    // carry other numbers.
    if (const auto entry = m_completions.extract(ticket)) entry.mapped()();
}

}  // namespace engine
