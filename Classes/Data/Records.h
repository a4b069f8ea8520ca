#pragma once

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"

// What GameData's lists of records share. A look-up that finds nothing gives null.

template <class Record>
Record* findByKey(std::map<int, Record>& records, int key) {
    const auto found = records.find(key);
    return found == records.end() ? nullptr : &found->second;
}

template <class Record>
Record* findFirst(std::vector<Record>& records, int Record::*field, int value) {
    const auto found = std::ranges::find(records, value, field);
    return found == records.end() ? nullptr : &*found;
}

template <class Record>
Record* findLast(std::vector<Record>& records, int Record::*field, int value) {
    const auto found = std::ranges::find(records.rbegin(), records.rend(), value, field);
    return found == records.rend() ? nullptr : &*found;
}

/// Removes the first match and returns it. The others keep their order.
template <class Record>
std::optional<Record> takeFirst(std::vector<Record>& records, int Record::*field, int value) {
    const auto found = std::ranges::find(records, value, field);
    if (found == records.end()) return std::nullopt;
    Record taken = std::move(*found);
    records.erase(found);
    return taken;
}

/// The list must not be empty.
template <class Record>
int randomIndex(const std::vector<Record>& records) {
    return engine::randomInt(0, static_cast<int>(records.size()) - 1);
}

/// Screens ask for their lists whenever they open; the server is asked no more often than this.
inline constexpr int RELOAD_SECONDS = 60;

/// Whether the wall clock is past `notBefore`, which then moves on to the next turn.
inline bool takeReloadTurn(int64_t& notBefore) {
    const int64_t now = engine::wallSeconds();
    if (notBefore >= now) return false;
    notBefore = now + RELOAD_SECONDS;
    return true;
}
