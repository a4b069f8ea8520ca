/*
 * Serves small requests from free lists, one for each block size, threaded through the unused
 * blocks themselves, and cuts up a new chunk only when a list is empty. Both allocation and
 * freeing find the list from the size, so the two sizes must fall in the same class.
 */
#include "Town/BlockAllocator.h"

#include <algorithm>
#include <utility>

BlockAllocator::BlockAllocator() : chunks_(chunk_space_) {
    if (std::exchange(s_block_size_lookup_initialized_, true)) return;
    for (int size = 1; size <= MAX_BLOCK_SIZE; ++size) {
        // Size 32 gets class 1, an exact fit, and size 33 gets class 2, blocks of 64.
        s_block_size_lookup_[size] = std::ranges::lower_bound(block_sizes_, size) - block_sizes_.begin();
    }
}

void* BlockAllocator::allocate(int size) {
    if (size <= 0) return nullptr;
    if (size > MAX_BLOCK_SIZE) return ::operator new(size);
    const int size_class = s_block_size_lookup_[size];
    FreeBlock*& head = free_lists_[size_class];
    if (!head) add_chunk(size_class);
    return std::exchange(head, head->next);
}

void BlockAllocator::free(void* block, int size) {
    if (size <= 0 || !block) return;
    if (size > MAX_BLOCK_SIZE) return ::operator delete(block);
    FreeBlock*& head = free_lists_[s_block_size_lookup_[size]];
    head = new (block) FreeBlock{head};
}

void BlockAllocator::clear() {
    for (Chunk& chunk : chunks_) chunk = {};
    chunk_count_ = 0;
    free_lists_ = {};
}

void BlockAllocator::add_chunk(int size_class) {
    if (chunk_count_ == chunk_space_) chunks_.resize(chunk_space_ += DIRECTORY_STEP);
    const int block_size = block_sizes_[size_class];
    Chunk& chunk = chunks_[chunk_count_++];
    // Blocks of 96 fit 170 times into a chunk, and the last 64 bytes stay unused.
    chunk = {block_size, std::make_unique_for_overwrite<std::byte[]>(CHUNK_SIZE)};
    // Last block first, so that they are handed out in the order of their addresses.
    for (int i = CHUNK_SIZE / block_size - 1; i >= 0; --i) free(&chunk.blocks[i * block_size], block_size);
}
