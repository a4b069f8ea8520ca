/*
 * Gives farmers, dogs, gunners and doctors their own behaviour on top of Animal. Think chooses the
 * next walk or pastime, onReachTarget turns an arrival into an action, and updateState ends that
 * action and returns the unit to AS_IDLE. Farmers and dogs end theirs by a timer, gunners and
 * doctors when the act has played out, which is also when the shot or the healing takes effect.
 */
#include "Town/RoleKinds.h"

#include <limits>

#include "Town/BuildingBase.h"
#include "Town/Effects.h"
#include "Town/Facing.h"
#include "engine/core/Random.h"

using namespace engine;

namespace {

// Of a draw from 0 to 100, the numbers below these choose the pastime.
constexpr int ROAMS = 50;
constexpr int DOG_LIES_DOWN = 70;  // and the rest make it bark

constexpr float SECONDS_AT_A_PLOT = 20;
constexpr float DOG_REST_SECONDS = 5, DOG_BARK_SECONDS = 8, DOG_BORED_SECONDS = 3;
constexpr int SHOT_EXPLOSION = 1;

}  // namespace

// Farmer

void Farmer::updateState(float dt) {
    Animal::updateState(dt);
    // Its plot may have been cleared, or its purchase called off.
    if (m_target && m_gameLayer->getBuilding(m_target->m_id) != m_target) clearTarget();
    // The time is added only in AS_ATTACK, since the && skips the addition in any other state.
    if (m_state == AS_ATTACK && (m_workTime += dt) > SECONDS_AT_A_PLOT) {
        clearTarget();
        changeState(AS_IDLE);
    }
}

void Farmer::Think() {
    if (followPath() || m_isLeaving || m_isComing) return;
    // Arrival is checked before a plot is drawn; otherwise the farmer would set off again without
    // working.
    if (m_target && m_mapIndex == m_targetMapIndex) return onReachTarget();

    const std::vector<BuildingBase*> plots = m_gameLayer->getBuildingByDef(BuildingType::CropPlot);
    if (!plots.empty()) {
        BuildingBase* plot = plots[randomInt(0, static_cast<int>(plots.size()) - 1)];
        m_workTime = 0;
        walkToMapIndex(plot->getAroundMapIndex(), plot, true);
    } else if (randomInt(0, 100) < ROAMS) {
        roam();
    }
}

void Farmer::onReachTarget() {
    if (!m_target || !m_target->isCropPlot()) {
        clearTarget();  // or thinking would come straight back here
        return changeState(AS_IDLE);
    }
    const _BuildInfo& row = static_cast<const BuildingBase&>(*m_target).m_buildInfo;
    // This is the middle of the plot: one of 2 by 2 cells at (4, 6) gives cell (5, 7) and so the
    // point (192, 24).
    actTowards(MapData::cellPoint(m_target->getMapIndex() + Vec2(row.width / 2, row.height / 2)));
}

// Dog

void Dog::updateState(float dt) {
    m_idleTime += dt;
    Animal::updateState(dt);
    if ((m_state == AS_ATTACK && m_idleTime > DOG_BARK_SECONDS) ||
        (m_state == AS_BORED && m_idleTime > DOG_BORED_SECONDS)) {
        changeState(AS_IDLE);
        m_idleTime = 0;
    }
}

void Dog::Think() {
    // Roaming does not reset m_idleTime, so no new rest is needed after it; lying down and barking
    // do reset it.
    if (followPath() || m_idleTime <= DOG_REST_SECONDS) return;
    const int draw = randomInt(0, 100);
    if (draw < ROAMS) return roam();
    // A draw of 60 makes it lie down, and one of 70 makes it bark.
    changeState(draw < DOG_LIES_DOWN ? AS_BORED : AS_ATTACK);
    m_idleTime = 0;
}

// Gunner

Gunner::Gunner() {
    // RoleManager::createRole later overwrites this range with the table's, but leaves m_minRange
    // as set here.
    m_attackRange = 10;
    m_minRange = 2;
}

void Gunner::updateState(float dt) {
    if (m_state != AS_ATTACK) return Animal::updateState(dt);
    if (!isActDone()) return;
    if (Bomb* bomb = Bomb::createWithAnimationID(0, SHOT_EXPLOSION, walkingTarget(), getAttackPower())) {
        bomb->setPosition(position());
        effectManager::getInstance()->addEffect(bomb, getRenderLayer());  // its layer, not the one loaded last
    }
    changeState(AS_IDLE);
}

// Doctor

Doctor::Doctor() {
    m_attackRange = 8;
    m_minRange = 0;
}

void Doctor::updateState(float dt) {
    if (m_state != AS_ATTACK) return Animal::updateState(dt);
    if (!isActDone()) return;
    if (Animal* patient = walkingTarget()) {
        // The patient may have died or recovered while the act was playing, in which case it is
        // let go instead of treated.
        if (patient->isDead() || !patient->isHurt()) {
            clearTarget();
        } else {
            patient->treatment(getAttackPower());
        }
    }
    changeState(AS_IDLE);
}

Unit* Doctor::searchTarget() {
    return nearestUnit(m_viewRange,
                       [this](const Animal& unit) { return unit.m_ownerId == m_ownerId && unit.isHurt(); });
}

void Doctor::onReachTarget() {
    const Animal* patient = walkingTarget();
    if (patient && patient->m_ownerId == m_ownerId) actTowards(patient->position());
}

void Doctor::hangAround() {
    // The range is unlimited here, unlike in searchTarget, so the doctor follows an ally however
    // far off.
    const Animal* ally = nearestUnit(std::numeric_limits<float>::infinity(),
                                     [this](const Animal& unit) { return unit.m_ownerId == m_ownerId; });
    if (!ally || !stepBehind(*ally)) Animal::hangAround();
}

bool Doctor::stepBehind(const Animal& ally) {
    for (const int turn : _findBackDir) {
        const Vec2 place = neighbourCell(ally.getMapIndex(), ally.getdir() + turn);
        // Cells stand in for points here, which makes the doctor close in along a curve.
        const Vec2 step = neighbourCell(m_mapIndex, facingTowards(m_mapIndex, place));
        if (!isWalkable(place) || !isWalkable(step)) continue;
        // Only one step is taken at a time, so the place behind a moving ally is worked out afresh
        // for the next one.
        walkToMapIndex(step, nullptr, false);
        return true;
    }
    return false;
}
