/*
 * Scrolls one content widget inside a clipped panel by a single offset, which is 0 at the start
 * and maxOffset at the end. Touches and the wheel move it or set up a glide. advance then carries
 * on the motion that is active: a drag whose speed it measures, a timed glide, or coasting with a
 * spring back to the ends. These motions go through moveTo, which places the content and calls the
 * scroll handler, while changes of size or direction go through fitContent.
 */
#include "engine/ui/ScrollView.h"

#include "engine/render/Canvas.h"
#include "engine/scene/Input.h"

namespace engine {
namespace {

constexpr float DRAG_THRESHOLD = 8, PULL_RESISTANCE = 0.35f, WHEEL_STEP = 72, WHEEL_SECONDS = 0.1f;
// Rates of decay, per second
constexpr float FRICTION = 3.5f, FRICTION_PAST_END = 40, SPRING = 14, VELOCITY_SMOOTHING = 25;
constexpr float SLOWEST = 12, FASTEST = 4000;
constexpr float THUMB_WIDTH = 4, THUMB_INSET = 2, THUMB_END_INSET = 8, SHORTEST_THUMB = 24;
constexpr Color THUMB_COLOR{138, 90, 51, 190};
/// How far a row's badges and shadows may reach beyond its box.
constexpr float OVERHANG = 48;

class ScrollContent : public Widget {
    void visit(Canvas& canvas, const Transform& parentToWorld, Color inherited) override {
        const Transform toWorld = parentToWorld * toParentTransform();
        for (Node* child : children()) {
            const Rect area = child->bounds();
            const Rect reach{area.origin - Vec2(OVERHANG, OVERHANG),
                             {area.size.width + 2 * OVERHANG, area.size.height + 2 * OVERHANG}};
            // A child with an empty box is visited regardless, since its own children may still be
            // in view.
            if (area.isEmpty() || canvas.canSee(toWorld.bounds(reach))) child->visit(canvas, toWorld, inherited);
        }
    }
};

// The exponential makes the result independent of the frame rate: two steps of dt / 2 decay as
// much as one of dt.
float decay(float rate, float dt) { return std::exp(-rate * dt); }

}  // namespace

ScrollView::ScrollView() : m_content(make<ScrollContent>()) {
    addChild(m_content);
    setClipping(true);
    setTouchEnabled(true);
}

void ScrollView::onEnter() {
    Panel::onEnter();
    m_dragging = false;
    schedule("ScrollView::advance", 0, [this](float dt) { advance(dt); });
}

void ScrollView::setContentSize(Size size) {
    if (std::exchange(m_wantedSize, size) != size) fitContent();
}

void ScrollView::setDirection(Direction direction) {
    m_direction = direction;
    fitContent();
}

void ScrollView::onSizeChanged() {
    Panel::onSizeChanged();
    fitContent();
}

void ScrollView::fitContent() {
    m_content->setSize({std::max(m_wantedSize.width, size().width), std::max(m_wantedSize.height, size().height)});
    // Content that has shrunk may end before the current offset. The scroll handler is not called
    // for this correction.
    m_offset = withinEnds(m_offset);
    placeContent();
}

void ScrollView::placeContent() {
    // The y axis points up: with a view of 100 and content of 300, offset 0 puts the content at
    // -200, tops level, and offset 200 puts it at 0, bottoms level.
    const float top = size().height - m_content->size().height;
    m_content->setPosition(m_direction == Direction::Vertical ? Vec2(0, top + m_offset) : Vec2(-m_offset, top));
}

float ScrollView::maxOffset() const {
    const Size whole = m_content->size();
    return std::max(0.f,
                    m_direction == Direction::Vertical ? whole.height - size().height : whole.width - size().width);
}

void ScrollView::moveTo(float offset) {
    if (!m_bounces) offset = withinEnds(offset);
    if (std::exchange(m_offset, offset) == offset) return;
    placeContent();
    if (const auto handler = m_onScroll) handler();
}

void ScrollView::scrollTo(float offset, float seconds) {
    // The target is limited by the content's size, which may be out of date until a layout has
    // run.
    layout();
    m_velocity = 0;
    m_glideTarget = withinEnds(offset);
    m_glideSeconds = seconds;
    if (seconds <= 0) moveTo(m_glideTarget);
}

void ScrollView::scrollToEnd(float seconds) { scrollTo(std::numeric_limits<float>::max(), seconds); }

void ScrollView::scrollIntoView(const Node& node) {
    layout();
    const Rect area = toWorldTransform().inverse().bounds(node.worldBounds());
    const bool vertical = m_direction == Direction::Vertical;
    const float beforeStart = vertical ? area.top() - size().height : -area.left();
    const float pastEnd = vertical ? -area.bottom() : area.right() - size().width;
    // A node that sticks out at the start is lined up there first. In a view 100 high, one from
    // -30 to 10 has a pastEnd of 30, so the offset grows by 30.
    scrollTo(m_offset + (beforeStart > 0 ? -beforeStart : std::max(pastEnd, 0.f)));
}

float ScrollView::travel(Vec2 from, Vec2 to) const {
    const Vec2 way = toLocal(to) - toLocal(from);
    // The content follows the finger, so moves upwards and to the left both raise the offset.
    return m_direction == Direction::Vertical ? way.y : -way.x;
}

void ScrollView::interceptTouch(TouchPhase phase, Widget& sender, const Touch& touch) {
    // A new touch stops coasting and gliding at once. On release the velocity is kept, and advance
    // coasts with it.
    if (phase == TouchPhase::Began) m_velocity = m_glideSeconds = m_draggedThisFrame = 0;
    if (phase != TouchPhase::Moved) {
        m_dragging = false;
    } else if (isTouchEnabled() && isUsable()) {
        drag(sender, touch);
    }
}

void ScrollView::drag(Widget& sender, const Touch& touch) {
    // The first step counts from the start of the touch, so the way travelled below the threshold
    // is not lost.
    float distance = travel(m_dragging ? touch.previous : touch.start, touch.location);
    if (!m_dragging && std::abs(distance) < DRAG_THRESHOLD) return;
    m_dragging = true;
    // This comes before the test for something to scroll, so a swipe cancels the press even where
    // nothing moves.
    sender.cancelPress();
    if (maxOffset() <= 0) return;
    // The part of the move that meets no resistance. With ends at 0 and 200, a move of 30 from 190
    // is free up to 200 and the other 20 count 0.35 each: 10 + 7 = 17. Widening the range to
    // m_offset keeps an existing pull from snapping back.
    const float free = std::clamp(m_offset + distance, std::min(m_offset, 0.f), std::max(m_offset, maxOffset()));
    distance = free - m_offset + (m_offset + distance - free) * PULL_RESISTANCE;
    m_draggedThisFrame += distance;
    moveTo(m_offset + distance);
}

bool ScrollView::interceptWheel(float notches) {
    if (!isTouchEnabled() || !isUsable() || maxOffset() <= 0) return false;
    // During a glide a notch adds to its target, so with room enough two quick ones from 0 aim at
    // 72 and then 144.
    scrollTo((m_glideSeconds > 0 ? m_glideTarget : m_offset) - notches * WHEEL_STEP, WHEEL_SECONDS);
    return true;
}

void ScrollView::advance(float dt) {
    layout();
    if (dt <= 0) return;
    if (m_dragging) {
        // Several moves may fall into one frame, so their sum is taken and cleared here. A finger
        // at rest gives 0, which lets the velocity fade before the release.
        const float speed = std::clamp(std::exchange(m_draggedThisFrame, 0.f) / dt, -FASTEST, FASTEST);
        m_velocity = std::lerp(speed, m_velocity, decay(VELOCITY_SMOOTHING, dt));
    } else if (m_glideSeconds > 0) {
        // This is a share of the time left, which keeps the pace even: 0.1 s in frames of 0.025
        // covers 1/4, 1/3, 1/2 and then all of what remains.
        const float share = std::min(dt / m_glideSeconds, 1.f);
        m_glideSeconds -= dt;
        moveTo(std::lerp(m_offset, withinEnds(m_glideTarget), share));
    } else {
        const float end = withinEnds(m_offset);
        m_velocity *= decay(m_offset == end ? FRICTION : FRICTION_PAST_END, dt);
        if (std::abs(m_velocity) < SLOWEST) m_velocity = 0;
        const float beyond = (m_offset - end) * decay(SPRING, dt);
        // A remainder below 0.25 is dropped; otherwise the spring would creep on and keep calling
        // the scroll handler.
        moveTo(end + (std::abs(beyond) < 0.25f ? 0 : beyond) + m_velocity * dt);
    }
}

void ScrollView::visit(Canvas& canvas, const Transform& parentToWorld, Color inherited) {
    Panel::visit(canvas, parentToWorld, inherited);
    // The limit also keeps the divisions by maxOffset below away from zero.
    if (!isVisible() || maxOffset() < 1) return;
    const bool vertical = m_direction == Direction::Vertical;
    const float view = vertical ? size().height : size().width;
    const float track = view - 2 * THUMB_END_INSET;
    const float length = std::max(SHORTEST_THUMB, track * view / (view + maxOffset()));
    // With a view and a maxOffset of 200 the track is 184 and the thumb 92, which runs from 8 to
    // 100 at the start and from 100 to 192 at the end. withinEnds holds it on the track during a
    // pull.
    const float start = THUMB_END_INSET + (track - length) * withinEnds(m_offset) / maxOffset();
    const Rect thumb =
        vertical ? Rect{{size().width - THUMB_INSET - THUMB_WIDTH, view - start - length}, {THUMB_WIDTH, length}}
                 : Rect{{start, THUMB_INSET}, {length, THUMB_WIDTH}};
    canvas.fill(thumb, parentToWorld * toParentTransform(), THUMB_COLOR * inherited * WHITE.withAlpha(opacity()));
}

void ScrollView::copyFrom(const Widget& source) {
    Panel::copyFrom(source);
    if (const auto* view = dynamic_cast<const ScrollView*>(&source)) {
        m_wantedSize = view->m_wantedSize;
        m_direction = view->m_direction;
        m_bounces = view->m_bounces;
        // The fields were set without their setters, so the content still has to be resized.
        fitContent();
    }
}

}  // namespace engine
