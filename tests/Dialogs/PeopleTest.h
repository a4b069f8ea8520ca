#pragma once

#include <gmock/gmock.h>

#include "server/rules/Roles.h"
#include "tests/Town/TownTest.h"

/// A town with people in it, for the dialogs of Classes/Dialogs/People.
class PeopleTest : public TownTest {
public:
    static constexpr int MARA = 10000, GUS = 10001, WREN = 10002;
    static constexpr int BADGE = 5001, MACHETE = 3301, VEST = 3101;

    /// A veteran, whom `prepare` may change further.
    void enter(const Prepare& prepare = {}) {
        enterTown([&](server::Player& player) {
            test::makeVeteran(player);
            if (prepare) prepare(player);
        });
    }

    /// Gives the player a role in full health.
    server::Role& have(server::Player& player, int def, int level, const std::string& name = "Ann") {
        return test::haveRole(tables(), player, def, level, name, server.now());
    }

    static std::string cell(int tag) { return "grid/@" + std::to_string(tag); }
    static int idOf(int def) { return static_cast<int>(data().getRoleByDef(def)->m_id); }
};

#define EXPECT_TOAST(key) EXPECT_THAT(takeToasts(), testing::ElementsAre(text(key)))
