#pragma once

#include <fmt/printf.h>

#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// Writes one line to the log. Any thread may call it.
void logLine(std::string_view line);

/// printf-style, for formats written in the code. A format that comes from a file goes through engine::format.
template <class... Args>
void log(const char* format, const Args&... args) {
    logLine(fmt::sprintf(format, args...));
}

/// Logs "missing <kind>: <name>", once for each name.
void logMissing(std::string_view kind, std::string_view name);

/// Sends the log to `sink` in place of standard error, until an empty sink is set. Missing names count as new again.
void setLogSink(std::function<void(std::string_view line)> sink);

}  // namespace engine
