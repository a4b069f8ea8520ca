#pragma once

#include <string>
#include <vector>

#include "engine/ui/Text.h"

class Animal;

/// Plays "anim/<name>.plist" once at a point of `parent`.
void playOnce(const std::string& name, engine::Vec2 point, engine::Node& parent, int zOrder);

/// A damage number. It floats up and removes itself.
class BloodEffect : public engine::Text {
public:
    static BloodEffect* create(int value) { return engine::make<BloodEffect>(value); }
    bool init(int value);
    void onEnter() override;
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

/// The running effects of the town layer that was loaded last.
class effectManager {
public:
    static effectManager* getInstance();

    /// Where new effects are shown. Those of the former parent are dropped.
    void setParent(engine::Node* parent);
    /// For a parent that is going away. It does nothing if another has taken its place since.
    void forget(const engine::Node* parent);
    void addEffect(effect* added);
    void updateEffect(float dt);
    size_t count() const { return m_effects.size(); }

private:
    engine::Node* m_parent = nullptr;
    std::vector<engine::RefPtr<effect>> m_effects;
};
