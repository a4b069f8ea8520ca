/*
 * Drives a walker through its states. updateState counts the time in the current state, and
 * changeState switches state and starts the matching sound and act. An idle unit calls Think,
 * which may change the state again from inside changeState. Walks, blows and most other acts end
 * in AS_IDLE, so the next decision follows at once; after a decision to stay idle, the next comes
 * when THINK_INTERVAL has passed.
 */
#include "Town/Animal.h"

#include "engine/core/Random.h"

using namespace engine;

namespace {

constexpr float THINK_INTERVAL = 2;
constexpr float OVERDUE = 5;       // a state time that makes an idle unit think at its next update
constexpr int PROWLER_LUNGES = 4;  // at a draw of up to this, out of 100

}  // namespace

bool Animal::init(GameLayer* layer, int animId, unsigned id) {
    if (!Unit::init(layer, animId)) return false;
    m_id = id;
    setDefaultAnim();
    // After the body, because the shadow is put one step below the body's drawing order.
    addShadow();
    return true;
}

void Animal::leaveMap() {
    // Two fighting units hold references to each other, and this lets go of this unit's half.
    clearTarget();
    releaseCell();
    removeBody();
    m_sayText = nullptr;
}

void Animal::updateState(float dt) {
    Unit::updateState(dt);
    m_stateTime += dt;
    switch (m_state) {
        case AS_NEW:
            // Set directly, since changeState would think within this same update. The time of 5
            // is past the interval of 2, so the next update thinks.
            m_state = AS_IDLE;
            m_stateTime = OVERDUE;
            break;
        case AS_IDLE:
            if (m_stateTime <= THINK_INTERVAL) break;
            Think();
            m_stateTime = 0;
            break;
        case AS_WALK: updateWalk(dt); break;
        case AS_ATTACK:
            if (!isActDone()) break;
            // The blow lands when the act ends, not when it starts. If the target is gone by then,
            // nothing is hit.
            attackTarget();
            changeState(AS_IDLE);
            break;
        case AS_CHEER:
        case AS_INJURED:
        case AS_CHEER1:
            if (isActDone()) changeState(AS_IDLE);
            break;
        case AS_DEAD: m_needRemove = true; break;
        case AS_BORED: break;
    }
    updateMarks(dt);
}

void Animal::changeState(ANIMALSTATE state) {
    if (m_state == AS_DEAD) return;  // a retreat, say, must not raise one who has just fallen
    m_lastState = std::exchange(m_state, state);
    m_stateTime = 0;
    switch (state) {
        case AS_IDLE:
            Think();
            // Think may have set off a walk or an attack, whose act must not be replaced by the
            // idle one.
            if (m_state == AS_IDLE) runAct(ACT_IDLE);
            break;
        case AS_WALK:
            playWalkingEffect();
            runAct(ACT_RUN);
            break;
        case AS_ATTACK:
            playAttackEffect();
            runAct(ACT_ATTACK);
            break;
        case AS_CHEER1:
            playCheer1Effect();
            runAct(ACT_ATTACK_TWICE);
            break;
        case AS_BORED: runAct(ACT_BORING); break;
        case AS_CHEER: runAct(ACT_CHEER); break;
        case AS_INJURED: runAct(ACT_INJURED); break;
        case AS_NEW:
        case AS_DEAD: break;
    }
}

void Animal::Think() {
    // The rest of a path goes before all other decisions, and a leaving unit makes no more of
    // them.
    if (followPath() || m_isLeaving) return;
    if (m_isComing) {
        startDelayedWalk();
    } else if (m_isAttackMon) {
        if (randomInt(0, 100) <= PROWLER_LUNGES) changeState(AS_ATTACK);
    } else if (isWoundedSurvivor()) {
        changeState(AS_INJURED);
    } else if (m_noMoveReport) {
        fight();
    } else {
        hangAround();
    }
}

bool Animal::isWoundedSurvivor() const {
    // The people of a visited town may have the same ids as the player's own.
    if (m_gameLayer->getGameViewMode() == GameLayer::VIEW_VISIT) return false;
    RoleData* role = GameData::getInstance()->getRole(m_id);
    return role && role->isWounded();
}
