#pragma once

#include <fmt/printf.h>

#include <functional>
#include <optional>
#include <string>

/// The first lines of the table, which is Markdown.
void reportHeading();
/// One row. `format` holds the unit: "%.1f ms".
void report(const std::string& what, const char* format, double value, std::optional<double> limit = {});

/// The game's services, caches and heap last as long as the process does, so only a new one is a fresh state.
/// False when the work crashes, throws, fails an expectation or reports a figure over its limit.
bool inOwnProcess(const std::function<void()>& work);
/// The same for work that gives a number. Throws when it fails.
double measuredInOwnProcess(const std::function<double()>& work);

/// The processor time that the work takes on this thread, with any drawing that it has queued. Unlike the time on the
/// clock, it leaves out the server's share and that of other programs.
double millisecondsOf(const std::function<void()>& work);

/// The heap in use in this process.
double heapMegabytes();
/// The most that this process has had in memory.
double peakMegabytes();
