/*
 * Fills colour layers and lets a transition stand on the stack in place of the scene it leads to.
 * The stage sets the outgoing scene before it calls `onEnter`; from then on both scenes run and
 * are drawn from here, as neither is the transition's child. `finish` changes only the stack, and
 * the stage's next switch calls `onExit`, which ends whichever scene is not on top.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/render/Canvas.h"
#include "engine/scene/Stage.h"

namespace engine {

Layer::Layer() { setSize(stage().designSize()); }

bool ColorLayer::init(Color color) {
    setColor(color);
    setOpacity(color.a);
    // The alpha belongs to the fill alone, so a half-clear layer does not fade its children.
    setCascadeOpacity(false);
    return true;
}

bool ColorLayer::init(Color color, Size size) {
    setSize(size);
    return init(color);
}

void ColorLayer::draw(Canvas& canvas, const Transform& toWorld, Color tint) { canvas.fill(box(), toWorld, tint); }

bool Transition::init(Scene* incoming) {
    m_incoming = incoming;
    return incoming != nullptr;
}

void Transition::finish() { std::ranges::replace(stage().m_stack, RefPtr<Scene>(this), m_incoming); }

void Transition::onEnter() {
    Scene::onEnter();
    if (!m_incoming->isRunning()) m_incoming->onEnter();
}

void Transition::onExit() {
    Scene::onExit();
    // Either may be wanted next: the incoming one when we have finished, the outgoing one when we were popped.
    for (Scene* scene : {m_outgoing.get(), m_incoming.get()}) {
        if (!scene) continue;
        scene->setVisible(true);
        // The top scene goes on running without a second `onEnter`; the stage then only calls its
        // `onEnterFinished`.
        if (scene->isRunning() && scene != stage().topScene()) scene->onExit();
    }
    m_outgoing = nullptr;
}

void Transition::onViewResized() {
    Scene::onViewResized();
    m_incoming->onViewResized();
}

void Transition::visit(Canvas& canvas, const Transform& parentToWorld, Color inherited) {
    if (!isVisible()) return;
    if (m_outgoing) m_outgoing->visit(canvas, parentToWorld, inherited);
    m_incoming->visit(canvas, parentToWorld, inherited);
    Scene::visit(canvas, parentToWorld, inherited);
}

}  // namespace engine
