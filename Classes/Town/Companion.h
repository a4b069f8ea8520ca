#pragma once

#include "engine/scene/Node.h"

/// A node that a map object keeps beside itself on the render layer. It leaves that layer when it is let go of.
template <class T>
class Companion {
public:
    Companion() = default;
    Companion(Companion&&) = default;
    ~Companion() { *this = nullptr; }
    Companion& operator=(T* node) {
        if (m_node && m_node != node) m_node->removeFromParent();
        m_node = node;
        return *this;
    }

    T* get() const { return m_node; }
    T* operator->() const { return m_node; }
    operator T*() const { return m_node; }

    // These do nothing without a node.
    void moveTo(engine::Vec2 position) const {
        if (m_node) m_node->setPosition(position);
    }
    void reorder(int zOrder) const {
        if (m_node) m_node->setZOrder(zOrder);
    }
    void show(bool visible) const {
        if (m_node) m_node->setVisible(visible);
    }
    bool isVisible() const { return m_node && m_node->isVisible(); }

private:
    engine::RefPtr<T> m_node;
};
