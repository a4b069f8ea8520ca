/*
 * Turns presses, moves, releases, wheel turns and keys into calls on the listeners of the running
 * scene's nodes. A press settles who hears a finger: its claimers and watchers are stored with it
 * in m_fingers, and deliver sends later moves and the end to those nodes without searching the
 * scene again. Callbacks may change the scene or the fingers, so lists of nodes hold references,
 * and a finger being delivered is a copy or has already left m_fingers.
 */
#include "engine/scene/Input.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Forever.h"
#include "engine/render/Display.h"
#include "engine/scene/Stage.h"

namespace engine {
namespace {

constexpr float PINCH_PER_NOTCH = 1.07f;
constexpr float PINCH_REACH = 200;  // from the centre to a finger: one notch must move it too far to pass for a tap

// Walks the tree in reverse drawing order, relying on children() being sorted by z order: with
// children at -1, 0 and 2 it yields 2, 0, the node itself, then -1. A hidden or held-back node
// takes its whole branch out.
void collectListening(Node& node, std::vector<RefPtr<Node>>& out) {
    if (!node.isVisible() || node.isHeldBack()) return;
    const auto& children = node.children();
    auto child = children.rbegin();
    for (; child != children.rend() && (*child)->zOrder() >= 0; ++child) collectListening(**child, out);
    if (node.listenersIfAny()) out.emplace_back(&node);
    for (; child != children.rend(); ++child) collectListening(**child, out);
}

/// Takes the callback by value, since it may replace itself.
template <class Result, class... Params, class... Args>
Result notify(std::function<Result(Params...)> callback, const Args&... args) {
    // An empty callback answers Result(), which is false for a bool, so a node without `began`
    // claims nothing.
    return callback ? callback(args...) : Result();
}

}  // namespace

Input& input() { return forever<Input>(); }

std::vector<RefPtr<Node>> Input::listeningNodes() const {
    std::vector<RefPtr<Node>> nodes;
    if (Scene* scene = stage().runningScene(); scene && !stage().isInTransition()) collectListening(*scene, nodes);
    return nodes;
}

void Input::press(Vec2 location, int id) {
    release(location, id);  // in case its release was lost
    Finger finger{{id, location, location, location}};
    const auto nodes = listeningNodes();
    bool swallowed = false;
    for (const auto& node : nodes) {
        if (!node->isRunning() || !notify(node->listeners().touch.began, finger.touch)) continue;
        finger.claimers.push_back(node);
        swallowed = node->listeners().touch.swallows;
        if (swallowed) break;
    }
    for (const auto& node : nodes) {
        const auto& all = node->listeners().touches;
        if (swallowed || !node->isRunning() || !(all.began || all.moved || all.ended)) continue;
        finger.watchers.push_back(node);
        notify(all.began, std::span(&finger.touch, 1));
    }
    // It stays a local until the callbacks have returned, since one that presses or releases
    // another finger would shift m_fingers.
    m_fingers.push_back(std::move(finger));
}

void Input::move(Vec2 location, int id) {
    const auto finger = std::ranges::find(m_fingers, id, [](const Finger& f) { return f.touch.id; });
    if (finger == m_fingers.end() || finger->touch.location == location) return;
    // The other fingers get a delta of zero. Otherwise one that went from 10 to 14 would report
    // those 4 again when a second one moves.
    for (Finger& each : m_fingers) each.touch.previous = each.touch.location;
    finger->touch.location = location;
    // A copy, since a callback may release the finger and erase the original.
    deliver(Finger(*finger), Phase::Moved);
}

void Input::release(Vec2 location, int id) {
    const auto found = std::ranges::find(m_fingers, id, [](const Finger& f) { return f.touch.id; });
    if (found == m_fingers.end()) return;
    Finger finger = std::move(*found);
    // Erased before anyone is told, so that a callback that releases the same finger finds nothing
    // to end twice.
    m_fingers.erase(found);
    finger.touch.previous = std::exchange(finger.touch.location, location);
    deliver(finger, Phase::Ended);
}

void Input::cancelTouches() {
    for (const Finger& finger : std::exchange(m_fingers, {})) deliver(finger, Phase::Cancelled);
}

void Input::deliver(const Finger& finger, Phase phase) {
    // A node that has left the scene in mid-touch is told so at the end, lest it come back looking pressed.
    const auto choose = [phase](const Node& node, const auto& callbacks) -> decltype(callbacks.moved) {
        if (phase == Phase::Moved) return node.isRunning() ? callbacks.moved : nullptr;
        return phase == Phase::Ended && node.isRunning() ? callbacks.ended : callbacks.cancelled;
    };
    for (const auto& node : finger.claimers) notify(choose(*node, node->listeners().touch), finger.touch);

    // A move carries every finger that is down, so that a pinch sees both.
    std::vector<Touch> touches;
    if (phase != Phase::Moved) touches.push_back(finger.touch);
    for (const Finger& each : m_fingers)
        if (phase == Phase::Moved && !each.watchers.empty()) touches.push_back(each.touch);
    for (const auto& node : finger.watchers)
        notify(choose(*node, node->listeners().touches), std::span<const Touch>(touches));
}

void Input::wheel(Vec2 location, float notches) {
    for (const auto& node : listeningNodes())
        if (notify(node->listeners().wheel, location, notches)) return;
    // Real fingers would get mixed up with the two that a pinch makes up, and a zero would be
    // raised to a whole notch below.
    if (m_fingers.empty() && notches != 0) {
        // Half a notch counts as 1 and ten count as 4, with the sign kept, so the factor lies
        // between about 0.76 and 1.31.
        const float steps = std::copysign(std::clamp(std::abs(notches), 1.f, 4.f), notches);
        pinch(location, std::pow(PINCH_PER_NOTCH, steps));
    }
}

void Input::pinch(Vec2 center, float factor) {
    const Vec2 reach{PINCH_REACH, 0};
    const Vec2 left = center - reach, right = center + reach;
    const Touch before[] = {{1, left, left, left}, {2, right, right, right}};
    // With a factor of 1.07 each finger goes from 200 to 214 points off the centre, so their
    // distance grows from 400 to 428.
    const Touch after[] = {{1, center - reach * factor, left, left}, {2, center + reach * factor, right, right}};
    for (const auto& node : listeningNodes()) {
        notify(node->listeners().touches.began, std::span(before));
        notify(node->listeners().touches.moved, std::span(after));
        notify(node->listeners().touches.ended, std::span(after));
    }
}

void Input::backKey() {
    for (const auto& node : listeningNodes())
        if (node->isRunning()) notify(node->listeners().backKey);
}

void Input::escapeKey() {
    std::vector<RefPtr<Node>> asked;
    for (const auto& node : listeningNodes())
        if (node->listeners().escapeKey) asked.push_back(node);
    std::ranges::stable_sort(asked, {}, [](const RefPtr<Node>& node) { return node->listeners().escapeRank; });
    // One that an answer before it has removed is not asked.
    for (const auto& node : asked)
        if (node->isRunning() && notify(node->listeners().escapeKey)) return;
    backKey();
}

void Input::setTextTarget(TextTarget* target, Rect area) {
    // The new target is in place before the old one hears of its loss. Setting the same target
    // again only updates the area.
    if (TextTarget* previous = std::exchange(m_textTarget, target); previous && previous != target)
        previous->focusLost();
    if (!display().isOpen()) return;
    if (!m_textTarget) return SDL_StopTextInput();
    const Vec2 corner = display().worldToWindow({area.left(), area.top()});
    const Vec2 extent = display().worldToWindow({area.right(), area.bottom()}) - corner;
    SDL_Rect rect{int(corner.x), int(corner.y), int(extent.x), int(extent.y)};
    SDL_SetTextInputRect(&rect);
    SDL_StartTextInput();
}

}  // namespace engine
