/*
 * Sends log lines to a replaceable sink or standard error, under one mutex shared by all the
 * functions here.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <set>

#include "engine/core/Forever.h"

namespace engine {
namespace {

struct LogState {
    // Recursive because `logMissing` calls `logLine` with the lock held, and a sink may itself
    // log.
    std::recursive_mutex mutex;
    std::function<void(std::string_view)> sink;
    std::set<std::string> reportedMissing;
};

}  // namespace

void logLine(std::string_view line) {
    auto& state = forever<LogState>();
    const std::lock_guard lock(state.mutex);
    if (line.ends_with('\n')) line.remove_suffix(1);
    if (state.sink)
        state.sink(line);
    else
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void logMissing(std::string_view kind, std::string_view name) {
    auto& state = forever<LogState>();
    const std::lock_guard lock(state.mutex);
    // The set holds the finished text, so the same name under another kind is reported separately.
    const auto [line, isNew] = state.reportedMissing.insert(fmt::format("missing {}: {}", kind, name));
    if (isNew) logLine(*line);
}

void setLogSink(std::function<void(std::string_view)> sink) {
    auto& state = forever<LogState>();
    const std::lock_guard lock(state.mutex);
    state.sink = std::move(sink);
    state.reportedMissing.clear();
}

}  // namespace engine
