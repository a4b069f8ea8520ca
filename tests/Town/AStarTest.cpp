/*
 * Checks the path search cell by cell on small maps drawn as text, and the pool that its nodes
 * come from. A search gets the grid, both ends and a test for free cells in one Param, and returns
 * the cells after the start up to the goal, or nothing when there is no way.
 */
#include "Town/AStar.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Path = std::deque<AStar::Vec2>;
using Rows = std::vector<std::string>;  // the first row is y = 0, and '#' blocks the way

const Rows OPEN(10, std::string(10, '.'));

// The callback keeps its own copy of the rows, so a map may be a temporary. at() throws for a cell
// outside the map, so a search that asks beyond the edge fails the test.
AStar::Param request(const Rows& rows, AStar::Vec2 start, AStar::Vec2 end, bool corner = true) {
    return {corner,
            static_cast<uint16_t>(rows.size()),
            static_cast<uint16_t>(rows[0].size()),
            start,
            end,
            [rows](AStar::Vec2 cell) { return rows.at(cell.y).at(cell.x) != '#'; }};
}

std::string text(const Path& path) {
    std::string cells;
    for (const auto [x, y] : path) cells += (cells.empty() ? "" : " ") + std::to_string(x) + "," + std::to_string(y);
    return cells;
}

TEST(AStarTest, FindsTheseRoutes) {
    const struct {
        const char* what;
        AStar::Param param;
        const char* path;
    } cases[] = {
        {"diagonal", request(OPEN, {0, 0}, {3, 3}), "1,1 2,2 3,3"},
        {"the first way that touches the goal", request(OPEN, {0, 0}, {3, 0}), "1,1 2,1 3,0"},
        {"no diagonals", request(OPEN, {0, 0}, {3, 0}, false), "1,0 2,0 3,0"},
        {"round a wall, cutting no corner", request({".#.", ".#.", "..."}, {0, 0}, {2, 0}), "0,1 0,2 1,2 2,2 2,1 2,0"},
        {"out of a blocked cell", request({"#.."}, {0, 0}, {2, 0}), "1,0 2,0"},
        {"no squeezing between two corners", request({".#", "#."}, {0, 0}, {1, 1}), ""},
        {"a blocked goal", request({"..", ".#"}, {0, 0}, {1, 1}), ""},
        {"already there", request(OPEN, {4, 4}, {4, 4}), ""},
        {"start outside", request(OPEN, {10, 0}, {1, 1}), ""},
        {"goal outside", request(OPEN, {0, 0}, {1, 10}), ""},
        {"no callback", {true, 10, 10, {0, 0}, {1, 1}, nullptr}, ""},
    };
    AStar finder;  // one for all: a search leaves nothing behind
    for (const auto& [what, param, path] : cases) EXPECT_EQ(text(finder.search(param)), path) << what;
}

TEST(AStarTest, SearchesReuseTheirNodes) {
    // The goal is blocked, so neither search can arrive, and the second has to live on the nodes
    // that the first gave back.
    Rows walled(80, std::string(80, '.'));
    walled[79][79] = '#';
    AStar().search(request(walled, {0, 0}, {79, 79}));
    const int chunks = AStar::SamllObjectAllocator::instance()->chunk_count();
    EXPECT_GT(chunks, 1);
    AStar().search(request(walled, {40, 40}, {79, 79}));
    EXPECT_EQ(AStar::SamllObjectAllocator::instance()->chunk_count(), chunks);
}

TEST(BlockAllocatorTest, PoolsSmallBlocksBySize) {
    BlockAllocator pool;
    EXPECT_EQ(pool.allocate(0), nullptr);
    pool.free(pool.allocate(641), 641);
    EXPECT_EQ(pool.chunk_count(), 0);

    auto* first = static_cast<char*>(pool.allocate(24));
    // 24 bytes take a block of 32. Below, 16 bytes come from another size and leave the freed
    // block alone, while 17 round up to 32 and get it.
    EXPECT_EQ(pool.allocate(24), first + 32);
    pool.free(first, 24);
    EXPECT_NE(pool.allocate(16), first);
    EXPECT_EQ(pool.allocate(17), first);

    pool.clear();
    // One block more than 128 chunks hold, which forces a 129th chunk and a table with room for
    // 256.
    for (int i = 0; i <= 128 * (BlockAllocator::CHUNK_SIZE / 640); ++i) pool.allocate(640);
    EXPECT_EQ(pool.chunk_count(), 129);
    EXPECT_EQ(pool.chunk_space(), 256);
}

}  // namespace
