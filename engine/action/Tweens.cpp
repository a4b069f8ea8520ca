/*
 * Turns elapsed time into progress, and progress into a change of the node. Tween::onStep keeps
 * the time, applies the easing and calls apply, which each kind of tween fills in. The To kind
 * reads its property at the start and writes an absolute value on each step, so two of them on one
 * property overwrite each other. The By kind adds only the slice since its last step and so
 * combines with other changes. The functions in act supply the getters, setters and changes as
 * small lambdas.
 */
#include <algorithm>

#include "engine/action/Actions.h"
#include "engine/scene/Sprite.h"

namespace engine {
namespace {

constexpr float ROUNDING_SLACK = 1e-4f;  // sixty frames of 1/60 s must make a second

template <class T>
T mix(T from, T to, float progress) {
    // At the end the goal itself is returned, since the sum could miss it by a rounding error.
    return progress == 1 ? to : from + (to - from) * progress;
}

Color mix(Color from, Color to, float progress) {
    const auto channel = [progress](float a, float b) {
        // An easing that overshoots can take a channel below 0 or above 255, which the cast to
        // eight bits could not hold.
        return std::uint8_t(std::clamp(mix(a, b, progress), 0.f, 255.f));
    };
    return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b)};
}

/// Takes one property from what it is at the start to a goal.
template <class T>
class ToTween : public Tween {
public:
    ToTween(float seconds, T goal, T (*get)(Node&), void (*set)(Node&, T))
        : Tween(seconds), m_goal(goal), m_get(get), m_set(set) {}

private:
    void onStart(Node& target) override {
        Tween::onStart(target);
        // Read anew at each start, so a repeated run sets out from where the node is by then.
        m_start = m_get(target);
    }
    void apply(Node& target, float progress) override { m_set(target, mix(m_start, m_goal, progress)); }

    T m_start{}, m_goal;
    T (*m_get)(Node&);
    void (*m_set)(Node&, T);
};

/// Makes a change piece by piece, so that several can act on one node.
template <class T>
class ByTween : public Tween {
public:
    using Change = void (*)(Node&, T amount, float from, float to);
    ByTween(float seconds, T amount, T opposite, Change change)
        : Tween(seconds), m_amount(amount), m_opposite(opposite), m_change(change) {}

    Action* reversed() const override {
        // Swapping the two amounts makes the reverse reversible in turn.
        return construct<ByTween>(seconds(), m_opposite, m_amount, m_change)->eased(mirroredEasing());
    }

private:
    void onStart(Node& target) override {
        Tween::onStart(target);
        m_progress = 0;
    }
    void apply(Node& target, float progress) override {
        // Passes on the slice from the last progress to this one: for an offset of 10, going from
        // 0.2 to 0.5 adds 3. When an easing swings back, the slice is negative and takes some of
        // the change away again.
        m_change(target, m_amount, std::exchange(m_progress, progress), progress);
    }

    T m_amount, m_opposite;
    Change m_change;
    float m_progress = 0;
};

class CustomTween : public Tween {
public:
    using Apply = std::function<void(Node&, float)>;
    CustomTween(float seconds, Apply apply) : Tween(seconds), m_apply(std::move(apply)) {}

    Action* reversed() const override {
        // The flipped progress and the mirrored easing together give the callback easing(1 - t),
        // the same values in backward order, ending at 0.
        return construct<CustomTween>(seconds(), [apply = m_apply](Node& node, float t) { apply(node, 1 - t); })
            ->eased(mirroredEasing());
    }

private:
    void apply(Node& target, float progress) override { m_apply(target, progress); }
    Apply m_apply;
};

class Fade : public ToTween<float> {
public:
    Fade(float seconds, int opacity)
        : ToTween(
              seconds, float(opacity), [](Node& node) { return float(node.opacity()); },
              [](Node& node, float value) { node.setOpacity(int(value)); }),
          m_opacity(opacity) {}

    Action* reversed() const override {
        // Only the two ends have a known opposite. For a value between them the reverse would need
        // the opacity at the start, which is not known when the reverse is built.
        if (m_opacity != 0 && m_opacity != 255) return nullptr;
        return construct<Fade>(seconds(), 255 - m_opacity)->eased(mirroredEasing());
    }

private:
    int m_opacity;
};

}  // namespace

Tween* Tween::eased(Easing easing) {
    m_easing = std::move(easing);
    return this;
}

Easing Tween::mirroredEasing() const {
    if (!m_easing) return {};
    // With a squaring easing, the mirror at 0.5 is 1 - 0.25 = 0.75: the way back has 0.25 left to
    // go, just where the forward run stood at half time. No easing means linear, which is its own
    // mirror.
    return [easing = m_easing](float t) { return 1 - easing(1 - t); };
}

void Tween::onStep(Node& target, float& dt) {
    m_elapsed += dt;
    // A tween of zero length fails this test at once, so the division by its length is not
    // reached.
    if (m_elapsed + ROUNDING_SLACK < m_seconds)
        return apply(target, m_easing ? m_easing(m_elapsed / m_seconds) : m_elapsed / m_seconds);
    // At 0.24 s elapsed of 0.2 s, 0.04 s is handed back. The lower bound is for an end reached
    // within the slack, where the difference is slightly negative.
    dt = std::clamp(m_elapsed - m_seconds, 0.f, dt);
    // Must come before apply, whose callback may start this tween again; finishing afterwards
    // would end the new run. The last progress is 1 whatever the easing would give.
    finish();
    apply(target, 1);
}

namespace act {

Tween* moveTo(float seconds, Vec2 position) {
    return construct<ToTween<Vec2>>(
        seconds, position, [](Node& node) { return node.position(); },
        [](Node& node, Vec2 value) { node.setPosition(value); });
}

Tween* moveBy(float seconds, Vec2 offset) {
    return construct<ByTween<Vec2>>(seconds, offset, -offset, [](Node& node, Vec2 amount, float from, float to) {
        node.setPosition(node.position() + amount * (to - from));
    });
}

Tween* scaleTo(float seconds, float scale) { return scaleTo(seconds, {scale, scale}); }

Tween* scaleTo(float seconds, Vec2 scale) {
    return construct<ToTween<Vec2>>(
        seconds, scale, [](Node& node) { return node.scaleXY(); },
        [](Node& node, Vec2 value) { node.setScaleXY(value); });
}

Tween* scaleBy(float seconds, Vec2 factor) {
    // Scaling by 2 is undone by scaling by 0.5, not by -2 as an offset would be.
    const Vec2 opposite{1 / factor.x, 1 / factor.y};
    return construct<ByTween<Vec2>>(seconds, factor, opposite, [](Node& node, Vec2 amount, float from, float to) {
        // Each step multiplies by the ratio of the factor now to the factor before, so other
        // scaling is kept. For a factor of 2, going from 0.5 to 1 multiplies by 2 / 1.5, and the
        // ratios of all steps multiply up to 2.
        const Vec2 before = mix({1, 1}, amount, from), after = mix({1, 1}, amount, to), scale = node.scaleXY();
        node.setScaleXY({scale.x * after.x / before.x, scale.y * after.y / before.y});
    });
}

Tween* rotateTo(float seconds, float degrees) {
    return construct<ToTween<float>>(
        seconds, degrees, [](Node& node) { return node.rotation(); },
        [](Node& node, float value) { node.setRotation(value); });
}

Tween* rotateBy(float seconds, float degrees) {
    return construct<ByTween<float>>(seconds, degrees, -degrees, [](Node& node, float amount, float from, float to) {
        node.setRotation(node.rotation() + amount * (to - from));
    });
}

Tween* fadeTo(float seconds, int opacity) { return construct<Fade>(seconds, opacity); }

Tween* fadeIn(float seconds) { return fadeTo(seconds, 255); }

Tween* fadeOut(float seconds) { return fadeTo(seconds, 0); }

Tween* tintTo(float seconds, Color color) {
    return construct<ToTween<Color>>(
        seconds, color, [](Node& node) { return node.color(); }, [](Node& node, Color value) { node.setColor(value); });
}

Tween* progressTo(float seconds, float percent) {
    // The cast to a reference throws std::bad_cast at the start when the node is not a Progress.
    return construct<ToTween<float>>(
        seconds, percent, [](Node& node) { return dynamic_cast<Progress&>(node).percent(); },
        [](Node& node, float value) { dynamic_cast<Progress&>(node).setPercent(value); });
}

Tween* blink(float seconds, int times) {
    return construct<CustomTween>(seconds, [times](Node& node, float progress) {
        // Each blink is hidden for its first half and shown for its second: with two, the node is
        // hidden up to 0.25 and from 0.5 to 0.75. At 1 the remainder is 0, which would hide it, so
        // the end is tested separately.
        node.setVisible(progress == 1 || std::fmod(progress * float(times), 1.f) >= 0.5f);
    });
}

Tween* delay(float seconds) {
    // Only the timekeeping is wanted; as a custom tween it also has a reverse, a delay of the same
    // length.
    return construct<CustomTween>(seconds, [](Node&, float) {});
}

Tween* tween(float seconds, std::function<void(float)> apply) {
    // The reverse calls back with the progress running down to 0.
    return construct<CustomTween>(seconds, [apply = std::move(apply)](Node&, float progress) { apply(progress); });
}

}  // namespace act
}  // namespace engine
