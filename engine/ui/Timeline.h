#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/action/Action.h"
#include "engine/scene/Node.h"

namespace engine {

/// The named animations of a layout, one playing at a time. It runs as an action of the layout's root, so removing
/// the root or stopping its actions stops it too.
class Timeline : public Action {
public:
    static constexpr float FRAMES_PER_SECOND = 60;
    enum class Repeat { Once, Loop };

    /// A timeline of its own for the caller. Null when the layout has no animations or cannot be read.
    static Timeline* load(const std::string& layoutFile);

    bool has(const std::string& animation) const { return clipNamed(animation) != nullptr; }
    /// In seconds; 0 when there is no such animation.
    float duration(const std::string& animation) const;

    /// Starts the animation on the nodes under `root`. A once-only animation that has not ended is first put into its
    /// last frame, without callbacks. An unknown name is logged as missing.
    void play(Node* root, const std::string& animation, Repeat repeat = Repeat::Once);
    void loop(Node* root, const std::string& animation) { play(root, animation, Repeat::Loop); }
    /// Shows the animation's first frame and stays there.
    void rewind(Node* root, const std::string& animation);
    void pause() { m_playing = false; }
    bool isPlaying() const { return m_playing && isRunning(); }
    /// The animation last started, or "".
    std::string current() const;

    /// Called at the last frame of whatever plays, on every pass, until it is replaced.
    void onLastFrame(std::function<void()> handler) { m_onLastFrame = std::move(handler); }
    void onEvent(std::function<void(const std::string& name)> handler) { m_onEvent = std::move(handler); }

protected:
    void onStep(Node& root, float& dt) override;

private:
    struct Clip;
    struct Track;
    /// A null node is the root, which holds this timeline and so must not be held by it.
    using Binding = std::pair<const Track*, RefPtr<Node>>;

    const Clip* clipNamed(const std::string& name) const;
    void bind(Node& root, Node& node);
    void pose(Node& root, float frame) const;

    std::shared_ptr<const std::vector<Clip>> m_clips;
    const Clip* m_clip = nullptr;
    std::vector<Binding> m_bindings;
    Repeat m_repeat = Repeat::Once;
    float m_frame = 0;
    std::size_t m_nextEvent = 0;
    unsigned m_plays = 0;
    bool m_playing = false;
    std::function<void()> m_onLastFrame;
    std::function<void(const std::string&)> m_onEvent;
};

}  // namespace engine
