#pragma once

#include <functional>

#include "engine/scene/Node.h"

namespace engine {

struct Touch;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

/// A node that can be touched and cloned. Everything in a layout is one.
class Widget : public Node {
public:
    Widget() { setCascadeColor(true); }

    /// Called when a touch that began on the widget ends on it. Both of these turn touch on.
    void onTap(std::function<void(Widget* sender)> handler);
    void onTap(std::function<void()> handler);
    void onTap(std::nullptr_t) { m_onTap = nullptr; }
    /// Hears every phase. A touch that ends elsewhere, or that became the drag of a list, ends as `Cancelled`.
    void onTouch(std::function<void(Widget* sender, TouchPhase)> handler);

    /// A touchable widget takes the touches and wheel turns in its box and, unless told otherwise, swallows them.
    void setTouchEnabled(bool touchable);
    bool isTouchEnabled() const { return m_touchable; }
    void setSwallowsTouches(bool swallows);
    /// A disabled widget, and all inside it, still takes touches but does not react.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    /// Whether this and every widget around it is enabled.
    bool isUsable() const;
    /// The lasting mark of the current tab. Touches do not change it.
    void setHighlighted(bool highlighted) { m_highlighted = highlighted; }
    bool isHighlighted() const { return m_highlighted; }
    /// Whether a finger is on it whose lifting would be a tap.
    bool isPressed() const { return m_pressed; }
    /// The touch under way will not be a tap.
    void cancelPress();
    /// Hears a tap on its middle, as from a finger, whatever stands over it: for a key that stands for a button.
    void tapInPlace();

    /// A widget of the same class with the same properties and handlers, and with clones of the child widgets.
    Widget* clone() const;
    /// The node that holds what a layout file puts inside: the widget itself, or the moving part of a scroll view.
    virtual Widget* content() const { return const_cast<Widget*>(this); }
    /// The shares of a change in the parent's size by which this widget moves and grows.
    void followParent(Vec2 moves, Vec2 grows);
    /// An offset that comes on top of the place which a layout or code has given. Timelines move widgets by it.
    void setShift(Vec2 shift);
    Vec2 shift() const { return m_shift; }

    /// Brings sizes and the children's places up to date. It runs before each drawing.
    virtual void layout() {}
    void visit(Canvas& canvas, const Transform& parentToWorld, Color inherited) override;
    void onExit() override;

protected:
    /// A subclass that is cloned overrides this with `return make<Subclass>();`.
    virtual Widget* newInstance() const { return make<Widget>(); }
    /// Copies what the two classes have in common, children included. An override calls the base first.
    virtual void copyFrom(const Widget& source);

    /// `isPressed()` has changed. On a press it runs before the widgets around hear of the touch, on a release after.
    virtual void onPressChanged() {}
    /// Hears the touches of this widget and of all inside it, innermost widget first, before the sender's handlers.
    virtual void interceptTouch(TouchPhase /*phase*/, Widget& /*sender*/, const Touch& /*touch*/) {}
    /// The same for the wheel; true ends the search.
    virtual bool interceptWheel(float /*notches*/) { return false; }
    void onSizeChanged() override;

private:
    bool beginTouch(const Touch& touch);
    void continueTouch(TouchPhase phase, const Touch& touch);
    bool takeWheel(Vec2 location, float notches);
    void setPressed(bool pressed);
    Widget* parentWidget() const { return dynamic_cast<Widget*>(parent()); }

    std::function<void(Widget*)> m_onTap;
    std::function<void(Widget*, TouchPhase)> m_onTouch;
    bool m_touchable = false, m_swallows = true, m_enabled = true, m_highlighted = false;
    bool m_pressed = false, m_mayTap = false;
    Vec2 m_moves, m_grows, m_shift;
    Size m_lastSize;
};

template <class T>
T* cloneOf(const T* widget) {
    return widget ? dynamic_cast<T*>(widget->clone()) : nullptr;
}
template <class T>
T* cloneOf(const RefPtr<T>& widget) {
    return cloneOf(widget.get());
}

/// Runs `layout` on every widget under `root` now, for code that needs places before the next drawing.
void layoutTree(Node& root);

}  // namespace engine
