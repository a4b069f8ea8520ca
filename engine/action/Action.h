#pragma once

#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Node;

/// Something that happens to a node over time. `Node::run` starts it; it may be run again, on one node at a time.
class Action : public Ref {
public:
    int tag() const { return m_tag; }
    Action* tagged(int tag) {
        m_tag = tag;
        return this;
    }
    /// Whether its last run came to its end. One that was stopped on the way is not done.
    bool isDone() const { return m_done; }
    /// Whether it has been started and has neither ended nor been stopped.
    bool isRunning() const { return m_target != nullptr; }
    Node* target() const { return m_target; }
    /// A new action that undoes this one; null for those that go to a fixed value.
    virtual Action* reversed() const { return nullptr; }

    // For the runner, and for actions made of others
    void start(Node& target);
    /// Returns the part of `dt` that it did not need.
    float step(float dt);
    void stop();

protected:
    virtual void onStart(Node& /*target*/) {}
    /// Moves on by `dt`. At its end it calls `finish` and leaves the unused time in `dt`.
    virtual void onStep(Node& target, float& dt) = 0;
    virtual void onStop() {}
    void finish();
    /// Changes with every start and stop, so a step can tell that a callback has interfered.
    unsigned runId() const { return m_runId; }

private:
    Node* m_target = nullptr;
    int m_tag = -1;
    unsigned m_runId = 0;
    bool m_done = false;
};

/// Steps the actions of every running node.
class ActionRunner {
public:
    void enroll(Node& node);
    void withdraw(Node& node);
    void step(float dt);

private:
    static void stepNode(Node& node, float dt);
    std::vector<Node*> m_nodes;
};

ActionRunner& actionRunner();

}  // namespace engine
