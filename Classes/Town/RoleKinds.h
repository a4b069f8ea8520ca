#pragma once

#include "Town/Animal.h"

/// Gives a kind of walking unit its role class and its factory.
template <class Kind, int ROLE_CLASS>
class RoleKind : public Animal {
public:
    RoleKind() { m_subType = ROLE_CLASS; }
    static Kind* create(GameLayer* layer, int animId, unsigned id) { return engine::make<Kind>(layer, animId, id); }
};

/// Walks from one crop plot to the next and works each for a while.
class Farmer : public RoleKind<Farmer, RoleClass::Farmer> {
public:
    void updateState(float dt) override;
    void Think() override;
    void onReachTarget() override;
    void playAttackEffect() override {}

private:
    float m_workTime = 0;  // seconds at the present plot
};

/// Roams, barks and lies about.
class Dog : public RoleKind<Dog, RoleClass::Dog> {
public:
    void updateState(float dt) override;
    void Think() override;
    void playAttackEffect() override {}
    void playCheer1Effect() override { playAttackEffect(); }

private:
    float m_idleTime = 0;  // seconds since it last played
};

class Soldier : public RoleKind<Soldier, RoleClass::Soldier> {};

/// Keeps its distance. Its hits arrive with a Bomb.
class Gunner : public RoleKind<Gunner, RoleClass::Gunner> {
public:
    Gunner();
    void updateState(float dt) override;
};

/// Heals the wounded of its own side, and otherwise keeps behind the nearest ally.
class Doctor : public RoleKind<Doctor, RoleClass::Doctor> {
public:
    Doctor();
    void updateState(float dt) override;
    void onReachTarget() override;
    void hangAround() override;
    Unit* searchTarget() override;

private:
    bool stepBehind(const Animal& ally);
};

class Zombie : public RoleKind<Zombie, RoleClass::Zombie> {};
