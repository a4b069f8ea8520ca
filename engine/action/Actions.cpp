/*
 * Builds the actions that are not tweens: instant effects, frame animations, and groups that run
 * their parts in turn or at once. Time travels through the dt reference: what one part leaves
 * unused, a sequence hands to the next part in the same frame. A group starts its parts on its own
 * target and stops them when it is stopped. A callback may stop or restart the group around it, so
 * the groups compare run ids after stepping a part.
 */
#include "engine/action/Actions.h"

#include <algorithm>

#include "engine/scene/Sprite.h"

namespace engine {
namespace {

class Instant : public Action {
public:
    using Effect = std::function<void(Node&)>;
    explicit Instant(Effect effect, Effect opposite = {})
        : m_effect(std::move(effect)), m_opposite(std::move(opposite)) {}
    // An effect without an opposite is its own reverse, so a callback in a reversed sequence is
    // still called. Passing the effect on as the new opposite makes a second reversal give back
    // the first action.
    Action* reversed() const override { return construct<Instant>(m_opposite ? m_opposite : m_effect, m_effect); }

private:
    void onStep(Node& target, float&) override {
        // Finishing comes first because the effect may start this action again, and a later finish
        // would end that new run. dt stays untouched, so the whole frame is left for what follows.
        finish();
        m_effect(target);
    }
    Effect m_effect, m_opposite;
};

class Animate : public Action {
public:
    Animate(Animation* animation, int loops, bool restoreFrame)
        : m_animation(animation), m_loops(loops), m_restoreFrame(restoreFrame) {}

private:
    void onStart(Node& target) override {
        // Null for a node that is not a Sprite; the first step then finishes without using any
        // time.
        m_sprite = dynamic_cast<Sprite*>(&target);
        m_frameAtStart = m_sprite && m_restoreFrame ? m_sprite->frame() : nullptr;
        m_elapsed = 0;
    }

    void onStep(Node&, float& dt) override {
        if (!m_sprite || !m_animation || m_animation->frames.empty()) return finish();
        const auto& frames = m_animation->frames;
        const float duration = m_animation->duration();
        m_elapsed += dt;
        if (m_loops == act::FOREVER) {
            m_elapsed = std::fmod(m_elapsed, duration);
        } else if (const float over = m_elapsed - duration * float(m_loops); over >= 0) {
            // With a duration of 0.5 s, two loops and 1.1 s elapsed, 0.1 s is handed back.
            dt = over;
            m_sprite->setFrame(m_frameAtStart ? m_frameAtStart : frames.back());
            return finish();
        }
        // The remainder wraps later loops onto the same frames: with four frames, a delay of 0.1 s
        // and 0.55 s elapsed, 5 % 4 shows frame 1.
        m_sprite->setFrame(frames[std::size_t(m_elapsed / m_animation->delay) % frames.size()]);
    }

    RefPtr<Animation> m_animation;
    int m_loops;
    bool m_restoreFrame;
    Sprite* m_sprite = nullptr;
    RefPtr<SpriteFrame> m_frameAtStart;
    float m_elapsed = 0;
};

/// An action made of others.
class Group : public Action {
public:
    explicit Group(const std::vector<Action*>& parts) {
        for (Action* part : parts)
            if (part) m_parts.emplace_back(part);
    }

protected:
    void onStop() override {
        for (const auto& part : m_parts) part->stop();
    }
    /// Last first; none when one of them has no reverse.
    std::vector<Action*> reversedParts() const {
        std::vector<Action*> result;
        for (auto part = m_parts.rbegin(); part != m_parts.rend(); ++part) result.push_back((*part)->reversed());
        // An empty result stands for "cannot be reversed", and an empty group gives the same.
        return std::ranges::count(result, nullptr) ? std::vector<Action*>() : result;
    }

    std::vector<RefPtr<Action>> m_parts;
};

class Sequence : public Group {
public:
    Sequence(const std::vector<Action*>& parts, int rounds) : Group(parts), m_rounds(rounds) {}
    Action* reversed() const override {
        const auto parts = reversedParts();
        return parts.empty() ? nullptr : construct<Sequence>(parts, m_rounds);
    }

private:
    void onStart(Node& target) override {
        m_index = m_round = 0;
        if (!m_parts.empty()) m_parts.front()->start(target);
    }

    void onStep(Node& target, float& dt) override {
        if (m_parts.empty() || m_rounds == 0) return finish();
        const unsigned run = runId();
        // Holds the time that was left at the last return to the first part; -1 equals no real dt.
        // An endless round that leaves the time unchanged used none of it, and going on would
        // never leave the loop.
        for (float atLastTurn = -1;;) {
            // With delays of 0.1 s and 0.3 s and a frame of 0.25 s, the first returns 0.15 s and
            // the second is stepped by that. A part that still runs returns 0.
            dt = m_parts[m_index]->step(dt);
            if (run != runId() || m_parts[m_index]->isRunning()) return;
            m_index = (m_index + 1) % m_parts.size();
            // Rounds are counted on the wrap to the first part, so three parts in two rounds
            // finish after the sixth.
            if (m_index == 0 && m_rounds != act::FOREVER && ++m_round >= m_rounds) return finish();
            m_parts[m_index]->start(target);
            // Endless rounds that take no time get one turn a frame.
            if (m_index == 0 && m_rounds == act::FOREVER && (dt == 0 || std::exchange(atLastTurn, dt) == dt)) return;
        }
    }

    int m_rounds, m_round = 0;
    std::size_t m_index = 0;
};

class Together : public Group {
public:
    using Group::Group;
    Action* reversed() const override {
        const auto parts = reversedParts();
        return parts.empty() ? nullptr : construct<Together>(parts);
    }

private:
    void onStart(Node& target) override {
        for (const auto& part : m_parts) part->start(target);
    }

    void onStep(Node&, float& dt) override {
        const unsigned run = runId();
        float unused = dt;
        for (const auto& part : m_parts) {
            // Each running part gets the full frame and the smallest remainder counts, so the part
            // that ends last decides: remainders of 0.15 s and 0.05 s leave 0.05 s. A part that
            // still runs leaves 0.
            if (part->isRunning()) unused = std::min(unused, part->step(dt));
            if (run != runId()) return;
        }
        dt = unused;
        if (std::ranges::none_of(m_parts, [](const auto& part) { return part->isRunning(); })) finish();
    }
};

// The reverse sets the opposite visibility, whatever the node had before.
Action* showing(bool visible) {
    return construct<Instant>([visible](Node& node) { node.setVisible(visible); },
                              [visible](Node& node) { node.setVisible(!visible); });
}

}  // namespace

namespace act {

Action* call(std::function<void()> callback) {
    return construct<Instant>([callback = std::move(callback)](Node&) { callback(); });
}

Action* show() { return showing(true); }

Action* hide() { return showing(false); }

Action* removeSelf() {
    return construct<Instant>([](Node& node) { node.removeFromParent(); });
}

Action* animate(Animation* animation, int loops, bool restoreFrame) {
    return construct<Animate>(animation, loops, restoreFrame);
}

Action* sequence(const std::vector<Action*>& actions) { return construct<Sequence>(actions, 1); }

Action* together(const std::vector<Action*>& actions) { return construct<Together>(actions); }

// A repeat is a sequence of one part with several rounds. A null action leaves it empty, and it
// finishes on its first step.
Action* repeat(Action* action, int times) { return construct<Sequence>(std::vector{action}, times); }

}  // namespace act
}  // namespace engine
