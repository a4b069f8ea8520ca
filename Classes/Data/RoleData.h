#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

enum class ItemKind;
struct RoleInfo;

inline constexpr int ROLE_ITEM_SLOTS = 3;
using RoleItemSlots = std::array<int16_t, ROLE_ITEM_SLOTS>;

/// A role as the server reports it, in wire order but for the slots, which go as pairs of id and durability.
struct RoleRecord {
    uint32_t id = 0;
    int def = 0;
    std::string name;
    int level = 0;
    int exp = 0;
    int extraValue = 0;
    int hp = 0;
    int hpTime = 0;  // the server second at which the role had that HP
    RoleItemSlots itemId = {};
    RoleItemSlots itemValue = {};
    int doubleExpTime = 0;
};

/// A survivor, hero or guest. Its HP regenerates whenever it is asked about; there is no timer.
/// A role's name as the server keeps it, as the player's language says it: a name of the lists or a text key in the
/// language's words, and no name as "Survivor".
std::string shownRoleName(const std::string& name);

class RoleData {
public:
    /// At full health; null when the tables have no such role.
    static std::unique_ptr<RoleData> create(const RoleInfo* row);
    static std::unique_ptr<RoleData> create(int def, int level);
    bool init(const RoleInfo* row);
    /// Takes from the record all but the definition and the level.
    void apply(const RoleRecord& record);

    void setHP(int hp);
    /// Heals at once.
    void treatment() { m_hp = m_hpMax; }
    void updateTreatment();
    bool isWounded();
    /// Seconds until full health; 0 when the server has set no healing speed.
    int getTreatmentTime();

    /// What the equipment of one kind adds, while it is not worn out.
    int getBonus(ItemKind kind) const;
    static std::string getAttribNumStr(int value, int bonus);
    std::string getAttribText() const;

    // Equipment changes only through the server's answers, so these do nothing.
    void update() {}
    void setItem(int /*slot*/, int /*itemId*/) {}
    int getItem(int /*slot*/) const { return 0; }

    uint32_t m_id = 0;
    std::string m_name;  // "Survivor" in the player's language until the server gives one
    int m_level = 0;
    int m_def = 0;   // the id of its RoleInfo rows
    int m_kind = 0;  // the role class
    int m_exp = 0;
    int m_extraValue = 0;
    int m_doubleExpTime = 0;  // the second at which a hero's double experience ends
    int m_hpMax = 0;
    RoleItemSlots m_itemId = {};
    RoleItemSlots m_itemValue = {};  // durability left; an item counts only above 0
    int m_treatmentTime = 0;         // the server second that m_hp holds for
    double m_hp = 0;
};
