/*
 * Finds foes, closes in on them and settles hits, healing and death. Think calls fight, which
 * drops a lost target, looks for a new one and then approaches, steps back or strikes by the
 * distance in cells. A strike only starts the attack act here; when that act is over, updateState
 * calls attackTarget, which passes a rolled hit to the foe's damage. Death clears the pictures at
 * once, and the next update of the dead unit marks it for removal.
 */
#include <algorithm>

#include "Common/MusicManager.h"
#include "Net/GameNetMessage.h"
#include "Town/Animal.h"
#include "Town/BattleLabels.h"
#include "Town/Effects.h"
#include "Town/Facing.h"
#include "engine/core/Random.h"

using namespace engine;

namespace {

constexpr float WEAKEST_HIT = 0.75f;
constexpr float WEAKEST_PARRY = 0.5f;

// A random share of the value with the fraction cut off: 40 with a least share of 0.75 gives 30 to
// 40.
int roll(int value, float leastShare) { return static_cast<int>(double{randomFloat(leastShare, 1)} * value); }

}  // namespace

// Targets

Animal* Animal::nearestUnit(float range, const std::function<bool(const Animal&)>& qualifies) const {
    Animal* nearest = nullptr;
    for (const auto& [id, unit] : getRoleList()) {
        if (unit == this || unit->isDead() || !qualifies(*unit)) continue;
        // The range shrinks to each nearer unit found, so the last one kept is the nearest. At
        // equal distances the first one stays.
        if (const float distance = position().distanceTo(unit->position()); distance < range) {
            range = distance;
            nearest = unit;
        }
    }
    return nearest;
}

Unit* Animal::searchTarget() {
    return nearestUnit(m_viewRange,
                       [this](const Animal& unit) { return unit.m_ownerId != m_ownerId && !unit.m_needRemove; });
}

void Animal::setTarget(Unit* target) {
    const RefPtr<Unit> next = target;  // it may be the present one, which clearing lets go of
    clearTarget();
    // A unit never targets itself: being given itself, like being given null, leaves it without a
    // target.
    if (target != this) m_target = next;
}

void Animal::clearTarget() {
    m_target = nullptr;
    m_targetMapIndex = m_mapIndex;
}

Animal* Animal::walkingTarget() const {
    return m_target && m_target->getType() == UNIT_WALKER ? static_cast<Animal*>(m_target.get()) : nullptr;
}

// Fighting

void Animal::fight() {
    // Only a walking target can be lost by death or distance. Another kind, such as a crop plot,
    // is kept.
    if (const Animal* held = walkingTarget()) {
        const bool outOfSight = position().distanceTo(held->position()) > m_viewRange;
        if (held->isDead() || held->m_needRemove || outOfSight) clearTarget();
    }
    if (!m_target) setTarget(searchTarget());
    if (!m_target) return hangAround();

    const Vec2 offset = m_target->getMapIndex() - m_mapIndex;
    // The larger of the two offsets counts, so a diagonal step is one cell: an offset of 3 and -2
    // makes 3 cells. With the default ranges of 2 and 1 that means approaching, while 0 cells
    // means stepping back.
    const int cells = static_cast<int>(std::max(std::abs(offset.x), std::abs(offset.y)));
    if (cells > m_attackRange) return approachTarget();
    if (cells < m_minRange) return walkBackMapIndex();

    const int64_t now = GameData::getTickCount();
    // The unit stays idle until it thinks again, so blows can be further apart than the interval.
    // With 1000 ms and an act of 0.6 s, the thought at 0.6 s comes too early and the next follows
    // more than 2 s later.
    if (now < m_nextAttackTick) return;
    onReachTarget();
    m_nextAttackTick = now + m_attackInterval;
}

void Animal::approachTarget() {
    const int facing = facingTowards(position(), m_target->position());
    for (const int turn : _findPathFixDir) {
        const Vec2 cell = neighbourCell(m_mapIndex, facing + turn);
        const GridInfo* grid = getMapData()->getGridInfo(cell);
        // A cell claimed by another unit is passed over, but its own claim does not block it. When
        // all five cells are refused, it stays where it is.
        if (!grid || !grid->canMove || (grid->roleId != 0 && grid->roleId != m_id)) continue;
        // It keeps its eyes on the target, even when it has to step aside.
        setdir(facing);
        // Not through walkTo, which would turn the unit towards the cell.
        m_moveTarget = getMapData()->mapIndexToNodePoint(cell);
        return changeState(AS_WALK);
    }
}

void Animal::onReachTarget() {
    const Animal* foe = walkingTarget();
    if (foe && foe->m_ownerId != m_ownerId) actTowards(foe->position());
}

void Animal::actTowards(Vec2 point) {
    setdir(facingTowards(position(), point));
    changeState(AS_ATTACK);
}

int Animal::getAttackPower() const { return roll(m_attack, WEAKEST_HIT); }

void Animal::attackTarget() {
    if (Animal* foe = walkingTarget()) foe->damage(getAttackPower());
}

// Hit points

void Animal::setHP(int hp) {
    m_hp = hp;
    updateBlood();
}

void Animal::damage(int hit) {
    if (isDead() || m_needRemove) return;
    const int loss = hit - roll(m_defense, WEAKEST_PARRY);
    // A hit that is parried in full costs nothing and shows no number. A hit of 40 against a
    // defence of 20 loses 20 to 30 points.
    if (loss < 1) return;
    m_hp = std::max(m_hp - loss, 0.0);
    // Before the bar and the number are touched, as onDeath has taken the body and the bar away.
    if (isDead()) return onDeath();

    updateBlood();
    BloodEffect* number = BloodEffect::create(loss);
    BattleLabels::placeHitNumber(*number, aboveName(), getRoleList(), *getRenderLayer());
    getRenderLayer()->addChild(number, MapOrder::FLY_UP);
}

void Animal::treatment(int amount) {
    // Healing does not raise the dead. A unit in full health still gets the mark, though its
    // points stay as they are.
    if (isDead()) return;
    if (m_hp < m_hpMax) {
        m_hp = std::min<double>(m_hp + amount, m_hpMax);
        updateBlood();
    }
    showHealMark();
}

void Animal::setDropItem(int itemId, int count) {
    m_dropItemId = itemId;
    m_dropItemCount = count;
}

void Animal::onDeath() {
    clearTarget();
    removeBody();
    MusicManager::getInstance()->playEff("dead");
    playOnce("effect4_anim", position(), *getRenderLayer(), zOrder());

    GameData* data = GameData::getInstance();
    if (m_dropItemId > 0 && m_dropItemCount > 0) {
        data->dropItem(m_dropItemId, m_dropItemCount, position().x, position().y);
    }
    if (m_isAttackMon) {
        GameNetMessage::getInstance()->reqKillAttackMon();
    } else if (m_subType >= RoleClass::Zombie) {
        GameNetMessage::getInstance()->reqMonDeath(m_id);
    }
    if (m_isOwnRole) data->roleDeath(m_id);
    // Last, because changeState accepts no other state after this one.
    changeState(AS_DEAD);
}
