#pragma once

#include <array>
#include <deque>
#include <optional>
#include <span>
#include <string>

#include "Town/AStar.h"
#include "Town/GameLayer.h"
#include "Town/Unit.h"
#include "engine/ui/Text.h"

enum ANIMALSTATE : int {
    AS_NEW = -1,
    AS_IDLE = 0,  // thinks on entering, and then every two seconds
    AS_WALK = 1,
    AS_ATTACK = 2,  // also a farmer's work, a doctor's treatment and a dog's bark
    AS_BORED = 3,
    AS_CHEER = 4,
    AS_INJURED = 5,
    AS_DEAD = 8,
    AS_CHEER1 = 10,  // the answer to a tap
};

/// Whatever walks the map: survivors, guests, dogs and zombies. RoleManager makes them, RoleKinds.h has the kinds,
/// and the town layer drives them. Each section below is implemented in the Animal<Topic>.cpp of its name.
class Animal : public Unit {
public:
    // ---- Core: states and thinking
    Animal() { m_type = UNIT_WALKER; }
    static Animal* create(GameLayer* layer, int animId, unsigned id) { return engine::make<Animal>(layer, animId, id); }
    bool init(GameLayer* layer, int animId, unsigned id);
    /// Gives up its cell, its target and its pictures. A foe or a bomb may hold the unit for a while longer.
    void leaveMap();

    void updateState(float dt) override;
    ANIMALSTATE getState() const { return m_state; }
    void changeState(ANIMALSTATE state);
    /// Decides what an idle unit does next.
    virtual void Think();
    virtual void cheer() { changeState(AS_CHEER); }
    virtual void cheer1() { changeState(AS_CHEER1); }

    // ---- Walking
    void setPosition(engine::Vec2 position) override;
    void setMapIndex(engine::Vec2 cell, bool logical) override;
    /// Takes a cell without moving. Of two units on one cell, that with the larger id has the claim.
    void doSetMapIndex(engine::Vec2 cell);
    /// In a straight line, whatever is in the way.
    void walkTo(const engine::Vec2& point);
    /// Straight also when `usePath` finds no way. A null target leaves the present one.
    void walkToMapIndex(const engine::Vec2& cell, Unit* target, bool usePath);
    void walkBackMapIndex();
    virtual void hangAround();
    /// A guest greets the town, and walks in after the delay.
    void comeTo(const engine::Vec2& point, int delayMs);
    void hireTo(const engine::Vec2& point);
    /// Hurries to the point, fading away, and is removed there.
    void leaveTo(const engine::Vec2& point, const std::string& text);

    // ---- Combat
    const GameLayer::RoleTable& getRoleList() const { return m_gameLayer->m_roles; }
    /// The nearest foe in sight, or null.
    virtual Unit* searchTarget();
    virtual void setTarget(Unit* target);
    void clearTarget();
    virtual void onReachTarget();
    /// From 75 up to 100 per cent of the attack value.
    int getAttackPower() const;
    void attackTarget();
    /// The defence parries from 50 up to 100 per cent of its value.
    void damage(int hit);
    void treatment(int amount);
    bool isDead() const { return m_hp <= 0; }
    bool isHurt() const { return static_cast<int>(m_hp) < m_hpMax; }
    virtual void onDeath();
    void setHPMAX(int hp) { m_hpMax = hp; }
    void setHP(int hp);
    void setDropItem(int itemId, int count);

    // ---- Looks and sounds
    void setDefaultAnim();
    void setAnim(const std::string& name);
    void setShowBlood(bool show);
    void updateBlood();
    /// Dogs, and units with an empty name, have no label.
    void setRoleName(const std::string& name);
    engine::Color getRoleNameColor() const;
    /// An empty text ends the speech.
    void say(const std::string& text, engine::Color color = engine::WHITE, engine::Color outline = engine::BLACK);
    /// That of the pictures: the node itself shows nothing.
    void setOpacity(int opacity);
    /// On the body, or on the name or words over it where they are shown: they are read as part of the walker.
    bool hitTest(const engine::Vec2& worldPoint) override;
    bool bodyHit(const engine::Vec2& worldPoint) const;
    /// Whether a tap on it does something that the player means, so that the map's labels that take taps of their
    /// own make room for its body: a prowler is hit, and a guest at the gate is asked in.
    bool isTapTarget() const { return m_isAttackMon || m_isComing || m_isLeaving; }
    void doSetPos() override;
    /// Over the bar and the name, where a speech line or a damage number starts.
    engine::Vec2 aboveName() const;
    void updateOrder(bool logical) override;
    virtual void playAttackEffect();
    virtual void playWalkingEffect() {}
    virtual void playCheer1Effect();

    // ---- State
    ANIMALSTATE m_state = AS_NEW;
    ANIMALSTATE m_lastState = AS_IDLE;
    float m_stateTime = 0;
    int m_roleId = 0;  // the id of its RoleInfo rows

    std::deque<AStar::Vec2> m_path;  // the cells still to walk
    engine::Vec2 m_targetMapIndex;   // the cell that it was last sent to
    engine::Vec2 m_moveTarget;       // the point that it is walking to
    float m_speed = 50;              // points per second
    int64_t m_comeTime = 0;          // when a delayed walk was ordered, in milliseconds; 0 for none
    int m_comeDelay = 0;
    engine::Vec2 m_comePoint;
    bool m_isComing = false;
    bool m_isLeaving = false;

    engine::RefPtr<Unit> m_target;  // a foe, a wounded ally or a crop plot
    bool m_isAttackMon = false;     // prowls at the own town's fence
    bool m_isOwnRole = false;       // fights a battle for the player
    int m_viewRange = 100;          // points
    int m_attackRange = 2;          // cells
    int m_minRange = 1;             // from a target nearer than this it steps back
    double m_hp = 0;
    int m_hpMax = 100;
    int m_attack = 0;
    int m_defense = 0;
    int m_attackInterval = 1000;  // milliseconds
    int64_t m_nextAttackTick = 0;
    int m_dropItemId = -1;
    int m_dropItemCount = 0;

    bool m_showBlood = false;
    float m_healTime = 0;  // seconds for which the healing mark stays
    Companion<engine::Sprite> m_shadow;
    Companion<engine::Sprite> m_bloodBg;
    Companion<engine::Progress> m_bloodBar;
    Companion<HeartbeatAnim> m_healAnim;
    Companion<engine::Text> m_nameText;
    Companion<engine::Text> m_sayText;

protected:
    /// Turns to try, from a facing: straight on first, or straight back first.
    static constexpr std::array _findPathFixDir{0, -1, 1, -2, 2};
    static constexpr std::array _findBackDir{4, 3, 5, 2, 6, 1, 7};

    /// Sets out for the next cell of the path. False when there is none.
    bool followPath();
    /// By path to some walkable cell of the map.
    void roam();
    bool isWalkable(engine::Vec2 cell) const;
    bool isActDone() const { return !m_anim || m_anim->isCurActDone(); }
    /// The target, if it is a walking unit.
    Animal* walkingTarget() const;
    /// Turns to a point and plays the attack act.
    void actTowards(engine::Vec2 point);
    /// The nearest other living unit that is closer than `range` points and `qualifies`; or null.
    Animal* nearestUnit(float range, const std::function<bool(const Animal&)>& qualifies) const;

private:
    // Core
    bool isWoundedSurvivor() const;
    // Walking
    void updateWalk(float dt);
    void startDelayedWalk();
    void releaseCell();
    std::optional<engine::Vec2> walkableNeighbour(int facing, std::span<const int> turns) const;
    // Combat
    void fight();
    void approachTarget();
    // Looks
    template <class T>
    T* addCompanion(T* node, engine::Vec2 anchor);
    void addShadow();
    void showHealMark();
    void updateMarks(float dt);
    void removeBody();

    float m_bodyHeight = 0;    // from the feet to the top of the head
    bool m_ringShown = false;  // in place of the shadow, while it is selected
};
