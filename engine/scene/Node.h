#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

class Action;
class Canvas;
struct Listeners;

/// One element of the scene graph. Its own space has (0, 0) at the lower left of its box; the anchor, a fraction of
/// that box, is the point that lies at `position` in the parent and about which the node scales and turns.
/// A node may remove itself, or anything else, from inside any callback: what is removed lives to the frame's end.
class Node : public Ref {
public:
    static constexpr int NO_TAG = -1;

    Node();
    ~Node() override;
    /// The second phase of `make<T>`. It is not virtual, so that a subclass is free to take arguments.
    bool init() { return true; }

    // Place and look
    Vec2 position() const { return m_position; }
    virtual void setPosition(Vec2 position);
    Vec2 anchor() const { return m_anchor; }
    void setAnchor(Vec2 anchor);
    Size size() const { return m_size; }
    void setSize(Size size);
    float scale() const { return m_scale.x; }
    Vec2 scaleXY() const { return m_scale; }
    virtual void setScale(float scale) { setScaleXY({scale, scale}); }
    void setScaleXY(Vec2 scale);
    /// Degrees, clockwise.
    float rotation() const { return m_rotation; }
    void setRotation(float degrees);
    bool isVisible() const { return m_visible; }
    virtual void setVisible(bool visible) { m_visible = visible; }
    /// A node that is held back draws nothing and takes no touch, whatever its visibility says. Whatever makes room
    /// among crowded nodes holds some back, and leaves their showing and hiding to their owners.
    bool isHeldBack() const { return m_heldBack; }
    void setHeldBack(bool heldBack) { m_heldBack = heldBack; }
    /// Whether this and every ancestor is visible and not held back.
    bool isShown() const;
    /// The colour multiplies what the node draws; its alpha is not used.
    Color color() const { return m_tint.withAlpha(255); }
    void setColor(Color color) { m_tint = color.withAlpha(m_tint.a); }
    int opacity() const { return m_tint.a; }
    void setOpacity(int opacity);
    /// Whether the children take on the opacity (at first they do) and the colour (at first they do not).
    void setCascadeOpacity(bool cascade) { m_cascadeOpacity = cascade; }
    void setCascadeColor(bool cascade) { m_cascadeColor = cascade; }
    /// Children are drawn only inside this node's box.
    void setClipping(bool clipping) { m_clipping = clipping; }
    bool isClipping() const { return m_clipping; }

    // Identity
    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    /// Takes over place, look and identity, for cloning. Children, actions and callbacks stay as they are.
    void copyLookOf(const Node& other);

    // Spaces
    const Transform& toParentTransform() const;
    Transform toWorldTransform() const;
    Vec2 toWorld(Vec2 local) const { return toWorldTransform()(local); }
    Vec2 toLocal(Vec2 world) const { return toWorldTransform().inverse()(world); }
    /// The box in the node's own space, in the parent's and in the world's.
    Rect box() const { return {{}, m_size}; }
    Rect bounds() const { return toParentTransform().bounds(box()); }
    Rect worldBounds() const { return toWorldTransform().bounds(box()); }
    /// Whether a world point is in the box and not clipped away by an ancestor.
    bool containsPoint(Vec2 world) const;

    // The tree. Children draw by z-order, then in the order they were added or reordered; below 0, behind the parent.
    Node* parent() const { return m_parent; }
    /// In drawing order.
    const std::vector<RefPtr<Node>>& children() const;
    /// Takes the child from its present parent, if it has one. A null child is ignored.
    void addChild(Node* child);
    void addChild(Node* child, int zOrder);
    /// Removing stops the actions and scheduled callbacks of the whole subtree.
    void removeChild(Node* child);
    void removeAllChildren();
    void removeFromParent();
    /// Removes this from its parent and leaves its actions and callbacks to go on once it is added again.
    void detach();
    /// Direct children only.
    Node* childByName(std::string_view name) const;
    Node* childByTag(int tag) const;
    int zOrder() const { return m_zOrder; }
    void setZOrder(int zOrder);

    /// Whether the node is in the running scene. Actions and callbacks run only while it is.
    bool isRunning() const { return m_running; }

    // Actions (engine/action/Actions.h)
    /// Starts the action afresh and returns it.
    Action* run(Action* action);
    void stopAction(Action* action);
    /// Stops every action with that tag.
    void stopActionByTag(int tag);
    void stopAllActions();
    Action* actionByTag(int tag) const;
    bool hasActions() const;

    // Scheduled callbacks (see Scheduler)
    void schedule(std::string_view key, float interval, std::function<void(float dt)> callback);
    void scheduleOnce(std::string_view key, float delay, std::function<void(float dt)> callback);
    void unschedule(std::string_view key);
    void unscheduleAll();
    bool isScheduled(std::string_view key) const;
    /// Has `update` called every frame.
    void scheduleUpdate();
    void unscheduleUpdate();

    /// This node's touch, wheel and key callbacks (engine/scene/Input.h).
    Listeners& listeners();
    const Listeners* listenersIfAny() const { return m_listeners.get(); }

    // Hooks. An override of the first four calls the base, which passes the call on to the children.
    virtual void onEnter();
    virtual void onExit();
    /// The scene is on stage and any transition into it is over; follows `onEnter` at once for a node added later.
    virtual void onEnterFinished();
    /// The window, and with it `stage().visibleRect()`, has changed.
    virtual void onViewResized();
    virtual void update(float /*dt*/) {}

    /// Draws the subtree. `inherited` is the tint that cascades from above.
    virtual void visit(Canvas& canvas, const Transform& parentToWorld, Color inherited);

protected:
    /// Draws this node alone.
    virtual void draw(Canvas& /*canvas*/, const Transform& /*toWorld*/, Color /*tint*/) {}
    virtual void onSizeChanged() {}

private:
    friend class ActionRunner;

    void stopEverything();
    void notifyChildren(void (Node::*hook)(), bool whoseRunningIs);
    void addTimer(std::string_view key, float seconds, std::function<void(float)> callback, bool repeats);

    Vec2 m_position, m_anchor, m_scale{1, 1};
    Size m_size;
    float m_rotation = 0;
    mutable Transform m_toParent;
    Color m_tint;
    mutable bool m_transformStale = false, m_orderStale = false;
    bool m_visible = true, m_heldBack = false, m_cascadeOpacity = true, m_cascadeColor = false, m_clipping = false;
    bool m_running = false, m_enterFinished = false, m_hasTimers = false;

    Node* m_parent = nullptr;
    mutable std::vector<RefPtr<Node>> m_children;
    int m_zOrder = 0;
    std::uint64_t m_arrival = 0;
    int m_tag = NO_TAG;
    std::string m_name;

    std::vector<RefPtr<Action>> m_actions;  // a stopped one leaves a null until the runner's next pass
    int m_runnerSlot = -1;
    std::unique_ptr<Listeners> m_listeners;
};

}  // namespace engine
