#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "Town/BlockAllocator.h"
#include "Town/Singleton.h"

/// Finds a way over a grid of cells. It takes the first way that touches the goal, which need not be the cheapest.
class AStar {
public:
    struct Vec2 {
        uint16_t x = 0;
        uint16_t y = 0;
        bool operator==(const Vec2&) const = default;
    };

    struct Param {
        bool corner = false;  // whether diagonal steps are allowed; they never cut a corner
        uint16_t height = 0;
        uint16_t width = 0;
        Vec2 start;
        Vec2 end;
        std::function<bool(const Vec2&)> can_pass;
    };

    /// Every walk is a search of its own and may touch thousands of cells, so all searches share one pool of nodes.
    class SamllObjectAllocator : public BlockAllocator, public Singleton<SamllObjectAllocator> {};

    AStar() = default;
    AStar(const AStar&) = delete;
    AStar& operator=(const AStar&) = delete;
    ~AStar() { clear(); }

    int step_value() const { return step_value_; }
    int oblique_value() const { return oblique_value_; }
    void set_step_value(int value) { step_value_ = value; }
    void set_oblique_value(int value) { oblique_value_ = value; }

    /// The cells after the start, up to and including the goal. Empty when there is no way, or no need of one.
    std::deque<Vec2> search(const Param& param);
    void clear();

private:
    enum class NodeState : uint32_t { NotListed, Open, Closed };

    struct Node {
        uint16_t g = 0;  // the cost of the best known way from the start
        uint16_t h = 0;  // the estimate of what is left
        Vec2 pos;
        NodeState state = NodeState::NotListed;
        Node* parent = nullptr;

        int f() const { return g + h; }
    };

    static bool is_vlid_param(const Param& param);
    void init_param(const Param& param);
    /// The goal's node, or null.
    const Node* explore(const Param& param);

    Node*& node_at(Vec2 pos) { return maps_[pos.y * width_ + pos.x]; }
    bool is_inside(Vec2 pos) const { return pos.x < width_ && pos.y < height_; }
    bool canreach(Vec2 pos) const { return is_inside(pos) && can_pass_(pos); }
    bool canreach(Vec2 current, Vec2 target, bool corner);
    void find_canreach_pos(Vec2 current, bool corner, std::vector<Vec2>& out);
    uint16_t cost_through(const Node& current, Vec2 next) const;
    void handle_found_node(Node& current, Node& found);
    Node* handle_not_found_node(Node& current, Vec2 pos, Vec2 end);

    Node* open(const Node& node);
    Node& close_cheapest();
    size_t get_node_index(const Node& node) const;
    void percolate_up(size_t index);

    int step_value_ = 10;
    int oblique_value_ = 14;
    std::vector<Node*> maps_;  // by cell; null where the search has not been
    uint16_t height_ = 0;
    uint16_t width_ = 0;
    std::function<bool(const Vec2&)> can_pass_;
    std::vector<Node*> open_list_;  // a heap with the smallest f on top
};
