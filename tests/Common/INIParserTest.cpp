/*
 * Sets a value, reads a file on top of it, and compares what is written back byte for byte.
 */
#include "Common/INIParser.h"

#include "engine/io/Files.h"
#include "tests/support/EngineTest.h"

namespace {

TEST(INIParser, ReadsWhatCountsAndWritesItSorted) {
    const TempFolder folder;
    const std::string path = folder.path() + "a.ini";
    engine::writeFile(
        path, "early=1\n[b]\n; note\nz z = 1 = 2\nx=first\nempty=\n  [a] text\nx=cr\r\n[b]\nx=second\n[held]\nnew=1\n");

    INIParser ini;
    EXPECT_EQ(ini.SetValue("held", "k", "old"), 1);
    EXPECT_EQ(ini.ReadINI(path), 1);
    EXPECT_EQ(ini.SetValue("held", "k", "new"), 3);
    EXPECT_EQ(ini.GetValue("b", "x"), "first");
    EXPECT_EQ(ini.GetValue("b", "empty") + ini.GetValue("none", "x"), "");

    EXPECT_EQ(ini.ReadINI(folder.path() + "absent.ini"), 0);
    EXPECT_EQ(ini.WriteINI(folder.path() + "absent/a.ini"), -1);
    EXPECT_EQ(ini.WriteINI(path), 1);
    // What was there first wins: "old" and the first x stay, and [held] takes nothing from the
    // file. Blanks in keys and values go; empty values and lines before any section are not
    // written.
    EXPECT_EQ(engine::readFile(path), "[a]\nx=cr\r\n[b]\nx=first\nzz=1=2\n[held]\nk=old\n");
}

}  // namespace
