/*
 * Packs small made-up tables into an archive, loads them through GameCfg and checks what its
 * getters and lists then hold. TABLES describes the tables once, so the broad tests (columns,
 * wrong line lengths, lost archive, garbled fields) run over the whole list, while the later ones
 * pack only the few tables whose rules they examine. Packing has to come before loading, as a load
 * reads the archive that is on disk at that moment. The last tests turn to what a table load
 * leaves alone: the static gates and the server list.
 */
#include "Common/GameCfg.h"

#include "Common/LStrings.h"
#include "engine/core/Random.h"
#include "tests/Common/ArchiveTest.h"

namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;
using testing::Pair;

/// A line in which every column holds 100 plus its number, but for those given: a field in the wrong place shows.
std::string line(int columns, const std::map<int, std::string>& given = {}) {
    std::string text;
    for (int column = 0; column < columns; ++column) {
        text += given.contains(column) ? given.at(column) : std::to_string(100 + column);
        text += column + 1 < columns ? ',' : '\n';
    }
    return text;
}

// What the broad tests need to know of a table: how to build a line that fits it, how it treats
// lines that don't, and how to count what it loaded.
struct Table {
    const char* file;
    int columns;  // the fewest that make a row
    // If set, a line with one column too many is still a row; otherwise it is dropped and logged.
    bool takesMore;
    // Whether a line that is one column short leaves a message in the log; it is dropped either
    // way.
    bool complains;
    size_t (*rows)(const GameCfg&);
};

// The members are containers of different types. Taking the member as a template argument gives
// each its own function of one common signature, which fits the rows pointer.
template <auto Member>
size_t sizeOf(const GameCfg& cfg) {
    return (cfg.*Member).size();
}

// A new table belongs here too, with the smallest column count that loads: the length test builds
// lines of one column fewer and one more from it.
const Table TABLES[] = {
    {"mapinfo.csv", 21, true, false, sizeOf<&GameCfg::m_mapInfos>},
    {"building.csv", 30, false, true, sizeOf<&GameCfg::m_buildInfos>},
    {"canBuildCount.csv", 101, false, true, sizeOf<&GameCfg::m_canBuildCounts>},
    {"item.csv", 11, false, true, sizeOf<&GameCfg::m_itemInfos>},
    {"seeds.csv", 12, false, true, sizeOf<&GameCfg::m_seedInfos>},
    {"itemmake.csv", 12, true, true, sizeOf<&GameCfg::m_itemMakeList>},
    {"store.csv", 5, false, true, sizeOf<&GameCfg::m_storageCapacities>},
    {"role.csv", 24, true, true, sizeOf<&GameCfg::m_roleInfos>},
    {"mongen.csv", 15, false, true, sizeOf<&GameCfg::m_monGens>},
    {"zombie.csv", 3, true, true, sizeOf<&GameCfg::m_zombieGenPos>},
    {"level.csv", 3, false, true, sizeOf<&GameCfg::m_levelUpInfos>},
    {"town.csv", 13, false, true, sizeOf<&GameCfg::m_towns>},
    {"task.csv", 18, true, true, sizeOf<&GameCfg::m_taskInfos>},
    {"respack.csv", 4, true, true, sizeOf<&GameCfg::m_resPackList>},
    {"rolepack.csv", 4, true, true, sizeOf<&GameCfg::m_rolePackList>},
    {"timelimit.csv", 4, true, true, sizeOf<&GameCfg::m_timeLimitList>},
    {"rechargepack.csv", 11, true, false, sizeOf<&GameCfg::m_rechargePackList>},
    {"zp.csv", 5, true, false, sizeOf<&GameCfg::m_luckDrawList>},
    {"achieve.csv", 11, true, false, sizeOf<&GameCfg::m_achieveList>},
    {"fuben.csv", 5, true, false, sizeOf<&GameCfg::m_fubenList>},
};

class Tables : public ArchiveTest {
protected:
    void load(const std::map<std::string, std::string>& members) {
        pack(members);
        cfg.loadTables(archivePath());
    }

    // Asks textOf for the text of each table and loads them all from one archive, so that a test
    // can state its lines once in terms of the column count.
    void loadEveryTable(const std::function<std::string(const Table&)>& textOf) {
        std::map<std::string, std::string> members;
        for (const Table& table : TABLES) members[table.file] = textOf(table);
        load(members);
    }

    GameCfg cfg;
};

// Since column n holds 100 + n, an expected value names its column: 107 must come from column 7.
// Columns that a test skips, such as 8, 9 and 26 of building.csv, are not compared here.
TEST_F(Tables, EveryColumnReachesItsField) {
    loadEveryTable([](const Table& table) { return line(table.columns); });
    // Two neighbouring columns make one point, so xy(104) stands for columns 4 and 5.
    const auto xy = [](int x) { return FieldsAre(x, x + 1); };
    // This has to stop the test on failure, as the getters below are dereferenced and return null
    // for a row that did not load.
    for (const Table& table : TABLES) ASSERT_EQ(table.rows(cfg), 1u) << table.file;

    const _mapInfo& map = *cfg.getMapInfo(100);
    // Columns 8 and 9 are hundredths: 108 becomes 1.08. The last column is a hex colour without a
    // prefix, so "120" is 0x000120, which splits into red 0, green 0x01 and blue 0x20.
    EXPECT_THAT(map, FieldsAre(100, 101, 102, 103, xy(104), 106, 107, 1.08f, 1.09f, xy(110), xy(112), xy(114), xy(116),
                               xy(118), FieldsAre(0, 0x01, 0x20)));
    // A building is found by its id and its level together, columns 0 and 3.
    const _BuildInfo& b = *cfg.getBuildInfo(100, 103);
    EXPECT_THAT(std::tie(b.name, b.category, b.showId, b.artId, b.width, b.height, b.needLevel, b.gold, b.gameGold,
                         b.buildTime, b.wood, b.stone, b.steel),
                FieldsAre("101", 102, 104, 105, 106, 107, 110, 111, 112, 113, 114, 115, 116));
    EXPECT_THAT(std::tie(b.exp, b.resType, b.produce, b.capacity, b.minProduce, b.population, b.woodCap, b.stoneCap,
                         b.steelCap, b.needHeart, b.shortDesc, b.desc),
                FieldsAre(117, 118, 119, 120, 121, 122, 123, 124, 125, 127, "128", "129"));
    // Derived while loading: the produce of column 19 is an hourly amount, shared out over 3600
    // seconds.
    EXPECT_FLOAT_EQ(b.producePerSecond, 119 / 3600.f);
    const RoleInfo& r = *cfg.getRoleInfo(100, 101);
    EXPECT_THAT(
        std::tie(r.name, r.roleClass, r.artId, r.needLevel, r.gold, r.itemId, r.itemCount, r.speed, r.viewRange, r.hp),
        FieldsAre("102", 103, 104, 105, 106, 108, 109, 111, 112, 113));
    EXPECT_THAT(
        std::tie(r.attackRange, r.attackInterval, r.attack, r.defense, r.desc, r.isHero, r.title, r.exp, r.upgradeRate),
        FieldsAre(114, 115, 116, 117, "118", 119, "120", 121, 123));

    // Column 4 is a flag, so its 104 counts as true like any other number but zero.
    EXPECT_THAT(*cfg.getItemInfo(100), FieldsAre(100, "101", 102, 103, true, 105, 106, 107, 108, 109, "110"));
    EXPECT_THAT(*cfg.getSeedInfo(100), FieldsAre(100, "101", 102, 103, 104, 105, 106, 107, 108, 109, 110, "111"));
    // Columns 2 to 11 alternate between two lists. The closing 0 is the tab, which is read from an
    // optional 13th column that this line lacks.
    EXPECT_THAT(*cfg.getItemMakeInfo(100),
                FieldsAre(100, 101, ElementsAre(102, 104, 106, 108, 110), ElementsAre(103, 105, 107, 109, 111), 0));
    EXPECT_THAT(*cfg.getStorageCapacityInfo(100), FieldsAre(100, ElementsAre(101, 102, 103, 104)));
    // Column 0 is only the key of the list and no field of the entry. From column 6 on the values
    // come in threes, one for each of the three lists: 106, 107, 108, then 109, 110, 111.
    EXPECT_THAT(cfg.getMonGenList(100)->front(), FieldsAre(101, 102, "103", 104, 105, ElementsAre(106, 109, 112),
                                                           ElementsAre(107, 110, 113), ElementsAre(108, 111, 114)));
    // With a single position loaded for the key, the random pick has just one possible result.
    EXPECT_EQ(cfg.getRandomZombieGenPos(100), engine::Vec2(101, 102));
    EXPECT_THAT(*cfg.getLevelUpInfo(100), FieldsAre(100, 101, "102"));
    EXPECT_THAT(*cfg.getTownInfo(100),
                FieldsAre(100, 101, "102", 103, 104, 105, 106, 107, 108, 109, 110, 111, ElementsAre(112)));
    EXPECT_THAT(*cfg.getTaskInfo(100),
                FieldsAre(100, 101, ElementsAre(102, 104, 106, 108), ElementsAre(103, 105, 107, 109), 110, 111,
                          ElementsAre(112, 114), ElementsAre(113, 115), "116", "117"));
    EXPECT_THAT(*cfg.getResPack(100), FieldsAre(100, 101, 102, 103));
    EXPECT_THAT(*cfg.getRolePack(100), FieldsAre(100, 101, 102, 103));
    EXPECT_THAT(*cfg.getTimeLimit(100), FieldsAre(100, 101, 102, 103));
    EXPECT_THAT(*cfg.getRechargePackInfo(100),
                FieldsAre(100, 101, ElementsAre(102, 104, 106, 108), ElementsAre(103, 105, 107, 109), "110"));
    EXPECT_THAT(*cfg.getLuckDrawInfo(100), FieldsAre(100, 101, 102, 103, 104));
    // The fields do not follow the column order here: column 2 lands behind columns 3 and 4.
    EXPECT_THAT(*cfg.getAchieveInfo(100),
                FieldsAre(100, 101, 103, 104, 102, ElementsAre(105, 107, 109), ElementsAre(106, 108, 110)));
    EXPECT_THAT(*cfg.getFuben(100), FieldsAre(100, 101, 102, 103, 104));
}

TEST_F(Tables, ALineOfTheWrongLengthIsSkippedAndItsNeighboursLoad) {
    loadEveryTable([](const Table& t) {
        // The three lines carry the ids 1, 100 and 2, so that no row can replace or hide another
        // and the row count tells exactly how many lines were accepted.
        return line(t.columns - 1, {{0, "1"}}) + line(t.columns) + line(t.columns + 1, {{0, "2"}});
    });
    for (const Table& table : TABLES) {
        EXPECT_EQ(table.rows(cfg), table.takesMore ? 2u : 1u) << table.file;
        // One message for the short line if the table complains, and one for the long line if it
        // takes no more. For building.csv that makes 2, for itemmake.csv 1 and for mapinfo.csv 0.
        const size_t complaints = table.complains + !table.takesMore;
        EXPECT_EQ(logged(std::string("读取文件") + table.file + ",解析错误行").size(), complaints) << table.file;
    }
}

// A byte order mark, blank lines and carriage returns leave no trace in the rows. A semicolon
// anywhere drops its line without a message, as with "3,3;,x". A comma after the last column is
// harmless in "7, 70up,seven,".
TEST_F(Tables, MarksCommentsAndLineEndsAreNoData) {
    load({{"level.csv",
           "\xEF\xBB\xBF"
           "1,10,one\r\n\r\n;2,20,x\r\n3,3;,x\r\n4;\r\n5,5,\r\n6,,x6\r\n7, 70up,seven,\r\n8,none,old\n8,none,new"}});
    // Numbers are read as far as they go: " 70up" gives 70 and "none" gives 0. Key 8 comes twice
    // and the later line wins, though no line end follows it.
    EXPECT_THAT(cfg.m_levelUpInfos, ElementsAre(Pair(1, FieldsAre(1, 10, "one")), Pair(7, FieldsAre(7, 70, "seven")),
                                                Pair(8, FieldsAre(8, 0, "new"))));
    EXPECT_THAT(logged("level.csv"), ElementsAre("读取文件level.csv,解析错误行6,,x6"));
}

// These tables are stricter than level.csv: a number that does not convert drops the line. A blank
// before a number is fine, as in "1, 2", but "2 ," with the blank behind it is not, and neither is
// an empty field or an "x".
TEST_F(Tables, ScannedLinesMustConvertCompletely) {
    load({{"zp.csv",
           "#\n#v102\n1, 2,3,4,5 extra\r\n2,2 ,3,4,5\n3,,3,4,5\n4,x,3,4,5\n;5,2,3,4,5\n6,2,3,4,-5\n#v101 "
           "later\n7,2,3,4,5\n"},
          {"rechargepack.csv", "#v101\n" + line(11, {{10, "two words"}}) + line(11, {{10, "\r"}}) +
                                   line(11, {{10, std::string(600, 'w')}})},
          {"mapinfo.csv", line(21, {{20, "FF8000"}}) + line(21, {{0, "2"}, {20, "white"}}) + line(17)}});
    // Words behind the last number do no harm to row 1. Row 7, behind "#v101 later", is not
    // loaded, while in rechargepack.csv the rows behind the opening "#v101" are.
    EXPECT_THAT(cfg.m_luckDrawList, ElementsAre(FieldsAre(1, 2, 3, 4, 5), FieldsAre(6, 2, 3, 4, -5)));
    // Of the three lines the middle one fails, because a lone carriage return is blank and gives
    // no text.
    ASSERT_EQ(cfg.m_rechargePackList.size(), 2u);
    // The text ends at the first blank. Both rows share the id 100, and the getter answers with
    // the first.
    EXPECT_EQ(cfg.getRechargePackInfo(100)->text, "two");
    // 600 letters are cut to 511.
    EXPECT_EQ(cfg.m_rechargePackList[1].text.size(), 511u);
    // "white" is no hex number and 17 columns are too few, which leaves the first line alone.
    ASSERT_EQ(cfg.m_mapInfos.size(), 1u);
    EXPECT_THAT(cfg.getMapInfo(100)->color, FieldsAre(255, 128, 0));
    EXPECT_EQ(logged("读取文件").size(), 1u);
}

// Full tables are loaded first in each round, so an empty table afterwards proves that a failed
// load also clears the rows of the one before.
TEST_F(Tables, AMissingOrDamagedArchiveLeavesEveryTableEmpty) {
    for (const bool missing : {true, false}) {
        loadEveryTable([](const Table& table) { return line(table.columns); });
        missing ? engine::removeFile(archivePath()) : engine::writeFile(archivePath(), "PK not a zip");
        cfg.loadTables(archivePath());
        for (const Table& table : TABLES) EXPECT_EQ(table.rows(cfg), 0u) << table.file;
    }
    // With nothing loaded, each getter has an answer of its own that callers rely on: an empty
    // name, null, zero or a fixed position.
    EXPECT_EQ(cfg.getItemName(100), "");
    EXPECT_EQ(cfg.getItemMakeInfo(100), nullptr);
    EXPECT_EQ(cfg.getCanBuildCount(1, 100), 0);
    EXPECT_EQ(cfg.getRoleMaxLevel(100), 0);
    EXPECT_EQ(cfg.getRandomHumanRoleInfo(), nullptr);
    EXPECT_EQ(cfg.getRandomTaskInfoByLevel(101), nullptr);
    EXPECT_EQ(cfg.getRechargePackInfoWithTime(1), nullptr);
    // An unknown level asks for an amount just below the largest int, 2147483647, rather than for
    // 0.
    EXPECT_EQ(cfg.getLevelUpNeedExp(100), 2140000000);
    EXPECT_EQ(cfg.getRandomZombieGenPos(100), engine::Vec2(50, 50));
    EXPECT_EQ(cfg.getRandomBoxPos(), engine::Vec2());
}

TEST_F(Tables, GarbledFieldsNeverCostTheNextLine) {
    // Empty and blank fields, the comment sign, a separator, a printf pattern, both ends of int, a
    // number too large for 64 bits, and a string of one zero byte.
    const std::vector<std::string> junk = {
        "", "-", "\r", ";", "|", "%s%n", "2147483647", "-2147483648", "99999999999999999999", {'\0'}};
    loadEveryTable([&](const Table& table) {
        std::string text;
        for (int i = 0; i < 200; ++i) {
            std::map<int, std::string> given;
            // The same column may be drawn twice, so a line has between one and four bad fields.
            for (int j = 0; j < 4; ++j)
                given[engine::randomInt(0, table.columns - 1)] = junk[engine::randomInt(0, std::ssize(junk) - 1)];
            text += line(table.columns, given);
        }
        // The sound line comes last, behind 200 garbled ones. It can only be found under the id 7
        // if none of those swallowed it or ended the reading early.
        return text + line(table.columns, {{0, "7"}});
    });
    EXPECT_NE(cfg.getBuildInfo(7, 103), nullptr);
    EXPECT_NE(cfg.getAchieveInfo(7), nullptr);
}

TEST_F(Tables, BuildingsAndTheirAllowances) {
    // Column 0 is the building id, then comes one allowance for each level from 1 to 100. Levels 1
    // to 6 allow 1, 1, 2, 2, 3 and 1, and all later ones 3, which makes the 101 columns the table
    // requires.
    std::string counts = "7,1,1,2,2,3,1";
    for (int level = 7; level <= 100; ++level) counts += ",3";
    load({{"canBuildCount.csv", counts},
          {"building.csv", line(30, {{0, "9"}, {3, "1"}, {29, "up\\down\r\r"}}) + line(30, {{0, "9"}, {3, "2"}}) +
                               line(30, {{0, "0"}, {3, "1"}})}});
    // Only level 1 is listed, in file order and not by id, and the id 0 is a valid one.
    EXPECT_THAT(cfg.m_firstLevelBuildings, ElementsAre(cfg.getBuildInfo(9, 1), cfg.getBuildInfo(0, 1)));
    // A backslash in the file stands for a line break, and the carriage returns at the end are
    // dropped, however many there are.
    EXPECT_EQ(cfg.getBuildInfo(9, 1)->desc, "up\ndown");
    EXPECT_EQ(cfg.getBuildInfo(9, 3), nullptr);

    // Level 0 gets the allowance of level 1, and a level past the last column gets 0.
    for (const auto& [level, count] : {std::pair{0, 1}, {4, 2}, {6, 1}, {100, 3}, {101, 0}})
        EXPECT_EQ(cfg.getCanBuildCount(level, 7), count);
    EXPECT_EQ(cfg.getCanBuildData(7).size(), 100u);
    const auto adds = [](int level, int count) { return Pair(level, ElementsAre(FieldsAre(7, count))); };
    // Only a rise over the level just before is an unlock, with the difference as its count. Level
    // 6 falls from 3 to 1 and has no entry, so level 7 counts as 2 more.
    EXPECT_THAT(cfg.m_baseUnlocks, ElementsAre(adds(1, 1), adds(3, 1), adds(5, 1), adds(7, 2)));
    EXPECT_EQ(cfg.getBaseUnlockInfo(2), nullptr);
}

TEST_F(Tables, RolesAreSortedIntoTheirLists) {
    const auto role = [](int id, int level, int roleClass, int hero = 0) {
        return line(24, {{0, std::to_string(id)},
                         {1, std::to_string(level)},
                         {3, std::to_string(roleClass)},
                         {19, std::to_string(hero)}});
    };
    load({{"role.csv", role(0, 1, 0) + role(0, 12, 0) + role(1, 1, 1) + role(2, 1, 100, 1) + role(3, 1, 10000) +
                           role(5, 1, 10001) + role(5, 2, 10001)}});
    // Both lists take level 1 only, which keeps out level 12 of role 0 and level 2 of role 5.
    // Class 0 is human; of the classes 10000 and 10001 only the second goes to the monsters.
    EXPECT_THAT(cfg.m_humanRoles, ElementsAre(cfg.getRoleInfo(0, 1)));
    EXPECT_THAT(cfg.m_monRoles, ElementsAre(cfg.getRoleInfo(5, 1)));
    EXPECT_EQ(cfg.getRandomMonRoleInfo(), cfg.getRoleInfo(5, 1));
    EXPECT_THAT(*cfg.getRoleInfoListByClass(0), ElementsAre(cfg.getRoleInfo(0, 1), cfg.getRoleInfo(0, 12)));
    // The highest level is what counts, not the number of rows: role 0 has only levels 1 and 12
    // and answers 12. Ids below, between and above the known ones answer 0.
    for (const auto& [id, level] : {std::pair{-1, 0}, {0, 12}, {1, 1}, {4, 0}, {5, 2}, {6, 0}})
        EXPECT_EQ(cfg.getRoleMaxLevel(id), level);
}

// Which line wins depends on the table: the first for tasks and resource packs, the last for item
// recipes. Monster lines all stay, as several may share a key.
TEST_F(Tables, RepeatedKeys) {
    load({{"task.csv", line(18, {{17, "first"}}) + line(18, {{1, "2"}})},
          {"itemmake.csv", line(13) + line(13, {{12, "4"}})},
          {"respack.csv", line(4) + line(4, {{3, "1"}})},
          {"mongen.csv", line(15, {{6, "5"}, {7, "2"}}) + line(15, {{6, "5"}, {7, "3"}}) + line(15, {{6, "0"}})}});
    EXPECT_EQ(cfg.getRandomTaskInfoByLevel(101)->title, "first");
    // The second task line is dropped as a whole, so its level 2 leads to no task either.
    EXPECT_EQ(cfg.getRandomTaskInfoByLevel(2), nullptr);
    EXPECT_EQ(cfg.getItemMakeInfo(100)->tab, 4);
    EXPECT_EQ(cfg.getResPack(100)->price, 103);
    // Item 5 is summed over the lines, 2 + 3 = 5. Item 0 means no drop, and the items 109 and 112
    // of the later triples are not part of this list.
    EXPECT_THAT(cfg.getDropItemListWithMonGenID(100), ElementsAre(Pair(5, 5)));
}

TEST_F(Tables, TownLinksAndDecorations) {
    load({{"town.csv", line(13, {{12, "|2||5|9"}}) + line(13, {{0, "-3"}})}});
    // The leading bar yields a 0, while the doubled bar in the middle adds nothing.
    EXPECT_THAT(cfg.getTownInfo(100)->links, ElementsAre(0, 2, 5, 9));
    // A negative id marks a decoration: it is kept in a list of its own, out of reach of the
    // getter, and its links column is ignored.
    EXPECT_EQ(cfg.getTownInfo(-3), nullptr);
    EXPECT_THAT(cfg.m_decorTowns, ElementsAre(testing::Field(&_townInfo::links, IsEmpty())));
}

TEST_F(Tables, RechargePacksTakeTurnsWithoutTheFirst) {
    std::string packs;
    for (int id = 0; id < 5; ++id) packs += line(11, {{0, std::to_string(id)}});
    load({{"rechargepack.csv", packs}});
    // The first pack never has a turn. With four packs left, the index is counter % 4 + 1: 3 gives
    // 4, and 4 starts over at 1.
    for (const auto& [counter, id] : {std::pair{1, 2}, {3, 4}, {4, 1}, {5, 2}})
        EXPECT_EQ(cfg.getRechargePackInfoWithTime(counter)->id, id);
    EXPECT_EQ(cfg.getRechargePackInfoWithTime(0), nullptr);
    // A single pack is the excluded first one, so there is nothing left to take turns.
    load({{"rechargepack.csv", line(11)}});
    EXPECT_EQ(cfg.getRechargePackInfoWithTime(1), nullptr);
}

// Each hundred from 3000 to 3399 has its own name, and 4100 to 4299 continue with 4 and 5. The
// cases sit on the edges of these ranges, where an off-by-one would show.
TEST_F(Tables, ItemParamNamesGoByIdRange) {
    LStrings::m_stringMap.clear();  // so that each name reads as its key
    const std::map<int, std::string> cases = {{2999, "param"},         {3099, "S_ITEMPARAM_0"}, {3100, "S_ITEMPARAM_1"},
                                              {3200, "S_ITEMPARAM_2"}, {3399, "S_ITEMPARAM_3"}, {3400, "param"},
                                              {4099, "param"},         {4100, "S_ITEMPARAM_4"}, {4299, "S_ITEMPARAM_5"},
                                              {4300, "param"}};
    for (const auto& [id, key] : cases) EXPECT_EQ(GameCfg::getItemParamName(id), key);
}

TEST_F(Tables, OnlyTheClientsLoadSetsTheGates) {
    LStrings::m_stringMap = {{"S_G_ADLEVEL", "4"}};
    // The gate is static and keeps its value from test to test, so it needs a known start.
    GameCfg::adlevel = 0;
    pack({{"level.csv", line(3)}, {"b.csv", line(2)}});
    // loadTables alone must leave the gates untouched, since it may run on another thread. The
    // join makes the tables ready to read here.
    std::thread([&] { cfg.loadTables(archivePath()); }).join();
    EXPECT_EQ(cfg.getLevelUpNeedExp(100), 101);
    EXPECT_EQ(GameCfg::adlevel, 0);

    GameCfg* client = GameCfg::getInstance();
    client->load();
    EXPECT_EQ(client->getLevelUpNeedExp(100), 101);
    // Box positions are not part of load; they need a call of their own.
    EXPECT_THAT(client->m_boxPosList, IsEmpty());
    client->loadBoxPos();
    EXPECT_EQ(client->getRandomBoxPos(), engine::Vec2(100, 101));

    GameCfg::freeInstance();
    // The next getInstance makes a fresh object without rows, yet the gates keep the values that
    // the load gave them: 4 from the text table, and 6 for the one that has no text there.
    EXPECT_EQ(GameCfg::getInstance()->getLevelUpInfo(100), nullptr);
    EXPECT_EQ(GameCfg::adlevel, 4);
    EXPECT_EQ(GameCfg::btnshowrole, 6);
}

TEST_F(Tables, TheServerListOutlastsALoadAndAnswersWithTheFirstMatch) {
    for (const char* title : {"first", "second"})
        cfg.m_serverList.push_back(std::make_unique<GameServerInfo>(GameServerInfo{3, title}));
    // A load clears the tables but not the servers; only clearServerList does that.
    load({{"level.csv", ""}});
    EXPECT_EQ(cfg.getServerInfo(3)->title, "first");
    cfg.clearServerList();
    EXPECT_EQ(cfg.getServerInfo(3), nullptr);
}

}  // namespace
