/*
 * Runs actions on nodes: starting binds an action to its target, and stopping or finishing lets
 * that target go. The runner walks one list of nodes, each of which knows its slot in it. Leaving
 * the list only empties the slot, so callbacks can add and drop nodes during the walk, and the
 * gaps are closed afterwards.
 */
#include "engine/action/Action.h"

#include "engine/core/Forever.h"
#include "engine/scene/Node.h"

namespace engine {

void Action::start(Node& target) {
    stop();
    m_target = &target;
    m_done = false;
    onStart(target);
}

float Action::step(float dt) {
    if (m_target) onStep(*m_target, dt);
    return m_done ? dt : 0;
}

void Action::stop() {
    ++m_runId;
    // The target is cleared first, so a stop made from within onStop does not call it again.
    if (std::exchange(m_target, nullptr)) onStop();
}

void Action::finish() {
    m_target = nullptr;
    m_done = true;
}

ActionRunner& actionRunner() { return forever<ActionRunner>(); }

void ActionRunner::enroll(Node& node) {
    if (node.m_runnerSlot >= 0) return;
    node.m_runnerSlot = static_cast<int>(m_nodes.size());
    m_nodes.push_back(&node);
}

void ActionRunner::withdraw(Node& node) {
    if (node.m_runnerSlot >= 0) m_nodes[std::exchange(node.m_runnerSlot, -1)] = nullptr;
}

void ActionRunner::step(float dt) {
    // Nodes enrolled during the walk lie past count and wait for the next frame.
    for (std::size_t i = 0, count = m_nodes.size(); i < count; ++i) {
        const RefPtr<Node> node = m_nodes[i];
        if (!node) continue;
        stepNode(*node, dt);
        std::erase_if(node->m_actions, [](const auto& action) { return !action; });
        if (node->m_actions.empty()) withdraw(*node);
    }
    // Closes the gaps in order: with the middle one of three slots empty, the last node moves from
    // slot 2 to slot 1.
    int slot = 0;
    for (Node* node : m_nodes)
        if (node) m_nodes[node->m_runnerSlot = slot++] = node;
    m_nodes.resize(slot);
}

void ActionRunner::stepNode(Node& node, float dt) {
    for (std::size_t i = 0, count = node.m_actions.size(); i < count && node.isRunning(); ++i) {
        const RefPtr<Action> action = node.m_actions[i];
        if (!action) continue;
        if (action->target() == &node) action->step(dt);
        if (action->target() != &node) node.m_actions[i] = nullptr;
    }
}

}  // namespace engine
