#pragma once

#include <algorithm>
#include <cstdint>

/// Where a list that is loaded page by page goes on. It counts the records that the server sent, not those that we
/// kept: otherwise one rejected record would have the same page asked for ever.
class Pager {
public:
    explicit Pager(int16_t pageSize) : m_pageSize(pageSize) {}

    void restart() { m_received = 0; }
    void add(int16_t records = 1) { m_received = static_cast<int16_t>(std::min(m_received + records, INT16_MAX)); }

    /// The start index of the next page.
    int16_t received() const { return m_received; }
    int16_t pageSize() const { return m_pageSize; }
    bool atPageEnd() const { return m_received % m_pageSize == 0; }

private:
    int16_t m_pageSize;
    int16_t m_received = 0;
};
