#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Scene.h"

namespace engine {

/// The scene stack, the frame, and the mapping between the window and design points.
/// The stack changes at once, but the scene that runs changes only between frames, so any callback may switch.
class Stage {
public:
    // The stack
    void pushScene(Scene* scene);
    /// Replaces the top scene, or starts the stack.
    void replaceScene(Scene* scene);
    /// The bottom scene is never popped.
    void popScene();
    void popToBottomScene();
    Scene* runningScene() const { return m_running; }
    /// The scene that will run from the next frame on.
    Scene* topScene() const { return m_stack.empty() ? nullptr : m_stack.back().get(); }
    int sceneCount() const { return static_cast<int>(m_stack.size()); }
    bool isInTransition() const;

    // The frame
    /// Moves the world on: posted tasks, scheduled callbacks, actions, scene switches, and the pool.
    void step(float dt);
    /// Calls `callback` at the end of every step, after the callbacks and the actions, for what has to be settled on
    /// the frame as it will be seen: whatever a callback or an action made or moved on the way is there by then. One
    /// for each owner; a later call replaces it.
    void settleEachStep(const void* owner, std::function<void()> callback);
    void stopSettling(const void* owner);
    /// Makes the top scene the running one. `step` does it, before and after the callbacks.
    void switchScenes();
    /// Draws the running scene to the window's back buffer.
    void draw();
    float frameInterval() const { return m_frameInterval; }
    void setFrameInterval(float seconds) { m_frameInterval = seconds; }
    /// While paused, the main loop neither steps nor draws.
    void setPaused(bool paused) { m_paused = paused; }
    bool isPaused() const { return m_paused; }
    /// Ends the main loop after this frame.
    void quit() { m_quitting = true; }
    bool isQuitting() const { return m_quitting; }
    /// Takes every scene off and forgets every callback.
    void clear();

    // The view: the design area is scaled to cover the window, and what sticks out on one axis is cropped.
    Size designSize() const { return m_designSize; }
    void setDesignSize(Size size);
    /// The window, in pixels.
    Size frameSize() const { return m_frameSize; }
    void setFrameSize(Size pixels);
    Rect visibleRect() const { return m_visible; }
    Size visibleSize() const { return m_visible.size; }
    Vec2 visibleOrigin() const { return m_visible.origin; }
    float pixelsPerPoint() const { return m_pixelsPerPoint; }
    /// Pixels count from the window's upper left.
    Transform worldToPixels() const;

private:
    friend class Transition;
    void fitView();

    struct Settler {
        const void* owner;
        std::shared_ptr<std::function<void()>> callback;
    };
    void settle();

    std::vector<RefPtr<Scene>> m_stack;
    std::vector<Settler> m_settlers;
    RefPtr<Scene> m_running;
    Size m_designSize{1136, 640}, m_frameSize = m_designSize;
    Rect m_visible{{}, m_designSize};
    float m_pixelsPerPoint = 1;
    float m_frameInterval = 1.f / 60;
    bool m_paused = false, m_quitting = false;
};

Stage& stage();

}  // namespace engine
