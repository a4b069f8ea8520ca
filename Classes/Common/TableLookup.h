#pragma once

#include <algorithm>
#include <climits>
#include <map>
#include <vector>

#include "Common/GameCfg.h"
#include "engine/core/Random.h"

// What the accessors of GameCfg share.

/// The key of a building or role. An absurd id must not wrap around onto the key of a real row.
inline int levelKey(int id, int level) {
    return static_cast<int>(std::clamp<int64_t>(int64_t{id} * GameCfg::KEYS_PER_ID + level, INT_MIN, INT_MAX));
}

template <class Row>
const Row* findRow(const std::map<int, Row>& table, int key) {
    const auto found = table.find(key);
    return found == table.end() ? nullptr : &found->second;
}

/// The first row with that id.
template <class Row>
const Row* findRow(const std::vector<Row>& list, int id) {
    const auto found = std::ranges::find(list, id, &Row::id);
    return found == list.end() ? nullptr : &*found;
}

template <class T>
T drawFrom(const std::vector<T>* list, T fallback = {}) {
    if (!list || list->empty()) return fallback;
    return (*list)[engine::randomInt(0, static_cast<int>(list->size()) - 1)];
}
