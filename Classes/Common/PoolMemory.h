#pragma once

#include <algorithm>
#include <cstddef>
#include <mutex>
#include <new>
#include <utility>

namespace hx {

/// One pool in the registry, which exists for diagnostics.
struct MemoryPoolItem {
    const char* name;
    const unsigned long* max;
    const unsigned long* free;
    const unsigned long* used;
    unsigned long itemSize;
};

inline constexpr int MAX_MEMORY_POOLS = 1000;
extern MemoryPoolItem G_MPC[MAX_MEMORY_POOLS];
extern int G_MPCP;  // entries in use

void AddMemoryPoolItem(const char* name, unsigned long* max, unsigned long* free, unsigned long* used,
                       unsigned long itemSize);
/// The bytes that all pools hold.
unsigned long PoolMemoryGetMemorySize();
/// Prints a line for each pool and returns their number.
int PoolMemoryDumpInfo();

/// Uninitialised blocks for one T each, from a free list that only grows. Any thread may take and give back.
/// The registry points into a pool, so a pool must last as long as the process.
template <class T>
class PoolMemory {
public:
    explicit PoolMemory(const char* name) : m_name(name) {
        AddMemoryPoolItem(m_name, &m_max, &m_free, &m_used, sizeof(T));
    }

    ~PoolMemory() {
        const std::lock_guard lock(m_mutex);
        while (m_head) ::operator delete(std::exchange(m_head, m_head->next));
    }

    void* takeBlock() {
        const std::lock_guard lock(m_mutex);
        if (!m_head) grow();
        --m_free;
        ++m_used;
        return std::exchange(m_head, m_head->next);
    }

    void giveBack(void* block) {
        const std::lock_guard lock(m_mutex);
        push(block);
        --m_used;
    }

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    static constexpr int GROWTH = 9;

    void grow() {
        static_assert(alignof(T) <= alignof(std::max_align_t));
        for (int i = 0; i < GROWTH; ++i) {
            push(::operator new(std::max(sizeof(T), sizeof(FreeBlock))));
            ++m_max;
        }
    }

    void push(void* block) {
        m_head = ::new (block) FreeBlock{m_head};
        ++m_free;
    }

    unsigned long m_max = 0;  // always m_free + m_used
    unsigned long m_free = 0;
    unsigned long m_used = 0;
    const char* m_name;
    FreeBlock* m_head = nullptr;
    std::mutex m_mutex;
};

/// Holds the one pool of T, which is registered under the name `T::POOL_NAME` when the program starts.
template <class T>
struct PoolMemoryBase {
    static PoolMemory<T> memPool;
};

template <class T>
PoolMemory<T> PoolMemoryBase<T>::memPool{T::POOL_NAME};

}  // namespace hx
