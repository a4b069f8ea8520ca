#include "engine/ui/Widget.h"

#include "engine/scene/Input.h"

namespace engine {

void Widget::onTap(std::function<void(Widget*)> handler) {
    m_onTap = std::move(handler);
    setTouchEnabled(true);
}

void Widget::onTap(std::function<void()> handler) {
    if (!handler) return onTap(nullptr);
    onTap([handler = std::move(handler)](Widget*) { handler(); });
}

void Widget::onTouch(std::function<void(Widget*, TouchPhase)> handler) {
    m_onTouch = std::move(handler);
    setTouchEnabled(true);
}

void Widget::setTouchEnabled(bool touchable) {
    m_touchable = touchable;
    if (!touchable) return cancelPress();
    Listeners& hears = listeners();
    if (hears.touch.began) return;
    hears.touch.began = [this](const Touch& touch) { return beginTouch(touch); };
    hears.touch.moved = [this](const Touch& touch) { continueTouch(TouchPhase::Moved, touch); };
    hears.touch.ended = [this](const Touch& touch) { continueTouch(TouchPhase::Ended, touch); };
    hears.touch.cancelled = [this](const Touch& touch) { continueTouch(TouchPhase::Cancelled, touch); };
    hears.touch.swallows = m_swallows;
    hears.wheel = [this](Vec2 location, float notches) { return takeWheel(location, notches); };
}

void Widget::setSwallowsTouches(bool swallows) { listeners().touch.swallows = m_swallows = swallows; }

bool Widget::isUsable() const {
    for (const Node* node = this; node; node = node->parent()) {
        if (const auto* widget = dynamic_cast<const Widget*>(node); widget && !widget->m_enabled) return false;
    }
    return true;
}

void Widget::cancelPress() {
    m_mayTap = false;
    setPressed(false);
}

void Widget::setPressed(bool pressed) {
    if (std::exchange(m_pressed, pressed) != pressed) onPressChanged();
}

void Widget::tapInPlace() {
    const Vec2 middle = worldBounds().center();
    const Touch touch{0, middle, middle, middle};
    if (!m_touchable || !isRunning()) return;
    m_mayTap = isUsable();
    continueTouch(TouchPhase::Began, touch);
    continueTouch(TouchPhase::Ended, touch);
}

bool Widget::beginTouch(const Touch& touch) {
    if (!m_touchable || !containsPoint(touch.location)) return false;
    m_mayTap = isUsable();
    continueTouch(TouchPhase::Began, touch);
    return true;
}

void Widget::continueTouch(TouchPhase phase, const Touch& touch) {
    const bool usable = isUsable();
    setPressed(m_mayTap && usable && phase != TouchPhase::Cancelled && containsPoint(touch.location));
    const bool wasPressed = m_pressed;
    for (Widget* widget = this; widget; widget = widget->parentWidget()) widget->interceptTouch(phase, *this, touch);

    if (phase == TouchPhase::Ended && !wasPressed) phase = TouchPhase::Cancelled;
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) cancelPress();
    // A finger keeps only the widget alive: once that has left the scene, the owner of its handlers may be gone.
    if (!usable || !isRunning()) return;
    // Copies, because a handler may replace itself.
    if (const auto handler = m_onTouch) handler(this, phase);
    if (const auto handler = m_onTap; handler && phase == TouchPhase::Ended) handler(this);
}

bool Widget::takeWheel(Vec2 location, float notches) {
    if (!m_touchable || !containsPoint(location)) return false;
    for (Widget* widget = this; widget; widget = widget->parentWidget()) {
        if (widget->interceptWheel(notches)) return true;
    }
    return m_swallows;
}

void Widget::onExit() {
    cancelPress();
    Node::onExit();
}

Widget* Widget::clone() const {
    Widget* copy = newInstance();
    copy->copyFrom(*this);
    return copy;
}

void Widget::copyFrom(const Widget& source) {
    copyLookOf(source);
    m_lastSize = size();
    m_onTap = source.m_onTap;
    m_onTouch = source.m_onTouch;
    m_enabled = source.m_enabled;
    m_highlighted = source.m_highlighted;
    m_moves = source.m_moves;
    m_grows = source.m_grows;
    m_shift = source.m_shift;
    m_swallows = source.m_swallows;
    setTouchEnabled(source.m_touchable);

    content()->setSize(source.content()->size());
    for (Node* child : source.content()->children()) {
        if (const auto* widget = dynamic_cast<Widget*>(child)) content()->addChild(widget->clone(), child->zOrder());
    }
}

void Widget::followParent(Vec2 moves, Vec2 grows) {
    m_moves = moves;
    m_grows = grows;
}

void Widget::setShift(Vec2 shift) { setPosition(position() + shift - std::exchange(m_shift, shift)); }

void Widget::onSizeChanged() {
    const Vec2 change{size().width - m_lastSize.width, size().height - m_lastSize.height};
    m_lastSize = size();
    for (Node* child : children()) {
        auto* widget = dynamic_cast<Widget*>(child);
        if (!widget) continue;
        const auto [moves, grows] = std::pair(widget->m_moves, widget->m_grows);
        widget->setPosition(widget->position() + Vec2(moves.x * change.x, moves.y * change.y));
        if (grows == Vec2()) continue;
        widget->setSize({widget->size().width + grows.x * change.x, widget->size().height + grows.y * change.y});
    }
}

void Widget::visit(Canvas& canvas, const Transform& parentToWorld, Color inherited) {
    if (!isVisible()) return;
    layout();
    Node::visit(canvas, parentToWorld, inherited);
}

void layoutTree(Node& root) {
    if (auto* widget = dynamic_cast<Widget*>(&root)) widget->layout();
    for (Node* child : root.children()) layoutTree(*child);
}

}  // namespace engine
