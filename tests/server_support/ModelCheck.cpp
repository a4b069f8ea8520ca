/*
 * Compares the client's GameData singleton with a server's player record held in the same process.
 * A differing value is reported and the comparison goes on; a missing building or role ends it, as
 * there are no fields to read.
 */
#include "tests/server_support/ModelCheck.h"

#include <gtest/gtest.h>

#include "Common/LStrings.h"
#include "Data/GameData.h"
#include "server/rules/Goods.h"

void test::expectModelMatches(const server::Player& player) {
    GameData& data = *GameData::getInstance();
    for (int kind = ResKind::Gold; kind <= ResKind::VipPoints; ++kind) {
        EXPECT_EQ(data.getResource(kind), server::held(player, kind)) << "resource " << kind;
    }
    EXPECT_EQ(data.m_stdData.m_level, player.level);
    EXPECT_EQ(data.m_stdData.m_exp, player.exp);
    EXPECT_EQ(data.m_stdData.m_unlockedBuilds, player.unlockedBuildings);

    // Equal sizes together with a lookup of each saved entry also rule out extra entries on the
    // client's side. Buildings and roles are compared in the same way.
    EXPECT_EQ(data.m_items.size(), player.items.size());
    for (const auto& [id, count] : player.items) EXPECT_EQ(data.getItemCount(id), count) << id;

    EXPECT_EQ(data.m_station.m_mapId, player.mapId);
    EXPECT_EQ(data.m_station.m_buildings.size(), player.buildings.size());
    for (const auto& [uid, saved] : player.buildings) {
        const BuildData* shown = data.m_station.getBuildData(uid);
        ASSERT_TRUE(shown) << uid;
        EXPECT_EQ(std::tuple(shown->m_id, shown->getLevel(), shown->m_x, shown->m_y, shown->m_state, shown->m_seed),
                  std::tuple(saved.type, saved.level, saved.x, saved.y, saved.state, saved.seed));
        // The answer to a purchase holds no time, so the client notes its own.
        EXPECT_NEAR(shown->m_stateTime, saved.stateTime, saved.state == BUILD_STATE_BUILDING ? 1 : 0) << uid;
    }

    EXPECT_EQ(data.m_roles.size(), player.roles.size());
    for (const auto& [id, saved] : player.roles) {
        const RoleData* shown = data.getRole(id);
        ASSERT_TRUE(shown) << id;
        EXPECT_EQ(std::tuple(shown->m_def, shown->m_level, shown->m_name),
                  std::tuple(saved.def, saved.level, shownRoleName(saved.name)));
        // Each side lets wounds heal by itself from the second that it last noted.
        if (shown->m_treatmentTime == saved.hpTime || saved.hp == shown->m_hpMax) {
            // Health is compared only where both sides count from the same second, or where the
            // saved value is the client's maximum. One point either way is accepted.
            EXPECT_NEAR(shown->m_hp, saved.hp, 1) << id;
        }
    }
}
