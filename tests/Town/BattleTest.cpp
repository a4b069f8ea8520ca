/*
 * Fights battles on a test field and checks who is fielded, where the sides start, how blows,
 * items, orders and labels behave, and how the fight ends. A test first fills the player's data
 * with haveRole() and the station or visited town, then opens the battle, which builds the units
 * in layer->m_roles from that data, so later changes to the data would miss the fight. From there
 * play() moves time on, and the checks read the units, the log or the children of the build node.
 * Where chance matters, seedRandom() comes before the opening, because starting places are drawn
 * there too. The parameterised suites at the end play whole fights until m_battleOver and compare
 * the outcome with what the game tables promise.
 */
#include "Common/GameCfg.h"
#include "Town/AnimBase.h"
#include "Town/Effects.h"
#include "engine/core/Random.h"
#include "tests/play/support/Field.h"

using namespace engine;
using namespace Who;

namespace {

class BattleTest : public Field {
protected:
    // Both sides live in the one m_roles map and are told apart by m_isOwnRole. The result is
    // sorted by m_id, so that side(true)[0] means the same unit in every run. A fallen unit is
    // still listed for as long as m_roles holds it, so callers that want the living must ask
    // isDead().
    std::vector<Animal*> side(bool own) const {
        std::vector<Animal*> units;
        for (const auto& [id, unit] : layer->m_roles) {
            if (unit->m_isOwnRole == own) units.push_back(unit);
        }
        std::ranges::sort(units, {}, &Animal::m_id);
        return units;
    }
    // Counts the log entries of the final report, which lets a test tell a second report from a
    // first one.
    size_t reports() const { return logged("GameData::battleOver").size(); }
    // The list is dereferenced unasked, so the group must exist in the tables.
    static size_t sizeOfGroup(int group) { return GameCfg::getInstance()->getMonGenList(group)->size(); }
};

// Five roles are owned but two must appear, so the roster is filtered as the battle opens. The
// enemies come from a different source in each mode: the town's monLevel, the dungeon stage, or
// the roles of the visited town.
TEST_F(BattleTest, EachModeFieldsItsEnemiesAgainstTheFitFighters) {
    for (const int def : {SOLDIER, DOCTOR, FARMER, DOG}) haveRole(def);
    haveRole(GUNNER).setHP(1);

    data.m_towns[1].monLevel = 7;
    openBattleFor(1);
    EXPECT_EQ(side(true).size(), 2u);
    EXPECT_EQ(side(false).size(), sizeOfGroup(7));
    EXPECT_TRUE(layer->getRole(MONSTER_ID_BASE));

    // Stage 2 is expected to field group 102, while the town above used its monLevel of 7 as the
    // group number directly.
    data.m_battleStation.m_stationId = DUNGEON_BATTLE_ID_BASE + 2;
    open(GameLayer::MODE_FUBEN);
    EXPECT_EQ(side(false).size(), sizeOfGroup(102));

    data.m_visitTown.m_townId = ENEMY;
    // Of these three only the gunner with id 1 may defend. His unit gets the id DEFENDER_ID_BASE +
    // 1, which keeps him apart from the player's own units in the shared map.
    data.m_visitTown.m_roles = {{1, GUNNER, 2}, {2, FARMER, 1}, {3, SOLDIER, 999}};
    open(GameLayer::MODE_PVP);
    ASSERT_EQ(side(false).size(), 1u);
    EXPECT_EQ(side(false)[0]->m_id, DEFENDER_ID_BASE + 1);
}

// Who starts next to the enemy is beaten before the player has seen the fight begin.
TEST_F(BattleTest, TheSidesStartApartInEveryKindOfFight) {
    for (const int def : std::initializer_list<int>{SOLDIER, SOLDIER, GUNNER, DOCTOR, MARA}) haveRole(def, 3);
    data.m_visitTown.m_townId = ENEMY;
    // Ids 1 to 8 alternate: odd ones are soldiers, even ones gunners. The list is filled once and
    // serves all eight PvP rounds.
    for (int id = 1; id <= 8; ++id) data.m_visitTown.m_roles.push_back({id, id % 2 ? SOLDIER : GUNNER, 3});
    const auto cellOf = [&](const Animal* unit) { return layer->getMapData()->nodePointToMapIndex(unit->position()); };
    const auto anyoneHurt = [&] {
        return std::ranges::any_of(layer->m_roles, [](const auto& entry) { return entry.second->isHurt(); });
    };
    // A positive entry is a town id and goes to openBattleFor(); the others are modes for open(),
    // which works only while those constants are not above zero. The element type is spelled out
    // because a braced list of mixed types cannot be deduced.
    for (const int mode : std::initializer_list<int>{1, GameLayer::MODE_FUBEN, GameLayer::MODE_PVP}) {
        for (const uint32_t seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
            seedRandom(seed);
            data.m_battleStation.m_stationId = DUNGEON_BATTLE_ID_BASE + 8;
            mode > 0 ? openBattleFor(mode) : open(mode);
            float nearest = 1e9f;
            for (const Animal* own : side(true)) {
                for (const Animal* enemy : side(false)) {
                    const Vec2 apart = cellOf(own) - cellOf(enemy);
                    // The distance is the larger of the two axis differences, in cells: units 5
                    // apart in x and 12 in y count as 12 apart. The smallest such value over all
                    // pairs must still be 12.
                    nearest = std::min(nearest, std::max(std::abs(apart.x), std::abs(apart.y)));
                }
            }
            EXPECT_GE(nearest, 12) << "mode " << mode << ", seed " << seed;
            if (mode == GameLayer::MODE_PVP && seed == 1) savePicture("town/battle_start");
            // Time runs in steps of a tenth of a second up to about ten seconds. A fight without a
            // blow by then also passes, since only a blow before two seconds is a failure.
            float firstBlow = 0;
            while (!anyoneHurt() && firstBlow < 10) play(0.1f), firstBlow += 0.1f;
            EXPECT_GE(firstBlow, 2) << "mode " << mode << ", seed " << seed;
        }
    }
}

// The report comes about two seconds after the last fall. A retreat raised inside that gap must
// not cause a report of its own, and one raised after the end must not add a second.
TEST_F(BattleTest, TheEndIsReportedOnceAndALateRetreatIsIgnored) {
    haveRole(SOLDIER);
    openBattleFor(1);
    // The loop walks m_roles itself, so it relies on damage() leaving the fallen in the map for
    // now; removing one here would break the iteration.
    for (const auto& [id, unit] : layer->m_roles) unit->damage(100000);
    play(1.9f);
    hx::raise(nullptr, EVT_BATTLE_RETREAT);
    EXPECT_EQ(reports(), 0u);
    // 1.9 and 0.2 seconds make 2.1, just past the delay, so the result is settled by now.
    play(0.2f);
    EXPECT_FALSE(layer->m_battleWon) << "when both sides fall together";
    hx::raise(nullptr, EVT_BATTLE_RETREAT);
    play(5);
    EXPECT_EQ(reports(), 1u);
}

TEST_F(BattleTest, TappedFightersTurnOnTheTappedEnemy) {
    openEmptyField();
    Animal *chosen = spawn(SOLDIER, {14, 16}), *other = spawn(SOLDIER, {18, 14});
    Animal *near = spawn(BLOATER, {19, 19}, ENEMY), *far = spawn(BLOATER, {26, 26}, ENEMY);
    play(0.1f);
    // Nobody is selected yet, so this tap gives no order and the soldier keeps the enemy he chose
    // himself: the one 5 and 3 cells away, not the one 12 and 10 away.
    tapAt(pointOn(*far));
    step();
    EXPECT_EQ(chosen->m_target.get(), near);

    tapAt(pointOn(*chosen));
    step();
    EXPECT_EQ(chosen->m_shadow->frame()->name, "ui_unit_selected.png");
    tapAt(pointOn(*far));
    step();
    EXPECT_EQ(chosen->m_target.get(), far);
    // An order uses the selection up. Were it kept, the next tap on an enemy would redirect this
    // soldier again.
    EXPECT_FALSE(chosen->m_selected);
    EXPECT_EQ(other->m_target.get(), near);
}

// No time is played between the events, so no blow can fall and every change in HP comes from an
// item.
TEST_F(BattleTest, ItemsWorkWithTheirHeroInRaidsAndDungeonsOnly) {
    constexpr int MEDKIT = 4101, FIREBOMB = 4201, FLARE = 4202;
    const GameCfg& tables = *GameCfg::getInstance();
    openEmptyField();
    haveRole(LIN, 2);
    haveRole(GUS);
    Animal *own = spawn(MARA, {5, 5}), *foe = spawn(BRUTE, {30, 30}, ENEMY);
    own->setHP(1);
    // Without defence the loss equals the bomb's damage exactly, which the sum below needs.
    foe->m_defense = 0;

    // Three uses that must do nothing: a flare whose hero is not owned, a bomb whose result is
    // negative, and a bomb used in the ordinary attack view. One check after all three is enough,
    // because any of them would leave the foe hurt.
    hx::raise(nullptr, EVT_USE_ITEM_RESULT, FLARE, 1);  // Wren's
    hx::raise(nullptr, EVT_USE_ITEM_RESULT, FIREBOMB, -1);
    layer->setGameViewMode(GameLayer::VIEW_ATTACK);
    hx::raise(nullptr, EVT_USE_ITEM_RESULT, FIREBOMB, 1);
    EXPECT_FALSE(foe->isHurt());

    layer->setGameViewMode(GameLayer::VIEW_FUBEN);
    hx::raise(nullptr, EVT_USE_ITEM_RESULT, FIREBOMB, 1);
    hx::raise(nullptr, EVT_USE_ITEM_RESULT, MEDKIT, 1);
    EXPECT_EQ(foe->m_hpMax - foe->m_hp, 50 + tables.getRoleInfo(GUS, 1)->attack);
    // With a for LIN's attack at level 2, the unit ends on 51 + a: the 1 it had, 50 from 25 * 2,
    // and a.
    EXPECT_EQ(own->m_hp, 1 + 25 * 2 + tables.getRoleInfo(LIN, 2)->attack);
}

// The rally flag's heal circles stood on the scenery around the field, wherever the screen happened to be.
TEST_F(BattleTest, HealCirclesStandUnderTheLivingSquadWhereverItStarts) {
    for (const int def : std::initializer_list<int>{SOLDIER, SOLDIER, GUNNER, DOCTOR, MARA, GUS, LIN}) haveRole(def, 3);
    // Finds the circles by their type among the children of the build node, so any other
    // SimpleAnim standing there would be counted as well.
    const auto circles = [&] {
        std::vector<Vec2> found;
        for (Node* child : layer->getBuildNode()->children()) {
            if (dynamic_cast<SimpleAnim*>(child)) found.push_back(child->position());
        }
        return found;
    };
    for (const uint32_t seed : {1, 2, 3, 4, 5, 6}) {
        seedRandom(seed);
        data.m_battleStation.m_stationId = DUNGEON_BATTLE_ID_BASE + 8;
        open(GameLayer::MODE_FUBEN);
        // Seven roles are fielded and one falls, which leaves the six circles expected below. It
        // has to happen before playOnSquad(), which picks the living.
        side(true)[0]->setHP(0);  // fallen: no circle for him
        layer->playOnSquad("effect5_anim", 6);
        const std::vector<Vec2> shown = circles();
        EXPECT_EQ(shown.size(), 6u) << "seed " << seed;
        for (const Vec2 point : shown) {
            const Vec2 cell = layer->getMapData()->nodePointToMapIndex(point);
            EXPECT_TRUE(layer->getMapData()->isCanMove(static_cast<int>(cell.x), static_cast<int>(cell.y)))
                << "seed " << seed << ", cell " << cell.x << "," << cell.y;
            // The positions can be compared exactly because no time passes between placing the
            // circles and this check; a single step could move the fighters away from them.
            EXPECT_TRUE(std::ranges::any_of(side(true), [&](const Animal* own) {
                return !own->isDead() && own->position() == point;
            })) << "seed " << seed;
        }
    }
}

// One who has to wait for his interval thinks again only after two seconds, and the fight looks asleep.
TEST_F(BattleTest, NoFighterStandsIdleBetweenBlows) {
    for (const auto& [key, row] : GameCfg::getInstance()->m_roleInfos) {
        if (!isFighterClass(row.roleClass)) continue;
        const std::string family = "hum" + std::to_string(row.artId);
        ASSERT_TRUE(AnimUtils::getAnimation(family, ACT_IDLE, 0));
        const Animation* blow = AnimUtils::getAnimation(family, ACT_ATTACK, 0);
        ASSERT_TRUE(blow) << family;
        // Durations are in seconds and intervals in milliseconds: an interval of 800 needs a blow
        // that lasts longer than 0.8 seconds. Equal is not enough.
        EXPECT_GT(blow->duration() * 1000, row.attackInterval) << family;
    }
}

// Names, damage numbers and speech over a crowd must not run into one another, and yet most of them must show.
TEST_F(BattleTest, ACrowdedFightKeepsItsTextsApart) {
    openEmptyField();
    const char* names[] = {"Mara", "Big Ben", "Gus", "Rosa", "Wren", "Lin", "Nell", "Tam", "Ivo", "Bea"};
    const int kinds[] = {SOLDIER, SOLDIER, GUNNER, DOCTOR, SOLDIER};
    std::vector<Animal*> own;
    // Two ranks of five on each side, two cells apart. For i = 7 the fighter stands at {16, 16}
    // and his enemy at {16, 21}, close enough for the texts of both sides to compete for room.
    for (int i = 0; i < 10; ++i) {
        own.push_back(spawn(kinds[i % 5], {12.f + 2 * (i % 5), 14.f + 2 * (i / 5)}));
        own.back()->setRoleName(names[i]);
        spawn(i % 2 ? BLOATER : SHAMBLER, {12.f + 2 * (i % 5), 19.f + 2 * (i / 5)}, ENEMY)->setDropItem(4101, 1 + i);
    }
    const Vec2 middle = layer->getBuildNode()->toWorld(MapData::cellPoint({17, 17}));
    // Shifts the layer so that cell {17, 17}, between the ranks, lies in the middle of the visible
    // area; labels off the screen would prove nothing.
    layer->setPosition(layer->position() + stage().visibleRect().center() - middle);

    const auto shown = [&](const auto& labels) { return std::ranges::count_if(labels, &Node::isShown); };
    // The peak of the numbers and the low point of the names are kept over all moments.
    // fewestNames starts at 10, which is all ten tenths.
    size_t mostNumbers = 0, fewestNames = own.size(), spoils = 0;
    for (int moment = 0; moment < 12; ++moment) {
        play(0.5f);
        EXPECT_THAT(layoutFaults(), testing::IsEmpty()) << "at " << moment * 0.5f << " s";
        std::vector<Node*> numbers, labels;
        for (Node* child : layer->getBuildNode()->children()) {
            if (dynamic_cast<BloodEffect*>(child)) numbers.push_back(child);
            // An effect that lasts longer than half a second is counted again at the next moment.
            // That does no harm, as only zero or more than zero matters.
            if (dynamic_cast<GetItemEffect*>(child)) ++spoils;
        }
        for (const Animal* unit : own) {
            if (!unit->isDead()) labels.push_back(unit->m_nameText);
        }
        mostNumbers = std::max<size_t>(mostNumbers, shown(numbers));
        // Tenths, rounded down: 3 names shown of 8 living give 30 / 8 = 3. With nobody left alive
        // the line is skipped, which also avoids a division by zero.
        if (!labels.empty()) fewestNames = std::min<size_t>(fewestNames, shown(labels) * 10 / labels.size());
        if (moment == 3) savePicture("town/battle_crowd");
    }
    EXPECT_GE(mostNumbers, 4u);
    EXPECT_GT(spoils, 0u) << "the fallen drop what they carried";
    EXPECT_GE(fewestNames, 3u) << "tenths of the living fighters whose names show";

    // A retreat has them all say the same at once: one says it for all.
    hx::raise(nullptr, EVT_BATTLE_RETREAT);
    play(0.1f);
    EXPECT_THAT(layoutFaults(), testing::IsEmpty());
}

TEST_F(BattleTest, TwoBlowsAtOnceShowTwoNumbersApart) {
    openEmptyField();
    Animal* unit = spawn(BRUTE, {20, 20}, ENEMY);
    unit->m_defense = 0;
    unit->setRoleName("Brute");
    // Both blows land before any time passes, so their numbers would start on the same spot if
    // nothing moved them apart.
    unit->damage(30);
    unit->damage(40);
    play(0.3f);
    std::vector<Rect> numbers;
    for (Node* child : layer->getBuildNode()->children()) {
        if (dynamic_cast<BloodEffect*>(child) && child->isShown()) numbers.push_back(child->bounds());
    }
    ASSERT_EQ(numbers.size(), 2u);
    EXPECT_FALSE(numbers[0].overlaps(numbers[1]));
    EXPECT_TRUE(unit->m_nameText->isShown());
    // World y grows upwards, so a bottom edge above the name's top edge means that the number is
    // clear of the name.
    EXPECT_GT(numbers[0].bottom(), unit->m_nameText->bounds().top()) << "they start over the name";
}

/// What a player may expect of the tables.
struct Matchup {
    const char* name;
    std::vector<int> squad;
    // One level for the whole squad.
    int level;
    int town;  // or, when negative, a dungeon stage
    bool wins;
};
// The test framework finds this by argument-dependent lookup, so it has to stay in the namespace
// of Matchup. The printed text becomes part of the test's name: each must be unique and made of
// letters, digits or underscores.
void PrintTo(const Matchup& matchup, std::ostream* out) { *out << matchup.name; }

class BalanceTest : public BattleTest, public testing::WithParamInterface<Matchup> {};

// The squad is added once and fights five times, each time with another seed, so an expectation
// has to hold for more than one lucky run.
TEST_P(BalanceTest, EndsAsExpectedAndInGoodTime) {
    const auto& [name, squad, level, town, wins] = GetParam();
    for (const int def : squad) haveRole(def, level);
    for (const uint32_t seed : {1, 2, 3, 4, 5}) {
        seedRandom(seed);
        // A negative town is subtracted, which adds the stage: -8 gives DUNGEON_BATTLE_ID_BASE +
        // 8.
        if (town < 0) data.m_battleStation.m_stationId = DUNGEON_BATTLE_ID_BASE - town;
        town < 0 ? open(GameLayer::MODE_FUBEN) : openBattleFor(town);
        const int64_t start = clock.wallSeconds();
        // 200 seconds is only the limit that stops an endless fight; the length wanted is 10 to 75
        // seconds, checked below on the test's own clock.
        ASSERT_TRUE(playUntil([&] { return layer->m_battleOver; }, 200)) << "seed " << seed;
        EXPECT_EQ(layer->m_battleWon, wins) << "seed " << seed;
        EXPECT_LE(clock.wallSeconds() - start, 75) << "seed " << seed;
        EXPECT_GE(clock.wallSeconds() - start, 10) << "seed " << seed;
    }
}

const std::vector<int> BEGINNERS{SOLDIER, SOLDIER};
const std::vector<int> FIVE{SOLDIER, SOLDIER, SOLDIER, GUNNER, DOCTOR};
const std::vector<int> EIGHT{MARA, SOLDIER, SOLDIER, SOLDIER, GUNNER, GUNNER, GUNNER, DOCTOR};
const std::vector<int> ARMY{MARA, GUS, WREN, LIN, SOLDIER, SOLDIER, SOLDIER, SOLDIER, SOLDIER, GUNNER, GUNNER, DOCTOR};

// Most squads appear with a fight they win and a harder one they lose at the same level, which
// brackets the difficulty from both sides: five at level 2 must take town 7 and fail in town 15.
INSTANTIATE_TEST_SUITE_P(Tables, BalanceTest,
                         testing::Values(Matchup{"BeginnersTakeTheNearestTown", BEGINNERS, 1, 1, true},
                                         Matchup{"BeginnersFailInTheSecondRing", BEGINNERS, 1, 7, false},
                                         Matchup{"FiveTakeTheSecondRing", FIVE, 2, 7, true},
                                         Matchup{"FiveFailInTheThirdRing", FIVE, 2, 15, false},
                                         Matchup{"EightTakeTheThirdRing", EIGHT, 5, 15, true},
                                         Matchup{"EightFailAtTheLastCity", EIGHT, 5, 24, false},
                                         Matchup{"AnArmyTakesTheLastCity", ARMY, 9, 24, true},
                                         Matchup{"FiveClearTheFirstDungeon", FIVE, 2, -1, true},
                                         Matchup{"AnArmyClearsTheLastDungeon", ARMY, 9, -8, true}),
                         testing::PrintToStringParamName());

// Guests are about as good as the radio station, which is no better than the base. The squad has neither heroes nor
// equipment, and fills no more than about half of the beds.
class ReachTest : public BattleTest, public testing::WithParamInterface<int> {};

TEST_P(ReachTest, WhatABaseOfThisLevelOpensCanBeWon) {
    constexpr int KINDS[] = {SOLDIER, SOLDIER, GUNNER, SOLDIER, DOCTOR, GUNNER};
    constexpr int BASE_LEVELS_AHEAD_OF_DUNGEON = 2;
    const int base = GetParam();
    // Base level 3 gives 8 guests of level 2, the six kinds and then two more soldiers. Base level
    // 1 gives 4 guests, held at level 1 where the subtraction would give 0.
    for (int i = 0; i < 2 + 2 * base; ++i) haveRole(KINDS[i % std::size(KINDS)], std::max(base - 1, 1));
    // A fight that is not over within 100 seconds counts as not won.
    const auto wins = [&] { return playUntil([&] { return layer->m_battleOver; }, 100) && layer->m_battleWon; };

    const GameCfg& tables = *GameCfg::getInstance();
    for (const auto& [id, town] : tables.m_towns) {
        if (town.needLevel != base) continue;
        // Seeding with the id makes each fight repeatable and independent of which towns were
        // fought before it.
        seedRandom(id);
        openBattleFor(id);
        EXPECT_TRUE(wins()) << "town " << id;
    }
    // Base level 5 looks for stage 3. For the lowest levels the number is zero or less, and a null
    // stage means that there is no dungeon to try.
    if (const _FubenInfo* stage = tables.getFuben(base - BASE_LEVELS_AHEAD_OF_DUNGEON)) {
        seedRandom(stage->id);
        data.m_battleStation.m_stationId = DUNGEON_BATTLE_ID_BASE + stage->id;
        open(GameLayer::MODE_FUBEN);
        EXPECT_TRUE(wins()) << "dungeon " << stage->id;
    }
}

// The end of the range is exclusive, so base levels 1 to 10 are tried.
INSTANTIATE_TEST_SUITE_P(Tables, ReachTest, testing::Range(1, 11));

TEST_F(BattleTest, Picture) {
    for (const int def : EIGHT) haveRole(def, 4);
    openBattleFor(13);
    play(3);
    side(true)[1]->m_selected = true;
    // Waits until three monsters have left m_roles, not merely fallen. The group is subtracted
    // from as an unsigned number, so it must hold at least three.
    ASSERT_TRUE(playUntil([&] { return side(false).size() <= sizeOfGroup(7) - 3; }, 60));
    // The picture should catch an effect in flight, hence the wait for one and the short step that
    // lets it be seen.
    ASSERT_TRUE(playUntil([] { return effectManager::getInstance()->count() > 0; }));
    play(0.1f);
    savePicture("town/battle");
    EXPECT_THAT(logged("missing"), testing::IsEmpty());
}

}  // namespace
