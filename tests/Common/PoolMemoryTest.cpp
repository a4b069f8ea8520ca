/*
 * Exercises the block pool through two element types, each with a static pool of its own, and
 * reads the counters back from the dump on standard output. One test follows growth and reuse; the
 * other lets two threads compete for blocks.
 */
#include "Common/PoolMemory.h"

#include <gmock/gmock.h>

namespace {

struct Crate {
    static constexpr const char* POOL_NAME = "Crate";
    char bytes[40];
};

struct Token {
    static constexpr const char* POOL_NAME = "Token";
    size_t owner;
};

std::string dump() {
    testing::internal::CaptureStdout();
    EXPECT_EQ(hx::PoolMemoryDumpInfo(), hx::G_MPCP);
    return testing::internal::GetCapturedStdout();
}

TEST(PoolMemory, GrowsByNineAndReusesTheLastBlockGivenBack) {
    auto& pool = hx::PoolMemoryBase<Crate>::memPool;
    const unsigned long before = hx::PoolMemoryGetMemorySize();
    std::set<void*> blocks;
    // Ten blocks take two growths of nine: 18 in all, 8 left free.
    for (int i = 0; i < 10; ++i) blocks.insert(new (pool.takeBlock()) Crate{});
    EXPECT_EQ(blocks.size(), 10u);
    EXPECT_THAT(dump(), testing::HasSubstr("sizeof<   40> max<   18> free<    8> used<   10> name:Crate\n"));
    EXPECT_EQ(hx::PoolMemoryGetMemorySize() - before, 18 * sizeof(Crate));

    for (void* block : blocks) pool.giveBack(block);
    void* again = pool.takeBlock();
    // The set runs in ascending address order, so the block given back last is its greatest
    // element.
    EXPECT_EQ(again, *blocks.rbegin());
    pool.giveBack(again);
    EXPECT_THAT(dump(), testing::HasSubstr("max<   18> free<   18> used<    0> name:Crate\n"));
}

TEST(PoolMemory, NeverHandsOneBlockToTwoThreads) {
    const auto work = [](size_t owner) {
        auto& pool = hx::PoolMemoryBase<Token>::memPool;
        for (int i = 0; i < 20000; ++i) {
            // The volatile read must fetch the value from the block, so another thread's write
            // there would show.
            volatile Token* token = new (pool.takeBlock()) Token{owner};
            const size_t found = token->owner;
            ASSERT_EQ(found, owner);
            pool.giveBack(const_cast<Token*>(token));
        }
    };
    std::thread other(work, 1);
    work(2);
    other.join();
    // The threads hold at most two blocks together, so one growth is enough.
    EXPECT_THAT(dump(), testing::HasSubstr("max<    9> free<    9> used<    0> name:Token\n"));
}

}  // namespace
