/*
 * Checks the text tables of LStrings and the name pools of NameManage, both of which depend on the
 * chosen language. The fixtures pack a table into an archive, load it and compare the stored map
 * or the finished text. LStrings keeps its map and language in static members, so a test sets the
 * ones it needs before it asks. The name pool reads its list for the current language when its
 * shared instance is made, and must be freed before another language takes effect.
 */
#include "Common/LStrings.h"

#include "Common/NameManage.h"
#include "Net/Msg.h"
#include "Platform/OSHelper.h"
#include "tests/Common/ArchiveTest.h"

namespace {

using testing::ElementsAre;
using testing::Pair;

class Texts : public ArchiveTest {
protected:
    // The name t.csv is used for each table, so a later call replaces the one before.
    void loadTable(const std::string& text) {
        pack({{"t.csv", text}});
        LStrings::load("t.csv");
    }
};

TEST_F(Texts, LinesOfATable) {
    loadTable(
        "\xEF\xBB\xBFMARKED,m\nA,one, two\r\n\n\nB,\r\nC,up\\down\n;D,comment\nEEE;,comment\nno comma\nF,1\nF,2\n "
        "G,g\n,");
    // A line is split at its first comma only, so "one, two" stays whole. A byte order mark and a
    // leading blank remain part of the key, a repeated key takes the later text, and an empty key
    // gives no entry.
    EXPECT_THAT(LStrings::m_stringMap,
                ElementsAre(Pair(" G", "g"), Pair("A", "one, two"), Pair("B", ""), Pair("C", "up\ndown"),
                            Pair("F", "2"), Pair("\xEF\xBB\xBFMARKED", "m")));
}

TEST_F(Texts, OnlyGetReportsAMissingKey) {
    loadTable("S_SEVEN, 7up\nS_WORD,none");
    EXPECT_EQ(LStrings::getIntVal("S_SEVEN", 1), 7);
    // The default is for a missing key only; a text that is no number reads as 0.
    EXPECT_EQ(LStrings::getIntVal("S_WORD", 1), 0);
    EXPECT_EQ(LStrings::getIntVal("S_GATE", 1), 1);
    std::string text = "untouched";
    EXPECT_FALSE(LStrings::getvalue("S_OPTIONAL", text));
    EXPECT_EQ(text, "untouched");
    EXPECT_EQ(LStrings::get("Ada"), "Ada");

    // The argument dies at the end of this line while the result is used further on, so get must
    // not hand back a reference to it.
    const std::string& key = LStrings::get(std::string("S_A_KEY_THAT_IS_ONLY_A_TEMPORARY"));
    EXPECT_EQ(key, "S_A_KEY_THAT_IS_ONLY_A_TEMPORARY");
    // Exactly one report: the lookups with a default, getvalue and the plain word "Ada" are all
    // silent.
    EXPECT_THAT(logged("missing"), ElementsAre("missing text: " + key));
}

TEST_F(Texts, FormatIsBoundedAndShowsAnUnfitTextAsItIs) {
    loadTable("S_OK,%s x%d\nS_WRITE,%n\nS_TYPE,%s\nS_MORE,%d %d\nS_WIDE,%999999999d");
    EXPECT_EQ(LStrings::format("S_OK", "Wood", 3), "Wood x3");
    // The result is cut at 511 letters, whatever the length of the argument.
    EXPECT_EQ(LStrings::format("S_OK", std::string(600, 'w'), 3), std::string(511, 'w'));
    // Each of these patterns does not suit a single int: a write through %n, a text, a second
    // value that was not given, and a huge width. The pattern is then returned unformatted.
    for (const char* key : {"S_WRITE", "S_TYPE", "S_MORE", "S_WIDE"})
        EXPECT_EQ(LStrings::format(key, 1), LStrings::get(key));
}

TEST_F(Texts, ALatinWordOrANumberThatFillsAChineseTextStandsApartFromIt) {
    loadTable(
        "S_RAIDED,%s袭击了你的小镇\nS_LEVEL,需要%d级镇公所\nS_SPACED,至少 %d 个\nS_TITLE,%s（%d级）\n"
        "S_NAMED,%s寄来的礼物\nS_EN,%s attacked your town\nS_TAKEN,%s抢走金币%s、木材%s");
    const std::tuple<const char*, std::string, std::string> cases[] = {
        {"S_RAIDED", "Tom Thistle", "Tom Thistle 袭击了你的小镇"},
        {"S_RAIDED", "林小梅", "林小梅袭击了你的小镇"},
        {"S_RAIDED", "Zoë", "Zoë 袭击了你的小镇"},
        {"S_RAIDED", "Ольга★", "Ольга★袭击了你的小镇"},  // a sign is no letter
        {"S_RAIDED", "", "袭击了你的小镇"},
        {"S_NAMED", "小镇Tom", "小镇Tom 寄来的礼物"},  // a name itself stays as it is
        {"S_EN", "林小梅", "林小梅 attacked your town"},
        {"S_TITLE", "锯木厂", "锯木厂（5 级）"},  // none beside full-width signs
        {"S_TITLE", "Sawmill", "Sawmill（5 级）"},
    };
    // The 5 is passed each time, though most patterns have no place for it: a spare argument is
    // allowed, unlike a lacking one.
    for (const auto& [key, name, shown] : cases) EXPECT_EQ(LStrings::format(key, name, 5), shown) << name;
    EXPECT_EQ(LStrings::format("S_LEVEL", 12), "需要 12 级镇公所");
    // The pattern has its own blanks here, and no second one is added.
    EXPECT_EQ(LStrings::format("S_SPACED", 6), "至少 6 个");
    LStrings::m_stringMap["S_PERCENT"] = "多%d%%的%s";
    // A blank goes in where a digit or letter meets a Chinese character. The percent sign is
    // neither, so none follows it.
    EXPECT_EQ(LStrings::format("S_PERCENT", 5, "Tom"), "多 5%的 Tom");
    // Numbers that arrive as texts are spaced just like real ones, which the alerts of the server
    // depend on.
    EXPECT_EQ(LStrings::format("S_TAKEN", "Bo", "120", "0"), "Bo 抢走金币 120、木材 0");
    const std::string S = std::string(1, ALERT_ARGS);
    EXPECT_EQ(LStrings::fromServer("S_TAKEN" + S + "Greta Stone" + S + "35" + S + "7"),
              "Greta Stone 抢走金币 35、木材 7");

    // join follows the same rule at the seam of two parts: no blank between two Latin ones, or
    // when one is empty.
    EXPECT_EQ(LStrings::join("金币", "x5"), "金币 x5");
    EXPECT_EQ(LStrings::join("5 小时", "3 分"), "5 小时 3 分");
    EXPECT_EQ(LStrings::join("5h", "3m"), "5h3m");
    EXPECT_EQ(LStrings::join("", "3 分"), "3 分");
}

TEST_F(Texts, AServerAlertIsAKeyWithItsArgumentsOrElsePlainText) {
    loadTable("S_RAIDED,%s took %s gold\nS_PLAIN,no arguments\nS_NUMBER,%d");
    // The character that parts the key of an alert from its arguments, and these from each other.
    const std::string S = std::string(1, ALERT_ARGS);
    const std::pair<std::string, std::string> alerts[] = {
        {"S_RAIDED" + S + "Old Hazel" + S + "120", "Old Hazel took 120 gold"},
        {"S_RAIDED" + S + "100% %n" + S + "%s", "100% %n took %s gold"},  // arguments are never patterns
        {"S_RAIDED" + S + "Pip", "Pip took  gold"},
        {"S_PLAIN" + S + "spare", "no arguments"},
        {"S_NUMBER" + S + "12", "%d"},  // a pattern that wants other than texts is shown as it stands
        {"S_PLAIN", "no arguments"},
        {"\u2605 Oakley  Lv.12 \u2605", "\u2605 Oakley  Lv.12 \u2605"},
        {"S_NOT_A_KEY", "S_NOT_A_KEY"},
        {"", ""},
    };
    // An argument that is lacking becomes empty, hence the two blanks behind "Pip", and a spare
    // one is ignored.
    for (const auto& [alert, shown] : alerts) EXPECT_EQ(LStrings::fromServer(alert), shown) << alert;
    // Must be checked before the next call, which does log. A bare text that is no key counts as
    // plain words; only one followed by arguments was surely meant as a key.
    EXPECT_THAT(logged("missing"), testing::IsEmpty());
    EXPECT_EQ(LStrings::fromServer("S_NEWER" + S + "x"), "S_NEWER");
    EXPECT_THAT(logged("missing"), ElementsAre("missing text: S_NEWER"));
}

TEST_F(Texts, TheArchiveComesBeforeAPlainFile) {
    engine::writeFile(packaged.path() + "t.csv", "K,plain");
    loadTable("K,packed");
    EXPECT_EQ(LStrings::get("K"), "packed");
    // The archive now holds an empty entry, which counts as none, so the plain file is read.
    loadTable("");
    EXPECT_EQ(LStrings::get("K"), "plain");
    LStrings::load("absent.csv");
    // A failed load still empties the map, so no text of the former language lingers.
    EXPECT_TRUE(LStrings::m_stringMap.empty());
}

TEST_F(Texts, TheStoredChoiceComesBeforeTheDeviceLanguage) {
    pack({{"l_chinese.csv", "K,chinese"}, {"l_chinese_hant.csv", "K,chinese_hant"}, {"l_english.csv", "K,english"}});
    // A null stored means that no file is written for the case. Such cases must come first, as a
    // file once written stays for those that follow.
    const struct {
        const char *stored, *device, *expected;
    } cases[] = {
        {nullptr, "zh-Hant-TW", "chinese_hant"},
        {nullptr, "zh-Hans-CN", "chinese"},
        {nullptr, "en-US", "chinese"},
        {"language=chinese_hant\n", "en-US", "chinese_hant"},
        {"language=chinese", "zh-Hant", "chinese"},
        {"language=english", "zh-Hant", "english"},
        {"language=../other", "zh-Hant", "chinese"},
        {"", "zh-Hant", "chinese"},
    };
    for (const auto& test : cases) {
        HostBridge::define(OSHelper::GET_LANGUAGE, [device = test.device](const std::string&) { return device; });
        // Once this file exists the device is not asked any more: an empty file or an unknown
        // language gives Chinese, even on a zh-Hant device.
        if (test.stored) engine::writeFile(writable.path() + "language.txt", test.stored);
        LStrings::load();
        EXPECT_EQ(LStrings::m_curLanguage, test.expected);
        EXPECT_EQ(LStrings::get("K"), test.expected);
    }
}

TEST_F(Texts, ANewChoiceOutranksAPackagedOneAndLeavesItAlone) {
    // The packaged folder is searched first, so its language.txt is the one found until the player
    // chooses.
    engine::files().addSearchPath(packaged.path(), engine::Files::Place::Front);
    engine::writeFile(packaged.path() + "language.txt", "language=chinese_hant");
    LStrings::load();
    EXPECT_EQ(LStrings::m_curLanguage, "chinese_hant");

    LStrings::setLanguage("english");
    EXPECT_EQ(LStrings::m_curLanguage, "english");
    // The choice is written to the writable folder, and the packaged file keeps its content.
    EXPECT_EQ(engine::readFile(writable.path() + "language.txt"), "language=english");
    EXPECT_EQ(engine::readFile(packaged.path() + "language.txt"), "language=chinese_hant");
}

using Names = ArchiveTest;

TEST_F(Names, ComeFromTheListOfTheLanguage) {
    pack({{"names.csv", "\xEF\xBB\xBF李\n"},
          {"names_chinese_hant.csv", "陳"},
          {"names_english.csv", "Al\r\nBo\n;note\nCat;\nAda, Jr\n"}});
    // The byte order mark does not become part of the name, unlike in the text tables. A semicolon
    // anywhere drops the line, a comma belongs to the name, and "Bo" is left out too.
    const std::map<std::string, std::vector<std::string>> cases = {
        {"chinese", {"李"}}, {"chinese_hant", {"陳"}}, {"english", {"Al", "Ada, Jr"}}};
    for (const auto& [language, names] : cases) {
        LStrings::m_curLanguage = language;
        EXPECT_EQ(NameManage::getInstance()->names(), names);
        // Without this the next round would get the names of the language before.
        NameManage::freeInstance();
    }
}

TEST_F(Names, LeaveAndRejoinThePool) {
    pack({{"names_english.csv", "Ada\nBen\nAda"}});
    NameManage pool;
    // An empty pool says "Survivor" in the player's language.
    LStrings::m_stringMap = {{"S_SURVIVOR", "幸存者"}};
    // The number behind the word keeps several nameless survivors apart.
    EXPECT_THAT(pool.getRandName(), testing::MatchesRegex("幸存者 [0-9]{1,4}"));
    pool.load();
    pool.removeName("Ada");
    pool.removeName("Nobody");
    pool.addName("Ben");
    pool.addName("Cy");
    // Removing takes one entry, the first, so the second "Ada" stays. An unknown name is ignored,
    // and a name already in the pool is not added twice.
    EXPECT_THAT(pool.names(), ElementsAre("Ben", "Ada", "Cy"));

    std::set<std::string> drawn;
    // A hundred draws from three names make it all but certain that each turns up. shownName is
    // needed because a draw may return the key of a line.
    for (int i = 0; i < 100; ++i) drawn.insert(pool.shownName(pool.getRandName()));
    EXPECT_THAT(drawn, ElementsAre("Ada", "Ben", "Cy"));
}

// A name of the lists is kept as its line, which each language shows in its own words; one from elsewhere as it is.
TEST_F(Names, AreKeptByTheirLineAndShownInTheLanguageOfTheScreen) {
    pack({{"names.csv", "李明\n王芳\n"}, {"names_chinese_hant.csv", "李明\n王芳\n"}, {"names_english.csv", "Lily\nFang\n"}});
    LStrings::m_curLanguage = Language::English;
    std::set<std::string> drawn;
    for (int i = 0; i < 100; ++i) drawn.insert(NameManage::getInstance()->getRandName());
    // The number in the key is the line of the name, counted from 1.
    EXPECT_THAT(drawn, ElementsAre("S_NAME_1", "S_NAME_2"));
    EXPECT_EQ(NameManage::getInstance()->shownName("S_NAME_2"), "Fang");
    // The pool accepts the shown name here, though it hands out keys.
    NameManage::getInstance()->removeName("Fang");
    EXPECT_THAT(NameManage::getInstance()->names(), ElementsAre("Lily"));
    NameManage::freeInstance();

    LStrings::m_curLanguage = Language::Chinese;
    const NameManage& chinese = *NameManage::getInstance();
    EXPECT_EQ(chinese.shownName("S_NAME_2"), "王芳");
    // A line past the end of the list, a key without a number or with something behind it, and a
    // key of another kind are all taken as ordinary names.
    for (const char* asIs : {"Big Ben", "S_NAME_3", "S_NAME_", "S_NAME_1x", "S_SETTLER_3"})
        EXPECT_EQ(chinese.shownName(asIs), asIs);
    NameManage::freeInstance();
}

TEST_F(Names, PlayerNamesComeFromPlainFiles) {
    engine::writeFile(packaged.path() + "playerfname.csv", ";first\nBrave\r\n");
    PlayerNameManager lists;
    lists.load();
    EXPECT_THAT(lists.m_fnameList, ElementsAre("Brave"));
    // The file of the second list does not exist, which leaves that list empty and does not
    // disturb the first.
    EXPECT_TRUE(lists.m_nameList.empty());
}

}  // namespace
