/*
 * Keeps a tree of nodes with their places, drawing order, actions and timers. Changes of place or
 * z order just mark a transform or a parent's list as stale, and toParentTransform and children()
 * do the work when next asked. Parents hold their children by reference count, while the pointer
 * back up is a plain one that detach and the destructor clear. Entering and leaving run down the
 * tree over copies of the child lists, since hooks may change them.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <numbers>
#include <tuple>

#include "engine/action/Action.h"
#include "engine/core/Scheduler.h"
#include "engine/render/Canvas.h"
#include "engine/scene/Input.h"

namespace engine {
namespace {

constexpr std::string_view UPDATE_KEY = "Node::update";

// Breaks ties of z order: among equals, the later arrival draws later. One count serves all
// parents.
std::uint64_t nextArrival() {
    static std::uint64_t count = 0;
    return ++count;
}

}  // namespace

Node::Node() = default;

Node::~Node() {
    stopAllActions();
    unscheduleAll();
    actionRunner().withdraw(*this);
    for (const auto& child : m_children) {
        child->m_parent = nullptr;
        if (child->refCount() > 1) child->stopEverything();  // it outlives us, and must not resume in its next home
    }
}

// Place and look

void Node::setPosition(Vec2 position) {
    m_position = position;
    m_transformStale = true;
}

void Node::setAnchor(Vec2 anchor) {
    m_anchor = anchor;
    m_transformStale = true;
}

void Node::setSize(Size size) {
    if (size == m_size) return;
    m_size = size;
    m_transformStale = true;
    onSizeChanged();
}

void Node::setScaleXY(Vec2 scale) {
    m_scale = scale;
    m_transformStale = true;
}

void Node::setRotation(float degrees) {
    m_rotation = degrees;
    m_transformStale = true;
}

void Node::setOpacity(int opacity) { m_tint = m_tint.withAlpha(std::clamp(opacity, 0, 255)); }

bool Node::isShown() const { return m_visible && !m_heldBack && (!m_parent || m_parent->isShown()); }

// Place, size and z order go through the setters, which mark caches stale and call onSizeChanged.
// Children, actions, timers and listeners stay as they are.
void Node::copyLookOf(const Node& other) {
    setSize(other.m_size);
    setAnchor(other.m_anchor);
    setPosition(other.m_position);
    setScaleXY(other.m_scale);
    setRotation(other.m_rotation);
    setVisible(other.m_visible);
    setZOrder(other.m_zOrder);
    m_tint = other.m_tint;
    m_cascadeOpacity = other.m_cascadeOpacity;
    m_cascadeColor = other.m_cascadeColor;
    m_clipping = other.m_clipping;
    m_name = other.m_name;
    m_tag = other.m_tag;
}

// Spaces

const Transform& Node::toParentTransform() const {
    if (!m_transformStale) return m_toParent;
    const float radians = m_rotation * std::numbers::pi_v<float> / 180;
    const float cos = radians == 0 ? 1 : std::cos(radians), sin = radians == 0 ? 0 : std::sin(radians);
    m_toParent.xAxis = Vec2(cos, -sin) * m_scale.x;
    m_toParent.yAxis = Vec2(sin, cos) * m_scale.y;
    // Puts the anchor at the position, which needs the axes set above. Unturned and at scale 1, a
    // size of 100 by 40 with anchor (0.5, 0.5) at (300, 200) gets the origin (250, 180).
    m_toParent.origin = m_position - m_toParent.direction({m_anchor.x * m_size.width, m_anchor.y * m_size.height});
    m_transformStale = false;
    return m_toParent;
}

// Worked out anew up the whole chain at each call. Only the step to the parent is cached, so
// moving a parent need not mark its descendants.
Transform Node::toWorldTransform() const {
    return m_parent ? m_parent->toWorldTransform() * toParentTransform() : toParentTransform();
}

bool Node::containsPoint(Vec2 world) const {
    if (!box().contains(toLocal(world))) return false;
    // The nearest clipping ancestor asks the next one in turn, so the point must lie in all of
    // them. Ancestors that do not clip have no say.
    for (const Node* above = m_parent; above; above = above->m_parent)
        if (above->m_clipping) return above->containsPoint(world);
    return true;
}

// The tree

const std::vector<RefPtr<Node>>& Node::children() const {
    if (m_orderStale) {
        // An insertion sort: a town of hundreds has only a few out of place in any frame.
        const auto drawsBefore = [](const RefPtr<Node>& a, const RefPtr<Node>& b) {
            return a->m_zOrder != b->m_zOrder ? a->m_zOrder < b->m_zOrder : a->m_arrival < b->m_arrival;
        };
        // With z orders 0, 2, 5, 1, the 1 is rotated in before the 2. A binary search will do,
        // since all before `it` is sorted by then.
        for (auto it = m_children.begin(); it != m_children.end(); ++it)
            if (it != m_children.begin() && drawsBefore(*it, *(it - 1)))
                std::rotate(std::upper_bound(m_children.begin(), it, *it, drawsBefore), it, it + 1);
        m_orderStale = false;
    }
    return m_children;
}

void Node::addChild(Node* child) {
    if (child) addChild(child, child->m_zOrder);
}

void Node::addChild(Node* child, int zOrder) {
    if (!child) return;
    child->detach();
    child->m_parent = this;
    child->m_zOrder = zOrder;
    child->m_arrival = nextArrival();
    // The newest arrival comes last among equals, so only a higher z order at the back puts the
    // list out of order.
    if (!m_children.empty() && m_children.back()->m_zOrder > zOrder) m_orderStale = true;
    m_children.emplace_back(child);
    if (m_running) child->onEnter();
    // For a child added while this node is still entering, this waits for the node's own
    // onEnterFinished.
    if (m_enterFinished && child->m_running && !child->m_enterFinished) child->onEnterFinished();
}

void Node::detach() {
    if (!m_parent) return;
    // The erase below may drop the last reference, and m_parent is still written after it.
    keepForFrame();
    const RefPtr<Node> parent = m_parent;
    if (m_running) onExit();
    if (m_parent != parent) return;  // its exit has moved it already
    std::erase(parent->m_children, RefPtr<Node>(this));
    m_parent = nullptr;
}

void Node::removeFromParent() {
    if (!m_parent) return;
    detach();
    // If its exit has given it a new parent, its actions and timers go on there.
    if (!m_parent) stopEverything();
}

void Node::removeChild(Node* child) {
    if (child && child->m_parent == this) child->removeFromParent();
}

void Node::removeAllChildren() {
    for (const auto& child : std::vector(m_children)) removeChild(child);
}

Node* Node::childByName(std::string_view name) const {
    for (const auto& child : children())
        if (child->m_name == name) return child;
    return nullptr;
}

Node* Node::childByTag(int tag) const {
    for (const auto& child : children())
        if (child->m_tag == tag) return child;
    return nullptr;
}

void Node::setZOrder(int zOrder) {
    if (zOrder == m_zOrder) return;
    m_zOrder = zOrder;
    // Counts as a new arrival, so it draws after siblings that already have this z order.
    m_arrival = nextArrival();
    if (m_parent) m_parent->m_orderStale = true;
}

// Entering and leaving

void Node::notifyChildren(void (Node::*hook)(), bool whoseRunningIs) {
    // A copy, and a fresh look at each child, because a hook may add and remove children.
    for (const auto& child : std::vector(children()))
        if (child->m_parent == this && child->m_running == whoseRunningIs) (child->*hook)();
}

void Node::onEnter() {
    // Set first, so that a child that a hook adds meanwhile enters at once through addChild; the
    // copied list would miss it.
    m_running = true;
    if (m_hasTimers) scheduler().setPaused(this, false);
    for (const auto& child : std::vector(children()))
        if (m_running && child->m_parent == this && !child->m_running) child->onEnter();
}

void Node::onEnterFinished() {
    m_enterFinished = true;
    for (const auto& child : std::vector(children()))
        if (child->m_parent == this && child->m_running && !child->m_enterFinished) child->onEnterFinished();
}

void Node::onExit() {
    // Cleared first, so that a child added during the exit is not entered. Timers are paused, not
    // dropped, and resume in onEnter.
    m_running = m_enterFinished = false;
    if (m_hasTimers) scheduler().setPaused(this, true);
    notifyChildren(&Node::onExit, true);
}

void Node::onViewResized() { notifyChildren(&Node::onViewResized, m_running); }

void Node::stopEverything() {
    stopAllActions();
    unscheduleAll();
    for (std::size_t i = 0; i < m_children.size(); ++i) m_children[i]->stopEverything();
}

// Actions

Action* Node::run(Action* action) {
    if (!action) return nullptr;
    // Keeps the action alive while its former node, perhaps the last to hold it, lets go.
    const RefPtr<Action> held = action;
    if (action->target()) action->target()->stopAction(action);
    stopAction(action);
    m_actions.push_back(held);
    actionRunner().enroll(*this);
    action->start(*this);
    return action;
}

void Node::stopAction(Action* action) {
    const auto slot = std::ranges::find(m_actions, action, &RefPtr<Action>::get);
    if (!action || slot == m_actions.end()) return;
    // The slot is emptied rather than erased, so that loops by index over m_actions keep their
    // place. This is also why a null `action` is refused above: it would match an empty slot.
    // Taking the action out before stop() keeps a nested call from stopping it twice.
    std::exchange(*slot, nullptr)->stop();
}

void Node::stopActionByTag(int tag) {
    while (Action* action = actionByTag(tag)) stopAction(action);
}

void Node::stopAllActions() {
    for (std::size_t i = 0; i < m_actions.size(); ++i) stopAction(m_actions[i]);
}

Action* Node::actionByTag(int tag) const {
    for (const auto& action : m_actions)
        if (action && action->isRunning() && action->tag() == tag) return action;
    return nullptr;
}

bool Node::hasActions() const {
    return std::ranges::any_of(m_actions, [](const auto& action) { return action && action->isRunning(); });
}

// Scheduled callbacks

void Node::addTimer(std::string_view key, float seconds, std::function<void(float)> callback, bool repeats) {
    m_hasTimers = true;
    const auto repeat = repeats ? Scheduler::Repeat::Forever : Scheduler::Repeat::Once;
    scheduler().schedule(this, key, seconds, std::move(callback), repeat, this);
    if (!m_running) scheduler().setPaused(this, true);
}

void Node::schedule(std::string_view key, float interval, std::function<void(float)> callback) {
    addTimer(key, interval, std::move(callback), true);
}

void Node::scheduleOnce(std::string_view key, float delay, std::function<void(float)> callback) {
    addTimer(key, delay, std::move(callback), false);
}

void Node::unschedule(std::string_view key) {
    if (m_hasTimers) scheduler().unschedule(this, key);
}

void Node::unscheduleAll() {
    if (std::exchange(m_hasTimers, false)) scheduler().unscheduleAll(this);
}

bool Node::isScheduled(std::string_view key) const { return m_hasTimers && scheduler().isScheduled(this, key); }

void Node::scheduleUpdate() {
    schedule(UPDATE_KEY, 0, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() { unschedule(UPDATE_KEY); }

Listeners& Node::listeners() {
    if (!m_listeners) m_listeners = std::make_unique<Listeners>();
    return *m_listeners;
}

// Drawing

void Node::visit(Canvas& canvas, const Transform& parentToWorld, Color inherited) {
    if (!m_visible || m_heldBack) return;
    const Color tint = m_tint * inherited;
    // Without cascading opacity the children may still show, so an invisible node goes on.
    if (tint.a == 0 && m_cascadeOpacity) return;
    const Transform toWorld = parentToWorld * toParentTransform();
    if (m_children.empty()) return draw(canvas, toWorld, tint);
    // Children of a node that does not clip may reach outside its box, so only a clipping one can
    // be skipped whole.
    if (m_clipping && !canvas.canSee(toWorld.bounds(box()))) return;

    const Color passedOn = (m_cascadeColor ? tint : WHITE).withAlpha(m_cascadeOpacity ? tint.a : 255);
    const auto& sorted = children();
    std::size_t next = 0;
    const auto visitChildrenWhile = [&](auto condition) {
        if (next >= sorted.size() || !condition(*sorted[next])) return;
        // Pushed separately for the children behind and those in front, so the node's own drawing
        // in between is not clipped to its box.
        if (m_clipping) canvas.pushClip(toWorld.bounds(box()));
        for (; next < sorted.size() && condition(*sorted[next]); ++next) sorted[next]->visit(canvas, toWorld, passedOn);
        if (m_clipping) canvas.popClip();
    };
    visitChildrenWhile([](const Node& child) { return child.m_zOrder < 0; });
    draw(canvas, toWorld, tint);
    visitChildrenWhile([](const Node&) { return true; });
}

}  // namespace engine
