// The estimate that the player is shown before a fight, held against the battle itself: many fights, each played out
// to its end with its own seed, over the whole range of odds that the tables make.

#include <cmath>
#include <cstdio>

#include "Common/GameCfg.h"
#include "engine/core/Random.h"
#include "server/rules/Battle.h"
#include "tests/play/support/Field.h"

using namespace Who;
using server::FighterStats;
using server::Odds;

namespace {

struct Side {
    std::vector<std::pair<int, int>> members;  // definition and level
    std::vector<FighterStats> stats() const {
        std::vector<FighterStats> all;
        for (const auto& [def, level] : members) all.push_back(server::statsOf(*GameCfg::getInstance()->getRoleInfo(def, level)));
        return all;
    }
};

struct Matchup {
    Side squad;
    int town = 0;   // a world town's monsters, or
    Side defenders;  // another player's
    Odds odds;
    double ratio() const { return static_cast<double>(odds.enemy) / odds.squad; }
};

class FightOddsTest : public Field {
protected:
    // Both rosters are emptied first, so nobody from the previous fight joins this one. The seed
    // is set after the squad is in place and before the battle opens, so the battle's draws start
    // from the same point each time a seed is used.
    bool fight(const Matchup& matchup, uint32_t seed) {
        data.m_roles.clear();
        data.m_battleRoles.clear();
        for (const auto& [def, level] : matchup.squad.members) haveRole(def, level);
        engine::seedRandom(seed);
        if (matchup.town > 0) {
            openBattleFor(matchup.town);
        } else {
            data.m_visitTown.m_townId = ENEMY;
            data.m_visitTown.m_roles.clear();
            for (int id = 1; const auto& [def, level] : matchup.defenders.members) data.m_visitTown.m_roles.push_back({id++, def, level});
            open(GameLayer::MODE_PVP);
        }
        // An ASSERT cannot stand in a function that returns a value, so a battle still running at
        // the limit of 300 is reported with its seed, and the result is whatever m_battleWon then
        // holds.
        EXPECT_TRUE(playUntil([&] { return layer->m_battleOver; }, 300)) << "seed " << seed;
        return layer->m_battleWon;
    }

    static std::vector<Matchup> allMatchups() {
        const GameCfg& tables = *GameCfg::getInstance();
        constexpr int KINDS[] = {SOLDIER, SOLDIER, GUNNER, SOLDIER, DOCTOR, GUNNER};
        std::vector<Side> squads;
        for (const int size : {1, 2, 3, 4, 6, 8, 10, 12}) {
            for (const int level : {1, 2, 4, 6, 9}) {
                Side side;
                // The kinds repeat after six: a squad of 8 has five soldiers, two gunners and one
                // doctor, while squads of 1 and 2 are soldiers only and a doctor first comes in at
                // 6.
                for (int i = 0; i < size; ++i) side.members.emplace_back(KINDS[i % std::size(KINDS)], level);
                squads.push_back(side);
            }
        }
        std::vector<Matchup> all;
        for (const Side& squad : squads) {
            for (const auto& [id, town] : tables.m_towns) {
                // A town without a positive monGenId is looked up by its own id, and one with no
                // list under that number adds no matchup.
                const auto* group = tables.getMonGenList(town.monGenId > 0 ? town.monGenId : id);
                if (!group) continue;
                Side monsters;
                for (const _monGenInfo& monster : *group) monsters.members.emplace_back(monster.roleId, monster.level);
                all.push_back({.squad = squad, .town = id, .odds = server::oddsBetween(squad.stats(), monsters.stats())});
            }
            for (const Side& defenders : squads) {
                all.push_back({.squad = squad, .defenders = defenders, .odds = server::oddsBetween(squad.stats(), defenders.stats())});
            }
        }
        return all;
    }
};

// What is called in the player's favour is won, and what is called hopeless is lost, at every seed; the bands between
// lean as they say. The table of the ratio of the powers (enemy / squad) to the share won is printed.
TEST_F(FightOddsTest, TheEstimateHoldsAtEveryRatio) {
    // Each band takes in its lower edge and leaves out its upper one, so a ratio of exactly 1.0
    // counts in 1.0 to 1.1. Eleven edges make ten bands, so with 12 matchups at 3 seeds at most
    // 360 battles are played.
    const double EDGES[] = {0, 0.5, 0.8, 0.9, 1.0, 1.1, 1.25, 1.5, 1.8, 2.5, 1e9};
    constexpr size_t PER_BAND = 12;
    constexpr uint32_t SEEDS = 3;
    std::vector<Matchup> all = allMatchups();
    std::ranges::sort(all, {}, &Matchup::ratio);
    std::map<Odds::Estimate, std::pair<int, int>> byEstimate;  // fights, won
    std::printf("%-12s %6s %6s\n", "ratio", "fights", "won %");
    for (size_t band = 0; band + 1 < std::size(EDGES); ++band) {
        std::vector<const Matchup*> inBand;
        for (const Matchup& matchup : all) {
            if (matchup.ratio() >= EDGES[band] && matchup.ratio() < EDGES[band + 1]) inBand.push_back(&matchup);
        }
        // An empty band ends the test here, as it would leave fights at 0 for the division in the
        // printed row.
        ASSERT_FALSE(inBand.empty()) << EDGES[band];
        const size_t picks = std::min(PER_BAND, inBand.size());
        int fights = 0, won = 0;
        for (size_t pick = 0; pick < picks; ++pick) {
            // The matchups are sorted by ratio, so even steps through the list cover the whole
            // band: of 100, the 12 picks are numbers 0, 8, 16, 25 and so on to 91. A band with
            // fewer than 12 plays each of them, once per seed.
            const Matchup& matchup = *inBand[pick * inBand.size() / picks];
            for (uint32_t seed = 1; seed <= SEEDS; ++seed) {
                const bool wins = fight(matchup, seed);
                const Odds::Estimate estimate = matchup.odds.estimate();
                if (estimate == Odds::Estimate::Favoured) {
                    EXPECT_TRUE(wins) << matchup.ratio() << ", seed " << seed;
                }
                if (estimate == Odds::Estimate::Hopeless) {
                    EXPECT_FALSE(wins) << matchup.ratio() << ", seed " << seed;
                }
                ++fights, won += wins;
                ++byEstimate[estimate].first, byEstimate[estimate].second += wins;
            }
        }
        std::printf("%4.2f - %-5.2f %6d %6.0f\n", EDGES[band], std::min(EDGES[band + 1], 99.0), fights, 100.0 * won / fights);
    }
    // Percent won, rounded down: 2 of 3 gives 66. An estimate that no fight had is entered by the
    // lookup as 0 fights and gives -1, which fails the lower bounds for LikelyWon and Even.
    const auto share = [&](Odds::Estimate estimate) {
        const auto [fights, won] = byEstimate[estimate];
        return fights ? 100 * won / fights : -1;
    };
    EXPECT_GE(share(Odds::Estimate::LikelyWon), 60);
    EXPECT_GT(share(Odds::Estimate::Even), 20);
    EXPECT_LT(share(Odds::Estimate::Even), 80);
    EXPECT_LE(share(Odds::Estimate::LikelyLost), 40);
}

}  // namespace
