/*
 * Searches a grid for a way from start to goal, opening cells in order of cost so far plus
 * estimate. A search sets up the grid, explores until the goal is first touched, follows the
 * parent links back to build the path, and then clears everything. The cell table refers to every
 * node made and is what clear frees from, while the open list is a heap of pointers to those still
 * to be expanded. The path must therefore be copied out before the clearing.
 */
#include "Town/AStar.h"

#include <algorithm>
#include <cstdlib>

namespace {

/// How far apart two cells are across the screen, in half cells. Costs and estimates go by this alone.
int across(AStar::Vec2 a, AStar::Vec2 b) { return std::abs((a.x + a.y) - (b.x + b.y)); }

}  // namespace

std::deque<AStar::Vec2> AStar::search(const Param& param) {
    std::deque<Vec2> path;
    if (!is_vlid_param(param) || param.start == param.end) return path;
    init_param(param);
    // The links run from goal to start, so each cell is put in front. The start has no parent and
    // ends the loop, which keeps it out of the path.
    for (const Node* node = explore(param); node && node->parent; node = node->parent) path.push_front(node->pos);
    clear();
    return path;
}

void AStar::clear() {
    for (Node* node : maps_) {
        // The size must match the one given to allocate. A node holds nothing that needs a
        // destructor.
        if (node) SamllObjectAllocator::instance()->free(node, sizeof(Node));
    }
    maps_.clear();
    open_list_.clear();
    width_ = height_ = 0;
    can_pass_ = nullptr;
}

bool AStar::is_vlid_param(const Param& param) {
    const auto fits = [&](Vec2 pos) { return pos.x < param.width && pos.y < param.height; };
    return param.can_pass && fits(param.start) && fits(param.end);
}

void AStar::init_param(const Param& param) {
    width_ = param.width;
    height_ = param.height;
    can_pass_ = param.can_pass;
    maps_.assign(size_t{width_} * height_, nullptr);
}

const AStar::Node* AStar::explore(const Param& param) {
    std::vector<Vec2> neighbours;
    neighbours.reserve(param.corner ? 8 : 4);
    open({.pos = param.start});
    while (!open_list_.empty()) {
        // Nodes do not move in memory, as the heap only shifts pointers, so this reference stays
        // good while neighbours are opened.
        Node& current = close_cheapest();
        find_canreach_pos(current.pos, param.corner, neighbours);
        for (const Vec2 pos : neighbours) {
            // A known neighbour is still open here, because canreach turns closed cells away.
            if (Node* known = node_at(pos)) {
                handle_found_node(current, *known);
            } else if (const Node* found = handle_not_found_node(current, pos, param.end); pos == param.end) {
                return found;
            }
        }
    }
    return nullptr;
}

bool AStar::canreach(Vec2 current, Vec2 target, bool corner) {
    if (!is_inside(target)) return false;
    if (const Node* node = node_at(target); node && node->state == NodeState::Closed) return false;
    // A straight step changes x + y by 1, a diagonal one by 0 or 2: from (5,5), (6,5) gives 1,
    // (6,6) gives 2 and (6,4) gives 0.
    if (across(current, target) == 1) return can_pass_(target);
    return corner && canreach(target) && canreach({target.x, current.y}) && canreach({current.x, target.y});
}

void AStar::find_canreach_pos(Vec2 current, bool corner, std::vector<Vec2>& out) {
    out.clear();
    // The subtraction is done in int, so 0 - 1 is -1 and is raised to 0. The far edges are left to
    // is_inside.
    for (int y = std::max(current.y - 1, 0); y <= current.y + 1; ++y) {
        for (int x = std::max(current.x - 1, 0); x <= current.x + 1; ++x) {
            const Vec2 target{static_cast<uint16_t>(x), static_cast<uint16_t>(y)};
            if (canreach(current, target, corner)) out.push_back(target);
        }
    }
}

uint16_t AStar::cost_through(const Node& current, Vec2 next) const {
    // With the default values, (5,5) to (6,6) costs 14, but (5,5) to (6,4) costs 10 like a
    // straight step.
    return current.g + (across(current.pos, next) == 2 ? oblique_value_ : step_value_);
}

void AStar::handle_found_node(Node& current, Node& found) {
    const uint16_t g = cost_through(current, found.pos);
    if (g >= found.g) return;
    found.g = g;
    found.parent = &current;
    // The estimate is unchanged and g has dropped, so f can only have fallen and the node only
    // needs to rise in the heap.
    percolate_up(get_node_index(found));
}

AStar::Node* AStar::handle_not_found_node(Node& current, Vec2 pos, Vec2 end) {
    // From (5,5) to a goal at (8,6) the sums are 10 and 14, which gives 4 * 10 = 40.
    const uint16_t estimate = step_value_ * across(end, pos);
    return open({.g = cost_through(current, pos), .h = estimate, .pos = pos, .parent = &current});
}

AStar::Node* AStar::open(const Node& node) {
    Node* listed = new (SamllObjectAllocator::instance()->allocate(sizeof(Node))) Node(node);
    listed->state = NodeState::Open;
    node_at(node.pos) = listed;
    open_list_.push_back(listed);
    percolate_up(open_list_.size() - 1);
    return listed;
}

AStar::Node& AStar::close_cheapest() {
    // The greater comparison puts the smallest f on top; percolate_up must keep to the same order.
    std::ranges::pop_heap(open_list_, std::greater(), &Node::f);
    Node& cheapest = *open_list_.back();
    open_list_.pop_back();
    cheapest.state = NodeState::Closed;
    return cheapest;
}

// A linear search. The node must be in the open list, or the result is the list's size.
size_t AStar::get_node_index(const Node& node) const {
    return std::ranges::find(open_list_, &node) - open_list_.begin();
}

void AStar::percolate_up(size_t index) {
    while (index > 0) {
        // An entry at 4 is compared with 1, and then with 0.
        const size_t parent = (index - 1) / 2;
        if (open_list_[index]->f() >= open_list_[parent]->f()) return;
        std::swap(open_list_[index], open_list_[parent]);
        index = parent;
    }
}
