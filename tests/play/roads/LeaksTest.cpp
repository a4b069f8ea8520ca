// What is done over and over leaves nothing behind. A leak checker would miss an object that something still holds.

#include "engine/io/Files.h"
#include "engine/render/Frames.h"
#include "tests/play/support/Monkey.h"
#include "tests/server_support/Neighbours.h"

using namespace engine;

namespace {

class Leaks : public Monkey {
protected:
    static constexpr int ROUNDS = 50, COMPARED = 10;
    static constexpr int WARM_UP = 3;  // for what is made once, such as the shared dialogs

    /// A figure's frames come with its first appearance and go home with the last, which is no leak; here they stay.
    Leaks() {
        for (const auto& file : std::filesystem::directory_iterator(assetsBesideProgram() + "/anim")) {
            const std::string name = file.path().filename();
            if (name.ends_with("_anim.plist")) animations().load("anim/" + name, AnimationCache::Keeping::Always);
        }
    }

    /// Walkers and their actions come and go, so the lowest count of the first rounds is compared with that of the
    /// last. One object lost in each round would put forty between them.
    void expectFlatOver(const std::function<void()>& round, size_t slack) {
        std::vector<size_t> counts;
        while (counts.size() < ROUNDS) {
            round();
            counts.push_back(Ref::liveCount());
        }
        const size_t early = *std::min_element(counts.begin() + WARM_UP, counts.begin() + COMPARED);
        const size_t late = *std::min_element(counts.end() - COMPARED, counts.end());
        std::printf("live objects: %zu early, %zu late\n", early, late);
        EXPECT_LE(late, early + slack) << testing::PrintToString(counts);
    }

    /// In long frames.
    void await(const std::string& name) {
        for (int waited = 0; place() != name; ++waited) {
            if (waited > 1000) throw std::runtime_error("no " + name + ", but " + place());
            step(0.25f);
        }
        for (int frame = 0; frame < 2; ++frame) step(0.25f);
    }

    void fightAndGoHome(const std::string& battle) {
        await(battle);
        for (int frame = 0; frame < 8; ++frame) step(0.25f);
        if (canTap("btn_cancel")) {
            tap("btn_cancel");
            if (canTap("btn_ok")) tap("btn_ok");
        }
        await("WinDialog");
        tap("btn_return");
        if (battle == "battle") {
            await("WorldMapScene");
            tap("btn_back");
        }
        findWayHome();
    }
};

TEST_F(Leaks, FiftyRestarts) {
    storeNewAccount([this](server::Player& player) { furnish(player); });
    app.onStart();
    await("StartGameScene");
    const auto playAndRestart = [this] {
        findWayHome();
        tap("btn_build");
        input().backKey();
        dropLink();
        tap("btn_ok");
        await("StartGameScene");
    };
    expectFlatOver(playAndRestart, 0);
}

TEST_F(Leaks, FiftyTripsToBattleAndBack) {
    enterTown([this](server::Player& player) {
        furnish(player);
        player.diamonds = player.gold = 1'000'000;
    });
    skip(SECONDS_PER_DAY);  // for as many prowlers and boxes as there will ever be
    findWayHome();
    const server::Player start = player();
    int trips = 0;
    const auto trip = [&] {
        // The same squad each time, with nothing left to wait for.
        server->edit(start.id, [&](server::Player& player) {
            player.raids = start.raids;
            player.dungeonAttacks = start.dungeonAttacks;
            player.roles = start.roles;
            player.towns = start.towns;
        });
        switch (trips++ % 3) {
            case 0: link().reqAttackTown(Monkey::EXPLORED_TOWN, true); return fightAndGoHome("battle");
            case 1: link().reqFubenAttack(tables().m_fubenList.front().id); return fightAndGoHome("dungeon");
            default:
                data().visitTown(test::LARGEST_NEIGHBOUR, VISIT_MODE_NORMAL);
                await("visit");
                tap("btn_attack");
                settle();
                tap("btn_fight");
                return fightAndGoHome("raid");
        }
    };
    expectFlatOver(trip, 10);
}

}  // namespace
