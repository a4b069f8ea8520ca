#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// A node the size of the design area.
class Layer : public Node {
public:
    Layer();
};

/// A box filled with one colour; the colour's alpha becomes the opacity.
class ColorLayer : public Layer {
public:
    /// Without a size, it covers the design area.
    bool init(Color color);
    bool init(Color color, Size size);

protected:
    void draw(Canvas& canvas, const Transform& toWorld, Color tint) override;
};

/// The root of what the stage shows.
class Scene : public Layer {};

/// A scene that stands in for another until it calls `finish`. Meanwhile the outgoing and the incoming scene both
/// run, whichever is visible is drawn under the transition's children, and there is no input.
class Transition : public Scene {
public:
    bool init(Scene* incoming);
    /// Gives the incoming scene this one's place on the stack.
    void finish();

    Scene* incoming() const { return m_incoming; }
    /// Set when the transition comes on stage; null if nothing ran before it.
    Scene* outgoing() const { return m_outgoing; }

    void onEnter() override;
    void onExit() override;
    void onViewResized() override;
    void visit(Canvas& canvas, const Transform& parentToWorld, Color inherited) override;

private:
    friend class Stage;
    RefPtr<Scene> m_incoming, m_outgoing;
};

}  // namespace engine
