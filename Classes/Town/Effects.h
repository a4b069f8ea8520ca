#pragma once

#include <string>
#include <vector>

#include "engine/ui/Text.h"

class Animal;

/// Plays "anim/<name>.plist" once at a point of `parent`.
void playOnce(const std::string& name, engine::Vec2 point, engine::Node& parent, int zOrder);

/// A damage number. It pops up where it is put, floats up and removes itself.
class BloodEffect : public engine::Text {
public:
    static constexpr float POP_SECONDS = 0.2f, RISE_SECONDS = 0.8f;
    static constexpr float LIFE = POP_SECONDS + RISE_SECONDS;
    static constexpr float RISE = 150;  // points

    static BloodEffect* create(int value) { return engine::make<BloodEffect>(value); }
    bool init(int value);
    void onEnter() override;

    /// In its parent's space, at full size, so much later; empty once it is gone by then. Every number takes the same
    /// way up, so where one will be is known from where it started.
    engine::Rect areaAt(float later) const { return areaFrom(position() - risenBy(m_age), m_age + later); }
    /// Where it would be at `age` if it started at `start`.
    engine::Rect areaFrom(engine::Vec2 start, float age) const;
    float age() const { return m_age; }

private:
    static engine::Vec2 risenBy(float age);

    float m_age = 0;
};

/// A gain: up to six icons and "+count" rise one after another, and the node removes itself.
class GetItemEffect : public engine::Node {
public:
    /// Null for a count below 1.
    static GetItemEffect* create(const std::string& spriteFrameName, int count, float delay) {
        return engine::make<GetItemEffect>(spriteFrameName, count, delay);
    }
    bool init(const std::string& spriteFrameName, int count, float delay);
    /// All that it covers from its start to the top of its rise, in its own space.
    engine::Rect reach() const;

private:
    void addIcon(const std::string& spriteFrameName, float delay);
    void addLabel(int count, float delay, float seconds);
};

/// An effect that has work to do in every frame. effectManager drives it, and removes it when it is done.
class effect : public engine::Node {
public:
    virtual void updateEff(float /*dt*/) {}
    bool isDone() const { return m_done; }

protected:
    bool m_done = false;
};

/// A gunner's shot. It flies to where the target stood, explodes, and only then hurts it.
class Bomb : public effect {
public:
    /// `animation` is the n of "effect<n>_anim". Null without a target.
    static Bomb* createWithAnimationID(int unused, int animation, Animal* target, int damage);
    bool initWithAnimationID(int unused, int animation, Animal* target, int damage);
    void updateEff(float dt) override;

private:
    void moveToTargetDoneCallback();
    void boomAnimDoneCallBack();

    int m_animation = 0;
    engine::RefPtr<Animal> m_target;
    int m_damage = 0;
    engine::Vec2 m_targetPoint;
    bool m_arrived = false;
};

/// The running effects of the town layers. Each effect belongs to the node that it is shown on, its home: while one
/// town layer leaves and the next one loads, both run, and an effect must never outlive the units that it holds.
class effectManager {
public:
    static effectManager* getInstance();

    /// The home of new effects that name none. Those of the former parent are dropped.
    void setParent(engine::Node* parent);
    /// Drops every effect that lives on a node that is going away, and the parent too if that is the one.
    void forget(const engine::Node* home);
    /// Shows the effect on `home`, by default on the parent. Without either it is stepped but not drawn.
    void addEffect(effect* added, engine::Node* home = nullptr);
    /// Steps the effects of that home and those without one; all of them without a home.
    void updateEffect(float dt, const engine::Node* home = nullptr);
    size_t count() const { return m_effects.size(); }

private:
    struct Running {
        engine::RefPtr<effect> shown;
        engine::RefPtr<engine::Node> home;  // held, so that no later node can take its address
    };

    engine::Node* m_parent = nullptr;
    std::vector<Running> m_effects;
};
