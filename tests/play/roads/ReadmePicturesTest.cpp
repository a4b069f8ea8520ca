// The README's pictures, which `./check pictures` turns into docs/*.jpg: the start screen, and one grown town, on the
// task of its level, at home, on the world map, in a battle and among its heroes. Like every saved screen, each is held
// to the layout checks.
#include "Scenes/StartGameScene.h"
#include "server/rules/Progress.h"
#include "tests/play/support/WorldTest.h"
#include "tests/server_support/FullTown.h"

namespace {

constexpr int MARA = 10000, WREN = 10002, BADGE = 5001;

class ReadmePictures : public WorldTest {
protected:
    void enterGrownTown(const Prepare& prepare = {}) {
        enterTown([&](server::Player& player) {
            grow(player);
            if (prepare) prepare(player);
        });
        play(2);
        while (Dialog* dialog = topDialog()) dialog->close(), settle();
    }

private:
    /// The tasks up to its level done, its two heroes on the way up, and towns about it held or still to take.
    void grow(server::Player& player) {
        test::makeFullTown(player, tables());
        int newest = 0;
        for (const auto& [id, task] : tables().m_taskInfos)
            if (task.level <= player.level) newest = id;
        player.rewards.furthestTask = newest - 1;
        player.params.erase(static_cast<int>(server::Param::Task));
        player.items[BADGE] = 4;
        for (auto& [id, role] : player.roles) {
            if (role.def != MARA && role.def != WREN) continue;
            role.level = role.def == MARA ? 6 : 4;
            role.exp = role.def == MARA ? 150 : 0;
            role.hp = tables().getRoleInfo(role.def, role.level)->hp;
            role.trainedUntil = server.now();
        }
        haveTown(player, 1, State::HeldByMonsters);
        haveTown(player, 2, State::HeldByPlayer, 22);
        haveTown(player, 4, State::HeldByPlayer, 8);
        haveTown(player, 6, State::HeldByMonsters);
        player.towns[2].tax = 240;
    }
};

TEST_F(ReadmePictures, Start) {
    app.onStart();
    ASSERT_TRUE(playUntil([] { return runningScene<StartGameScene>(); }));
    settle();
    saveScreen("readme/start");
}

TEST_F(ReadmePictures, Town) {
    enterGrownTown();
    EXPECT_EQ(textOf("txt_tasktitle"), text(tables().getTaskInfo(player().rewards.furthestTask + 1)->title));
    saveScreen("readme/town");
}

TEST_F(ReadmePictures, WorldMap) {
    enterGrownTown();
    tap("btn_worldmap");
    settle();
    play(2);
    saveScreen("readme/world");
}

TEST_F(ReadmePictures, Battle) {
    enterGrownTown();
    tap("btn_worldmap");
    settle();
    attack(NEAREST_TOWN);
    play(5);
    saveScreen("readme/battle");
}

TEST_F(ReadmePictures, Heroes) {
    enterGrownTown();
    press("btn_hero");
    saveScreen("readme/heroes");
}

}  // namespace
