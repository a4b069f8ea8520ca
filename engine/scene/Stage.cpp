/*
 * Keeps the scene stack, runs each frame's work and fits the design area to the window. Pushing
 * and popping touch only the stack; `switchScenes` later compares its top with the running scene
 * and calls the exit and enter hooks. This lets a callback change scenes without ending the one it
 * is running in. `settle` runs after the second switch, and the pool is drained last, so that
 * objects removed during the step outlive its callbacks.
 */
#include "engine/scene/Stage.h"

#include <algorithm>

#include "engine/action/Action.h"
#include "engine/core/Forever.h"
#include "engine/core/Scheduler.h"
#include "engine/render/Canvas.h"
#include "engine/scene/Input.h"

namespace engine {

Stage& stage() { return forever<Stage>(); }

void Stage::pushScene(Scene* scene) {
    if (scene) m_stack.emplace_back(scene);
}

void Stage::replaceScene(Scene* scene) {
    if (!scene) return;
    pushScene(scene);
    if (m_stack.size() < 2) return;
    // The old top is moved above the new one so that `popScene` can release it: [A, B] with C
    // becomes [A, B, C], [A, C, B], then [A, C].
    std::swap(m_stack.back(), *(m_stack.end() - 2));
    popScene();
}

void Stage::popScene() {
    if (m_stack.size() < 2) return;
    // The stack may hold the last reference, and the caller may be inside one of this scene's
    // callbacks.
    m_stack.back()->keepForFrame();
    m_stack.pop_back();
}

void Stage::popToBottomScene() {
    while (m_stack.size() > 1) popScene();
}

bool Stage::isInTransition() const { return dynamic_cast<Transition*>(m_running.get()) != nullptr; }

void Stage::switchScenes() {
    if (topScene() == m_running) return;
    input().cancelTouches();
    input().setTextTarget(nullptr);
    const RefPtr<Scene> next = topScene();
    const RefPtr<Scene> previous = m_running;
    auto* transition = dynamic_cast<Transition*>(next.get());
    // A transition takes over the outgoing scene still running, so `onExit` is not called on it
    // here.
    if (transition)
        transition->m_outgoing = previous;
    else if (previous)
        previous->onExit();

    m_running = next;
    canvas().forgetPictures();
    if (!next) return;
    if (!next->isRunning()) next->onEnter();
    next->onEnterFinished();
}

void Stage::step(float dt) {
    switchScenes();
    scheduler().step(dt);
    actionRunner().step(dt);
    switchScenes();
    settle();
    Ref::drainPool();
}

void Stage::settleEachStep(const void* owner, std::function<void()> callback) {
    auto shared = std::make_shared<std::function<void()>>(std::move(callback));
    const auto found = std::ranges::find(m_settlers, owner, &Settler::owner);
    if (found != m_settlers.end()) {
        found->callback = std::move(shared);
    } else {
        m_settlers.push_back({owner, std::move(shared)});
    }
}

void Stage::stopSettling(const void* owner) {
    std::erase_if(m_settlers, [owner](const Settler& settler) { return settler.owner == owner; });
}

void Stage::settle() {
    // A callback may stop itself or another one, or start one, which then waits for the next step.
    const std::vector<Settler> settlers = m_settlers;
    for (const Settler& settler : settlers) {
        const auto still = std::ranges::find(m_settlers, settler.owner, &Settler::owner);
        // The shared pointer tells whether the callback is still the one that was copied. One
        // replaced during this pass has a new pointer and waits for the next step, and the copy
        // keeps a callback alive while it stops itself.
        if (still != m_settlers.end() && still->callback == settler.callback) (*settler.callback)();
    }
}

void Stage::draw() {
    canvas().begin(nullptr, m_frameSize, worldToPixels());
    if (m_running) m_running->visit(canvas(), {}, WHITE);
    canvas().end();
}

void Stage::clear() {
    m_stack.clear();
    switchScenes();
    scheduler().clear();
    m_settlers.clear();
    Ref::drainPool();
    m_paused = m_quitting = false;
}

void Stage::setDesignSize(Size size) {
    m_designSize = size;
    fitView();
}

void Stage::setFrameSize(Size pixels) {
    // A window without area would make the scale 0, and `fitView` divides by it.
    if (pixels == m_frameSize || pixels.width < 1 || pixels.height < 1) return;
    m_frameSize = pixels;
    fitView();
}

void Stage::fitView() {
    // The larger ratio covers the window. At 1280 by 960 pixels, a design of 1136 by 640 gets
    // max(1.13, 1.5) = 1.5, so about 853 by 640 points are visible, starting at x = 141.
    m_pixelsPerPoint = std::max(m_frameSize.width / m_designSize.width, m_frameSize.height / m_designSize.height);
    const Size size = m_frameSize / m_pixelsPerPoint;
    m_visible = {m_designSize.center() - size.center(), size};
    // Iterates over a copy, as a hook may change the stack.
    for (const auto& scene : std::vector(m_stack)) scene->onViewResized();
}

Transform Stage::worldToPixels() const {
    return {{m_pixelsPerPoint, 0}, {0, -m_pixelsPerPoint}, Vec2(-m_visible.left(), m_visible.top()) * m_pixelsPerPoint};
}

}  // namespace engine
