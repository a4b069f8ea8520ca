/*
 * Builds a role from its table row, overlays the server's record, and works out healing and
 * equipment bonuses on demand. m_hp holds for the second in m_treatmentTime, so the two change
 * together; updateTreatment moves both on to the present. Code that reads m_hp directly gets the
 * value of the last update, whereas isWounded and getTreatmentTime bring it up to date first.
 */
#include "Data/RoleData.h"

#include "Common/GameCfg.h"
#include "Common/LStrings.h"
#include "Common/NameManage.h"
#include "Data/GameData.h"

namespace {

// The setting is in hundredths of a hit point: 50 heals 0.5 HP a second.
float healingPerSecond() { return static_cast<float>(GameCfg::treatmentspeedval) / 100; }

}  // namespace

std::unique_ptr<RoleData> RoleData::create(const RoleInfo* row) {
    auto role = std::make_unique<RoleData>();
    return role->init(row) ? std::move(role) : nullptr;
}

std::unique_ptr<RoleData> RoleData::create(int def, int level) {
    return create(GameCfg::getInstance()->getRoleInfo(def, level));
}

std::string shownRoleName(const std::string& name) {
    if (name.empty()) return LStrings::get("S_SURVIVOR");
    // A result that differs from the name counts as found in the lists; otherwise only a name
    // starting with "S_" is looked up as a text key.
    if (const std::string listed = NameManage::getInstance()->shownName(name); listed != name) return listed;
    return name.starts_with("S_") ? LStrings::get(name) : name;
}

bool RoleData::init(const RoleInfo* row) {
    if (!row) return false;
    m_name = LStrings::get("S_SURVIVOR");  // in the player's language, until the server names it
    m_def = row->id;
    m_level = row->level;
    m_kind = row->roleClass;
    m_hp = m_hpMax = row->hp;
    return true;
}

void RoleData::apply(const RoleRecord& record) {
    m_id = record.id;
    m_name = record.name;
    m_exp = record.exp;
    m_extraValue = record.extraValue;
    m_hp = record.hp;
    m_treatmentTime = record.hpTime;
    m_itemId = record.itemId;
    m_itemValue = record.itemValue;
    m_doubleExpTime = record.doubleExpTime;
}

void RoleData::setHP(int hp) {
    m_hp = hp;
    // Without the new time, the next update would also heal for the seconds before this HP was
    // set.
    m_treatmentTime = GameData::getTimeSecondNow();
}

void RoleData::updateTreatment() {
    if (m_hp >= m_hpMax) return;
    const int now = GameData::getTimeSecondNow();
    // Subtracted in 64 bits, so that distant times can't overflow. From 40 HP, 20 seconds at 0.5 a
    // second gain 10 and give 50.
    const float gain = static_cast<float>(int64_t{now} - m_treatmentTime) * healingPerSecond();
    // Capped at full health, and kept from going below 0 when the stored time lies ahead of now.
    m_hp = std::max(std::min<double>(m_hp + gain, m_hpMax), 0.0);
    m_treatmentTime = now;
}

bool RoleData::isWounded() {
    updateTreatment();
    return m_hp < m_hpMax;
}

int RoleData::getTreatmentTime() {
    if (!isWounded() || healingPerSecond() <= 0) return 0;
    // The fraction of a second is dropped: 10.2 HP missing at 0.5 a second give 20, not 20.4.
    return clampToInt(static_cast<int64_t>((m_hpMax - m_hp) / healingPerSecond()));
}

int RoleData::getBonus(ItemKind kind) const {
    int sum = 0;
    for (int slot = 0; slot < ROLE_ITEM_SLOTS; ++slot) {
        const _itemInfo* item = GameCfg::getInstance()->getItemInfo(m_itemId[slot]);
        // An empty slot, an unknown item or a worn-out one adds nothing; matching items add up
        // over the slots.
        if (item && m_itemValue[slot] > 0 && itemKindOf(item->id) == kind) sum += item->param1;
    }
    return sum;
}

std::string RoleData::getAttribNumStr(int value, int bonus) {
    return bonus > 0 ? engine::format("%d (+%d)", value, bonus) : engine::format("%d", value);
}

// The base values are read from the table again, and only the four that gear can raise get a
// bonus. Gives an empty text when the row is missing.
std::string RoleData::getAttribText() const {
    const RoleInfo* row = GameCfg::getInstance()->getRoleInfo(m_def, m_level);
    if (!row) return {};
    const std::string level = getAttribNumStr(row->level, 0);
    const std::string hp = getAttribNumStr(row->hp, getBonus(ItemKind::HpGear));
    const std::string attack = getAttribNumStr(row->attack, getBonus(ItemKind::AttackGear));
    const std::string defense = getAttribNumStr(row->defense, getBonus(ItemKind::DefenseGear));
    const std::string speed = getAttribNumStr(row->speed, getBonus(ItemKind::SpeedGear));
    const std::string range = getAttribNumStr(row->attackRange, 0);
    return LStrings::format(RoleInfo::getAttribKey(m_kind), level, hp, attack, defense, speed, range);
}
