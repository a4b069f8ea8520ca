#include "Common/PoolMemory.h"

#include <cstdio>
#include <span>

namespace hx {

// Set up before any code runs, so pools may register from static initialisers in any order.
constinit MemoryPoolItem G_MPC[MAX_MEMORY_POOLS] = {};
constinit int G_MPCP = 0;

void AddMemoryPoolItem(const char* name, unsigned long* max, unsigned long* free, unsigned long* used,
                       unsigned long itemSize) {
    if (G_MPCP < MAX_MEMORY_POOLS) G_MPC[G_MPCP++] = {name, max, free, used, itemSize};
}

unsigned long PoolMemoryGetMemorySize() {
    unsigned long bytes = 0;
    for (const MemoryPoolItem& pool : std::span(G_MPC, G_MPCP)) bytes += pool.itemSize * *pool.max;
    return bytes;
}

int PoolMemoryDumpInfo() {
    for (const MemoryPoolItem& pool : std::span(G_MPC, G_MPCP)) {
        std::printf("sizeof<%5zu> max<%5zu> free<%5zu> used<%5zu>", pool.itemSize, *pool.max, *pool.free, *pool.used);
        if (pool.name) std::printf(" name:%s\n", pool.name);
    }
    return G_MPCP;
}

}  // namespace hx
