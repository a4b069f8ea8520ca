#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

/// A pool for small objects. It cuts large chunks into blocks of a few fixed sizes and keeps freed blocks for reuse.
class BlockAllocator {
public:
    static constexpr int CHUNK_SIZE = 16384;
    static constexpr int MAX_BLOCK_SIZE = 640;  // anything larger comes from the general heap

    BlockAllocator();

    /// Null for a size of 0.
    void* allocate(int size);
    /// `size` is the one that the block was asked for with.
    void free(void* block, int size);
    /// Gives back every chunk, and with them every pooled block that is still in use.
    void clear();

    int chunk_count() const { return chunk_count_; }
    int chunk_space() const { return chunk_space_; }

private:
    static constexpr int DIRECTORY_STEP = 128;
    static constexpr std::array block_sizes_{16, 32, 64, 96, 128, 160, 192, 224, 256, 320, 384, 448, 512, 640};

    struct Chunk {
        int block_size = 0;
        std::unique_ptr<std::byte[]> blocks;
    };
    struct FreeBlock {
        FreeBlock* next;
    };

    void add_chunk(int size_class);

    int chunk_count_ = 0;
    int chunk_space_ = DIRECTORY_STEP;
    std::vector<Chunk> chunks_;
    std::array<FreeBlock*, block_sizes_.size()> free_lists_{};

    static inline std::array<uint8_t, MAX_BLOCK_SIZE + 1> s_block_size_lookup_;  // size -> the smallest class for it
    static inline bool s_block_size_lookup_initialized_ = false;
};
