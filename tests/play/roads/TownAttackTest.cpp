// An attack on a world town, from the request to the server's result.

#include "Dialogs/Battle/WinDialog.h"
#include "Town/Animal.h"
#include "server/rules/Progress.h"
#include "tests/play/support/GameTest.h"

using testing::ElementsAre;

namespace {

// Fights whole battles for a world town and compares what the client was told with what the server
// holds. An attack must come first, since it subscribes to the battle's events before it sends the
// request; playing to the end then waits for the result. A battle fought out gives one end and one
// result, a retreat only a result.
constexpr int NEAREST_TOWN = 1, FAR_TOWN = 15;
constexpr int SCRAP = 2101;

class TownAttackTest : public GameTest, private hx::EventListener {
protected:
    /// With the two soldiers that every town starts with. The server first warns of a far stronger town.
    void attack(int town, bool farStronger = false) {
        enterTown([&](server::Player& player) {
            player.level = 4;
            player.towns[town] = {.id = town, .state = server::WorldTown::State::HeldByMonsters};
        });
        addEventListeners({EVT_BATTLE_OVER, EVT_BATTLE_RESULT});
        data().attackTown(town, false);
        settle();
        // The first request brings only a warning and no battle; the same request again starts it.
        if (farStronger) {
            EXPECT_FALSE(layer().isBattle());
            EXPECT_THAT(data().m_fightWarning, testing::StartsWith("S_WARN_FIGHT"));
            data().attackTown(town, false);
            settle();
        }
        ASSERT_TRUE(layer().isBattle());
    }
    GameLayer& layer() { return *mainScene().m_gameLayer; }

    /// Plays on for a while after the result, in case there is a second.
    void playToTheEnd() {
        ASSERT_TRUE(playUntil([&] { return !results.empty(); }, 120));
        // A second result in this time would lengthen the list, and the tests' exact comparison
        // would fail.
        play(15);
        EXPECT_EQ(logged("GameData::battleOver").size(), 1u);
        expectModelMatchesServer();
    }

    std::vector<int64_t> ends, results;

private:
    // Only two events are subscribed to, so whatever is not the battle's end is its result.
    void handleEvent(void*, const hx::_Event& event) override {
        (event.id == EVT_BATTLE_OVER ? ends : results).push_back(event.p1);
    }
};

TEST_F(TownAttackTest, AWinTakesTheTownAndItsSpoils) {
    attack(NEAREST_TOWN);
    // Read once the battle has begun, so that the difference at the end is the town's reward
    // alone.
    const int gold = data().getGold();
    playToTheEnd();
    EXPECT_THAT(ends, ElementsAre(BATTLE_WON));
    EXPECT_THAT(results, ElementsAre(BATTLE_WON));
    EXPECT_EQ(data().m_towns[NEAREST_TOWN].state, TOWN_HELD);
    EXPECT_EQ(data().getGold(), gold + tables().getTownInfo(NEAREST_TOWN)->rewardGold);
    EXPECT_EQ(data().m_dropItems[SCRAP].count, 1);
    EXPECT_EQ(progressOf(player(), server::Deed::ZombiesKilled), std::ssize(*tables().getMonGenList(1)));
    EXPECT_TRUE(played("huanhu"));
    for (const auto& [id, unit] : layer().m_roles) EXPECT_EQ(unit->getState(), AS_CHEER);
}

TEST_F(TownAttackTest, ALossCostsOneSoldierAndWoundsTheOther) {
    attack(FAR_TOWN, true);
    playToTheEnd();
    EXPECT_THAT(ends, ElementsAre(BATTLE_LOST));
    EXPECT_THAT(results, ElementsAre(BATTLE_LOST));
    EXPECT_EQ(data().m_towns[FAR_TOWN].state, TOWN_MONSTERS);
    // Both soldiers fell, but the wounded one stays among the roles: of the three that a retreat
    // brings home, 3 - 1 = 2 are left.
    EXPECT_EQ(data().m_deadRoles.size(), 2u);
    EXPECT_EQ(data().m_roles.size(), 2u);
    EXPECT_TRUE(data().haveWounded());

    // The result says which of the two is wounded, and which is gone: that one first.
    ASSERT_TRUE(topDialog<WinDialog>());
    for (const auto& [id, fallen] : data().m_deadRoles) {
        // The row follows from who is lost, not from the order of this loop, which goes by id.
        const std::string cell = fallen.lost ? "lv_death/#0" : "lv_death/#1";
        // The client's word is held against the server's roles, where a lost soldier is no longer
        // found.
        EXPECT_EQ(fallen.lost, !player().roles.contains(id)) << fallen.name;
        EXPECT_EQ(textOf(cell + "/name"), fallen.name);
        EXPECT_EQ(isShown(cell + "/txt_lost"), fallen.lost) << fallen.name;
        EXPECT_EQ(isShown(cell + "/txt_wounded"), !fallen.lost) << fallen.name;
    }
    EXPECT_EQ(std::ranges::count_if(data().m_deadRoles, [](const auto& entry) { return entry.second.lost; }), 1);
    EXPECT_EQ(textOf("text_fallen_note"), text("S_WIN_FALLEN_KILLED"));
}

TEST_F(TownAttackTest, ARetreatBringsEveryoneHome) {
    attack(NEAREST_TOWN);
    play(5);
    hx::raise(nullptr, EVT_BATTLE_RETREAT);
    playToTheEnd();
    // The retreat raises no end event, though the client still logs one battleOver and the result
    // counts as a loss.
    EXPECT_THAT(ends, ElementsAre());
    EXPECT_THAT(results, ElementsAre(BATTLE_LOST));
    EXPECT_EQ(data().m_roles.size(), 3u);
    EXPECT_FALSE(data().haveWounded());
    EXPECT_TRUE(isShown("text_nodeath"));
    EXPECT_EQ(textOf("text_fallen_note"), "");
    for (const auto& [id, unit] : layer().m_roles) EXPECT_FALSE(unit->m_isOwnRole);
}

}  // namespace
