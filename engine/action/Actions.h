#pragma once

#include <functional>
#include <vector>

#include "engine/action/Action.h"
#include "engine/action/Easing.h"
#include "engine/core/Geometry.h"

namespace engine {

class Animation;

/// An action of fixed length that is a function of its progress.
class Tween : public Action {
public:
    explicit Tween(float seconds) : m_seconds(seconds) {}
    Tween* eased(Easing easing);
    float seconds() const { return m_seconds; }

protected:
    void onStart(Node&) override { m_elapsed = 0; }
    void onStep(Node& target, float& dt) override;
    /// `progress` ends at exactly 1; an easing may overshoot on the way.
    virtual void apply(Node& target, float progress) = 0;
    /// The easing that retraces this one's path backwards.
    Easing mirroredEasing() const;

private:
    float m_seconds, m_elapsed = 0;
    Easing m_easing;
};

/// The actions, for instance `node->run(act::sequence({act::delay(1), act::fadeOut(0.2f), act::removeSelf()}))`.
namespace act {

constexpr int FOREVER = -1;

Tween* moveTo(float seconds, Vec2 position);
/// Adds to whatever else moves the node.
Tween* moveBy(float seconds, Vec2 offset);
Tween* scaleTo(float seconds, float scale);
Tween* scaleTo(float seconds, Vec2 scale);
Tween* scaleBy(float seconds, Vec2 factor);
Tween* rotateTo(float seconds, float degrees);
Tween* rotateBy(float seconds, float degrees);
Tween* fadeTo(float seconds, int opacity);
Tween* fadeIn(float seconds);
Tween* fadeOut(float seconds);
Tween* tintTo(float seconds, Color color);
/// For a Progress node.
Tween* progressTo(float seconds, float percent);
/// Hides and shows the node, and leaves it shown.
Tween* blink(float seconds, int times);
Tween* delay(float seconds);
/// Calls back every frame with the progress from 0 to 1.
Tween* tween(float seconds, std::function<void(float progress)> apply);

Action* call(std::function<void()> callback);
Action* show();
Action* hide();
Action* removeSelf();

/// For a Sprite. With `restoreFrame`, its end puts back the frame that was shown at its start.
Action* animate(Animation* animation, int loops = 1, bool restoreFrame = false);

/// Null entries are skipped.
Action* sequence(const std::vector<Action*>& actions);
Action* together(const std::vector<Action*>& actions);
Action* repeat(Action* action, int times = FOREVER);

}  // namespace act
}  // namespace engine
