// The shipped tables and texts, taken together.

#include <regex>
#include <set>

#include "Common/GameCfg.h"
#include "Common/LStrings.h"
#include "Common/TableFile.h"
#include "engine/render/Frames.h"
#include "tests/support/EngineTest.h"

namespace {

using testing::Contains;
using testing::IsEmpty;

// Gives each test a GameCfg of its own, filled from the shipped archive, and not the shared
// instance. The tests then hold the tables against one another and against the texts and the art,
// so a changed row can fail a test that is named after another table.
class ContentTest : public EngineTest {
protected:
    ContentTest() { cfg.loadTables(dataArchivePath()); }

    /// A reward or a cost: an empty slot, a resource or an item.
    void expectKind(int kind, const std::string& where) {
        // Kinds up to VipPoints pass without a lookup, 0 for an empty slot among them; anything
        // above has to be the id of a row in the item table.
        EXPECT_TRUE(kind <= ResKind::VipPoints || cfg.getItemInfo(kind)) << where << " names " << kind;
    }
    void expectKinds(const auto& kinds, const std::string& where) {
        for (const int kind : kinds) expectKind(kind, where);
    }

    /// The best storehouse that a base of this level allows.
    int bestStorehouse(int baseLevel) const {
        // Climbs until the next level is missing or needs a higher base. The result is at least 1,
        // even for base level 0, which the cost test passes in for the first base.
        int level = 1;
        while (const _BuildInfo* next = cfg.getBuildInfo(BuildingType::Storehouse, level + 1)) {
            if (next->needLevel > baseLevel) break;
            ++level;
        }
        return level;
    }

    // Collects the text keys that the tables use, for the language test to look up. Dungeon and
    // achievement rows hold no key of their own: theirs is put together from the id, so a new row
    // with id 12 also needs S_FUBEN_12_TITLE, or S_ACHIEVE_NAME_12 and S_ACHIEVE_DESC_12.
    std::set<std::string> keysNamedByRows() const {
        std::set<std::string> keys;
        for (const auto& [key, row] : cfg.m_buildInfos) keys.insert({row.name, row.desc, row.shortDesc});
        for (const auto& [id, row] : cfg.m_itemInfos) keys.insert({row.name, row.desc});
        for (const auto& [id, row] : cfg.m_seedInfos) keys.insert(row.name);
        for (const auto& [key, row] : cfg.m_roleInfos) keys.insert({row.name, row.desc, row.title});
        for (const auto& [level, row] : cfg.m_levelUpInfos) keys.insert(row.title);
        for (const auto& [id, row] : cfg.m_towns) keys.insert(row.name);
        for (const auto& [id, row] : cfg.m_taskInfos) keys.insert({row.title, row.desc});
        for (const auto& row : cfg.m_fubenList) keys.insert("S_FUBEN_" + std::to_string(row.id) + "_TITLE");
        for (const auto& row : cfg.m_achieveList) {
            keys.insert({"S_ACHIEVE_NAME_" + std::to_string(row.id), "S_ACHIEVE_DESC_" + std::to_string(row.id)});
        }
        return keys;
    }

    GameCfg cfg;
};

// Counts the lines of the raw table, independently of the parsed rows, so that the two can be
// compared.
size_t linesOf(const std::string& table) { return tableLines(GameCfg::loadStringDataFromFile(table)).size(); }

// For tables in which several lines share a key: adds up the sizes of the groups, where the size
// of the map would count only the keys.
size_t entriesOf(const auto& groups) {
    size_t count = 0;
    for (const auto& [key, group] : groups) count += group.size();
    return count;
}

// Lists the printf conversions of a text in order, flags and width included, so that "%02d"
// differs from "%d". "%%" has to be matched first and erased afterwards: otherwise the second sign
// in "5%%d" would be taken for the start of a "%d".
std::vector<std::string> conversionsOf(const std::string& text) {
    static const std::regex conversion("%%|%[-+0-9.]*l*[a-zA-Z]");
    std::vector<std::string> found(std::sregex_token_iterator(text.begin(), text.end(), conversion), {});
    std::erase(found, "%%");
    return found;
}

TEST_F(ContentTest, EveryLineBecomesARow) {
    // A line that the loader skips, or one whose key repeats an earlier one in a map, leaves the
    // container smaller than the table. Two building lines with the same type and level, for
    // example, would leave one row. The lines of town.csv are spread over two containers, hence
    // the sum.
    const std::map<std::string, size_t> rows = {
        {"mapinfo.csv", cfg.m_mapInfos.size()},
        {"building.csv", cfg.m_buildInfos.size()},
        {"canBuildCount.csv", cfg.m_canBuildCounts.size()},
        {"seeds.csv", cfg.m_seedInfos.size()},
        {"item.csv", cfg.m_itemInfos.size()},
        {"itemmake.csv", cfg.m_itemMakeInfos.size()},
        {"store.csv", cfg.m_storageCapacities.size()},
        {"role.csv", cfg.m_roleInfos.size()},
        {"mongen.csv", entriesOf(cfg.m_monGens)},
        {"zombie.csv", entriesOf(cfg.m_zombieGenPos)},
        {"level.csv", cfg.m_levelUpInfos.size()},
        {"town.csv", cfg.m_towns.size() + cfg.m_decorTowns.size()},
        {"task.csv", cfg.m_taskInfos.size()},
        {"fuben.csv", cfg.m_fubenList.size()},
        {"achieve.csv", cfg.m_achieveList.size()},
        {"zp.csv", cfg.m_luckDrawList.size()},
        {"respack.csv", cfg.m_resPackList.size()},
        {"rolepack.csv", cfg.m_rolePackList.size()},
        {"timelimit.csv", cfg.m_timeLimitList.size()},
        {"rechargepack.csv", cfg.m_rechargePackList.size()},
    };
    for (const auto& [table, count] : rows) {
        // Without this a table that failed to load would pass, as 0 rows equal 0 lines.
        EXPECT_GT(count, 0u) << table;
        EXPECT_EQ(count, linesOf(table)) << table;
    }
    // This table fills a single struct and not a list, so its line count and two of its values are
    // checked instead.
    EXPECT_EQ(linesOf("guard.csv"), 1u);
    EXPECT_GT(cfg.m_guard.roundSeconds, 0);
    EXPECT_GT(cfg.m_guard.roundsOf(1), 0);
    for (const char* list : {"names.csv", "names_chinese_hant.csv", "names_english.csv"}) {
        EXPECT_GE(linesOf(list), 100u) << list;
    }
}

TEST_F(ContentTest, EveryIdHasItsRow) {
    for (const auto& [key, row] : cfg.m_buildInfos) {
        expectKind(row.resType, row.name);
        // Levels may have no gap. The loops that look for the best level ask for level + 1 until
        // there is no such row, so they would stop at a gap and never see the levels beyond it.
        EXPECT_TRUE(row.level == 1 || cfg.getBuildInfo(row.id, row.level - 1)) << key;
        // needLevel has two meanings: for the base it is a level of the player, for other
        // buildings a level of the base.
        EXPECT_TRUE(row.id == BuildingType::Base ? cfg.getLevelUpInfo(row.needLevel) != nullptr
                                                 : cfg.getBuildInfo(BuildingType::Base, row.needLevel) != nullptr)
            << key;
        EXPECT_EQ(row.width, cfg.getBuildInfo(row.id, 1)->width) << "an upgrade may not grow into a neighbour: " << key;
        // A building that a base level unlocks must also be allowed at least once at that level,
        // or it could not be placed. Trees are exempt.
        if (row.category != BuildingCategory::Tree) {
            EXPECT_GT(cfg.getCanBuildCount(row.needLevel, row.id), 0) << key;
        }
    }
    for (const auto& [type, counts] : cfg.m_canBuildCounts) EXPECT_TRUE(cfg.getBuildInfo(type, 1)) << type;
    for (const auto& [id, seed] : cfg.m_seedInfos) {
        EXPECT_TRUE(cfg.getItemInfo(seed.seedItem) && cfg.getItemInfo(seed.product)) << seed.name;
        EXPECT_TRUE(cfg.getBuildInfo(BuildingType::Research, seed.researchLevel)) << seed.name;
    }
    for (const auto& recipe : cfg.m_itemMakeList) {
        EXPECT_TRUE(cfg.getItemInfo(recipe.itemId)) << recipe.itemId;
        EXPECT_TRUE(cfg.getBuildInfo(BuildingType::Workshop, recipe.workshopLevel)) << recipe.itemId;
        expectKinds(recipe.material, "a recipe");
    }
    for (const auto& [id, item] : cfg.m_itemInfos) {
        // For a battle item param1 is the id of a role, which must exist at level 1.
        EXPECT_TRUE(!isBattleItem(id) || cfg.getRoleInfo(item.param1, 1)) << item.name;
        // The price must be strictly higher than what selling brings, or buying and selling back
        // would cost nothing or even earn gold.
        EXPECT_LT(item.sellPrice, item.buyPrice) << item.name;
    }
    for (const auto& [key, role] : cfg.m_roleInfos) {
        expectKind(role.itemId, role.name);
        EXPECT_TRUE(cfg.getLevelUpInfo(role.needLevel)) << key;
    }
    for (const auto& [group, monsters] : cfg.m_monGens) {
        for (const auto& monster : monsters) {
            EXPECT_TRUE(cfg.getRoleInfo(monster.roleId, monster.level)) << "group " << group;
            expectKinds(monster.dropItem, "a monster");
        }
    }
    // Prowlers come from any group up to the radar's level.
    for (int level = 1; cfg.getBuildInfo(BuildingType::Radar, level); ++level) EXPECT_TRUE(cfg.getMonGenList(level));
    for (const auto& [map, points] : cfg.m_zombieGenPos) EXPECT_TRUE(cfg.getMapInfo(map)) << map;
    for (const auto& row : cfg.m_fubenList) {
        EXPECT_TRUE(cfg.getMapInfo(row.mapId) && cfg.getMonGenList(row.monGenId)) << row.id;
    }
    for (const auto& [id, task] : cfg.m_taskInfos) {
        // The needItem of a picture task is not read as a list of kinds, so only its rewards are
        // checked.
        if (!task.isPictureTask()) expectKinds(task.needItem, task.title);
        expectKinds(task.rewardItem, task.title);
    }
    for (const auto& row : cfg.m_achieveList) {
        // A chain of achievements ends with next = 0; any other value must lead to a row.
        EXPECT_TRUE(row.next == 0 || cfg.getAchieveInfo(row.next)) << row.id;
        expectKinds(row.rewardKind, "an achievement");
    }
    for (const auto& row : cfg.m_luckDrawList) expectKind(row.kind, "a prize");
    for (const auto& row : cfg.m_resPackList) expectKind(row.kind, "a pack");
    for (const auto& row : cfg.m_timeLimitList) expectKind(row.kind, "an offer");
    for (const auto& row : cfg.m_rolePackList) EXPECT_TRUE(cfg.getRoleInfo(row.roleId, row.level)) << row.id;
    for (const auto& row : cfg.m_rechargePackList) {
        for (size_t slot = 0; slot < row.rewardKind.size(); ++slot) {
            // HERO_REWARD is a marker and not a kind: the value in the same slot is then the id of
            // a role and not an amount.
            if (row.rewardKind[slot] == _RechargePackInfo::HERO_REWARD) {
                EXPECT_TRUE(cfg.getRoleInfo(row.rewardValue[slot], 1)) << row.text;
            } else {
                expectKind(row.rewardKind[slot], row.text);
            }
        }
    }
}

TEST_F(ContentTest, EveryTownCanBeReachedFromHome) {
    // A flood fill from town 0, which is home. `reached` holds the towns seen so far and `open`
    // those whose links are still to be followed.
    std::set<int> reached = {0};
    for (std::vector<int> open = {0}; !open.empty();) {
        const _townInfo* town = cfg.getTownInfo(open.back());
        open.pop_back();
        for (const int id : town->links) {
            const _townInfo* next = cfg.getTownInfo(id);
            // This one has to end the test, since the row is used right after it.
            ASSERT_TRUE(next) << town->name << " links to " << id;
            // Links must run both ways: if town 3 lists 5, then 5 must list 3. This is checked
            // before the test for towns already seen, so that links closing a circle are covered
            // too.
            EXPECT_THAT(next->links, Contains(town->id)) << next->name;
            // A town is put on `open` only the first time it is seen, so circles in the map do not
            // keep the loop going. Home is in the set from the start and so needs no monsters and
            // no radar level.
            if (!reached.insert(id).second) continue;
            EXPECT_TRUE(cfg.getMonGenList(next->monGenId)) << next->name;
            EXPECT_TRUE(cfg.getBuildInfo(BuildingType::Radar, next->needLevel)) << next->name;
            open.push_back(id);
        }
    }
    // Counts only m_towns; the decorative towns are kept apart and need no link.
    EXPECT_EQ(reached.size(), cfg.m_towns.size());
}

TEST_F(ContentTest, EveryTextIsInAllLanguagesWithTheSameConversions) {
    LStrings::setLanguage(Language::English);
    // A copy, because setLanguage changes the static map that it is taken from.
    const std::map<std::string, std::string> english = LStrings::m_stringMap;
    for (const std::string& key : keysNamedByRows()) EXPECT_TRUE(english.contains(key)) << key;

    for (const char* language : {Language::Chinese, Language::ChineseHant}) {
        LStrings::setLanguage(language);
        // Catches a switch of language that leaves the English texts in place, with which the
        // comparisons below would all pass.
        EXPECT_NE(LStrings::m_stringMap, english);
        // The same number of keys, together with no key reported as missing at the end, means that
        // the languages have the same keys.
        EXPECT_EQ(LStrings::m_stringMap.size(), english.size()) << language;
        for (const auto& [key, text] : english) {
            // The order counts as well, since the arguments are passed by position: a translation
            // that swaps "%s" and "%d" would read the wrong ones.
            EXPECT_EQ(conversionsOf(LStrings::get(key)), conversionsOf(text)) << key << " in " << language;
        }
    }
    EXPECT_THAT(logged("missing"), IsEmpty());
}

// One word a thing in each language: the fight's question and the map called the zombies by two names.
TEST_F(ContentTest, EachLanguageHasOneWordForAThing) {
    // Only `others` are searched for; `chosen` serves the message. The traditional list also holds
    // the simplified spelling, so a text copied over unconverted is found.
    struct Word {
        const char* language;
        const char* chosen;
        std::vector<const char*> others;
    };
    for (const Word& word : {Word{Language::Chinese, "僵尸", {"丧尸", "殭屍"}},
                             Word{Language::ChineseHant, "殭屍", {"喪屍", "僵尸", "丧尸"}}}) {
        LStrings::setLanguage(word.language);
        for (const auto& [key, text] : LStrings::m_stringMap) {
            for (const char* other : word.others) {
                EXPECT_EQ(text.find(other), std::string::npos)
                    << key << " in " << word.language << " says " << other << " where the rest says " << word.chosen;
            }
        }
    }
    // The language is static and not part of the fixture, so it is set back here.
    LStrings::setLanguage(Language::English);
}

TEST_F(ContentTest, NothingCostsMoreThanTheStorehouseCanHoldByThen) {
    for (const auto& [key, row] : cfg.m_buildInfos) {
        // The base and the storehouse are paid for out of what the level below allows.
        const int baseLevel = row.id == BuildingType::Base ? row.level - 1 : row.needLevel;
        // Raising the storehouse to level 4 has to fit into a storehouse of level 3. Level 1 has
        // none below it and is measured against itself.
        const int level = row.id == BuildingType::Storehouse ? std::max(row.level - 1, 1) : bestStorehouse(baseLevel);
        const _BuildInfo& store = *cfg.getBuildInfo(BuildingType::Storehouse, level);
        EXPECT_LE(row.wood, store.woodCap) << key;
        EXPECT_LE(row.stone, store.stoneCap) << key;
        EXPECT_LE(row.steel, store.steelCap) << key;
        // A cost in steel must not come before the base level that unlocks the first steel
        // producer.
        if (row.steel > 0) {
            EXPECT_GE(baseLevel, cfg.getBuildInfo(BuildingType::SteelProducer, 1)->needLevel) << key;
        }
    }
}

TEST_F(ContentTest, NoTaskAsksForMoreThanTheStorehouseCanHoldByThen) {
    for (const auto& [id, task] : cfg.m_taskInfos) {
        // A task has a player level, so the base level comes first: the highest base that this
        // player level allows, and from it the best storehouse.
        int baseLevel = 1;
        while (const _BuildInfo* next = cfg.getBuildInfo(BuildingType::Base, baseLevel + 1)) {
            if (next->needLevel > task.level) break;
            ++baseLevel;
        }
        const _BuildInfo& store = *cfg.getBuildInfo(BuildingType::Storehouse, bestStorehouse(baseLevel));
        const std::map<int, int> caps = {
            {ResKind::Wood, store.woodCap}, {ResKind::Stone, store.stoneCap}, {ResKind::Steel, store.steelCap}};
        for (size_t slot = 0; slot < task.needItem.size(); ++slot) {
            // Only wood, stone and steel have a cap here; gold, items and empty slots are not
            // found in the map and pass.
            if (const auto cap = caps.find(task.needItem[slot]); cap != caps.end()) {
                EXPECT_LE(task.needCount[slot], cap->second) << task.title;
            }
        }
    }
}

// What a player of a level can come by, counts aside: from the buildings their base allows, the merchant, the seed lab,
// the workshop, and from level 4 the fights of the world map. A task that asks for anything else cannot be done.
TEST_F(ContentTest, EveryTaskAsksOnlyForWhatItsLevelCanComeBy) {
    constexpr int WORLD_MAP_LEVEL = 4, DEAREST_PER_BASE_LEVEL = 200;  // as the server has them
    // Starts at 0, unlike bestStorehouse, so that a building which the base does not allow yet
    // counts as absent. With a workshop level of 0 no recipe from level 1 up can be made.
    const auto bestOf = [&](int type, int baseLevel) {
        int level = 0;
        while (const _BuildInfo* next = cfg.getBuildInfo(type, level + 1)) {
            if (next->needLevel > baseLevel) break;
            ++level;
        }
        return level;
    };
    for (const auto& [id, task] : cfg.m_taskInfos) {
        const int base = std::max(bestOf(BuildingType::Base, task.level), 1);
        std::set<int> had;
        for (const auto& [key, row] : cfg.m_buildInfos) {
            // What a building yields counts from its first level on; higher levels add no new
            // kind.
            if (row.resType > 0 && row.level == 1 && row.needLevel <= base) had.insert(row.resType);
        }
        for (const auto& [seedId, seed] : cfg.m_seedInfos) {
            // Seeds count up to one research level above the base: with base 3 a seed of level 4
            // is in and one of level 5 is not. Both the seed and its product are then at hand.
            if (seed.researchLevel <= base + 1) had.insert({seed.seedItem, seed.product});
        }
        for (const auto& [itemId, item] : cfg.m_itemInfos) {
            // The merchant's limit grows with the base: at base 3 an item may cost up to 600.
            // Items priced below 1 are left out.
            if (item.sellable && item.buyPrice >= 1 && item.buyPrice <= base * DEAREST_PER_BASE_LEVEL) had.insert(itemId);
        }
        if (task.level >= WORLD_MAP_LEVEL) {
            for (const auto& [group, monsters] : cfg.m_monGens) {
                for (const auto& monster : monsters) had.insert(monster.dropItem.begin(), monster.dropItem.end());
            }
        }
        const int workshop = bestOf(BuildingType::Workshop, base);
        // One pass is not enough, because a recipe may use the product of a later one. If A needs
        // B and B stands further down, the first pass adds B, the second A, and the third finds
        // nothing new and ends the loop.
        for (bool more = true; more;) {  // what is made of what can be had, until nothing more is
            more = false;
            for (const auto& recipe : cfg.m_itemMakeList) {
                const bool makeable = recipe.workshopLevel <= workshop &&
                                      std::ranges::all_of(recipe.material, [&](int m) { return m == 0 || had.contains(m); });
                // insert reports true only for an item that was not there yet, so the loop ends
                // once the set stops growing.
                if (makeable && had.insert(recipe.itemId).second) more = true;
            }
        }
        for (size_t slot = 0; slot < task.needItem.size(); ++slot) {
            const int need = task.needItem[slot];
            // Prowler tasks are left out, as are slots with no kind or no count.
            if (need == 0 || task.needCount[slot] == 0 || task.isProwlerTask()) continue;
            EXPECT_TRUE(need == ResKind::Gold || had.contains(need))
                << LStrings::get(task.title) << " (level " << task.level << ") asks for " << need;
        }
    }
}

TEST_F(ContentTest, BuildingAloneEarnsTheLevelThatTheNextBaseNeeds) {
    for (int base = 1; const _BuildInfo* next = cfg.getBuildInfo(BuildingType::Base, base + 1); ++base) {
        int earned = 0;
        for (const auto& [key, row] : cfg.m_buildInfos) {
            // The base is compared by its own level, since its needLevel is a player level and
            // cannot be held against `base`.
            const bool open = row.id == BuildingType::Base ? row.level <= base : row.needLevel <= base;
            // What stands in a new town earns nothing, and ornaments are a matter of taste.
            const bool given = row.level == 1 && (row.id == BuildingType::Base || row.id == BuildingType::Storehouse);
            // The exp of each level counts once for each building allowed. Two allowed buildings
            // with 10 exp at level 1 and 20 at level 2 earn 60.
            if (open && !given && !row.isOrnament()) earned += row.exp * cfg.getCanBuildCount(base, row.id);
        }
        int needed = 0;
        // Sums the levels below the one needed: to reach level 4 a player fills levels 1, 2 and 3.
        for (int level = 1; level < next->needLevel; ++level) needed += cfg.getLevelUpNeedExp(level);
        EXPECT_GE(earned, needed) << "base " << base;
    }
}

TEST_F(ContentTest, EveryItemHasASourceAndAUse) {
    // Sources are harvests, recipes, task rewards and drops. The merchant, packs, prizes and
    // achievements do not count, so an item found only there fails. Empty slots put a 0 in both
    // sets, which does no harm, as only ids of items are looked up.
    std::set<int> sources, uses;
    for (const auto& [id, seed] : cfg.m_seedInfos) {
        sources.insert(seed.product);
        uses.insert(seed.seedItem);
    }
    for (const auto& recipe : cfg.m_itemMakeList) {
        sources.insert(recipe.itemId);
        uses.insert(recipe.material.begin(), recipe.material.end());
    }
    for (const auto& [id, task] : cfg.m_taskInfos) {
        sources.insert(task.rewardItem.begin(), task.rewardItem.end());
        uses.insert(task.needItem.begin(), task.needItem.end());
    }
    for (const auto& [group, monsters] : cfg.m_monGens) {
        for (const auto& monster : monsters) sources.insert(monster.dropItem.begin(), monster.dropItem.end());
    }
    for (const auto& [key, role] : cfg.m_roleInfos) uses.insert(role.itemId);

    // No table read here names the ticket as a cost, so its use has to be granted by id.
    constexpr int DRAW_TICKET = 6001;
    for (const auto& [id, item] : cfg.m_itemInfos) {
        EXPECT_TRUE(sources.contains(id)) << item.name;
        EXPECT_TRUE(uses.contains(id) || isEquipment(id) || isBattleItem(id) || id == DRAW_TICKET) << item.name;
    }
}

TEST_F(ContentTest, EveryRoleAndItemIsDrawn) {
    const auto expectFrame = [](const std::string& prefix, int number) {
        EXPECT_TRUE(engine::frames().exists(prefix + std::to_string(number) + ".png")) << prefix << number;
    };
    const auto expectAnimation = [](const std::string& atlas, const std::string& suffix) {
        // The atlas must be loaded before the animation is looked up. Its name is both the file's
        // and the start of the animation's: artId 7 loads anim/hum7_anim.plist, which must hold
        // hum7_idle_0 and the rest.
        engine::animations().load("anim/" + atlas + "_anim.plist");
        EXPECT_TRUE(engine::animations().find(atlas + suffix)) << atlas << suffix;
    };
    for (const auto& [key, role] : cfg.m_roleInfos) {
        expectFrame("role_head_", role.id);
        expectFrame("role_show_", role.id);
        for (const char* act : {"_idle_0", "_idle_1", "_run_0", "_run_1", "_attack_0", "_attack_1"}) {
            expectAnimation("hum" + std::to_string(role.artId), act);
        }
    }
    for (const auto& [id, item] : cfg.m_itemInfos) {
        expectFrame("ui_i_", item.icon);
        // For a battle item the durability column holds the number of its effect animation.
        if (isBattleItem(id)) expectAnimation("effect" + std::to_string(item.durability), "_anim");
    }
}

}  // namespace
