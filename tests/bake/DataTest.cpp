/*
 * Bakes CSV tables and translated texts and checks where they land: in the archive data.dat, or
 * beside it for playername.csv. One text source with a key and three languages per row is split
 * into one member per language.
 */
#include <zip.h>

#include "tests/bake/BakeTest.h"

namespace bake {
namespace {

class DataTest : public BakeTest {
protected:
    // Gives "(none)" for an absent member, so a test can assert absence. One read of at most 1024
    // bytes is made, so expected contents must be shorter. The file is closed before the archive
    // that it belongs to is discarded.
    std::string member(const char* name) const {
        const std::unique_ptr<zip_t, decltype(&zip_discard)> archive(
            zip_open(bakedPath("data.dat").c_str(), ZIP_RDONLY, nullptr), zip_discard);
        zip_file_t* file = zip_fopen(archive.get(), name, 0);
        if (!file) return "(none)";
        std::string bytes(1024, '\0');
        bytes.resize(zip_fread(file, bytes.data(), bytes.size()));
        zip_fclose(file);
        return bytes;
    }
};

TEST_F(DataTest, TablesAndTextsEndUpWhereTheGameLooks) {
    source("tables/item.csv", ";id\r\n1,\"x\"\r\n");
    source("tables/playername.csv", "Ada\n");
    source("text/a.csv", "; a comment\n\nS_HI,\"Hi, \"\"%s\"\"\\50%% off\",你好%s,妳好%s\r\n");
    bake();
    EXPECT_EQ(member("item.csv"), ";id\r\n1,\"x\"\r\n");
    EXPECT_EQ(member("playername.csv"), "(none)");
    EXPECT_EQ(baked("playername.csv"), "Ada\n");
    // Comments, blank lines and the outer quotes are dropped and doubled quotes become single, but
    // the backslash and %% pass through unchanged.
    EXPECT_EQ(member("l_english.csv"), "S_HI,Hi, \"%s\"\\50%% off\n");
    EXPECT_EQ(member("l_chinese.csv"), "S_HI,你好%s\n");
    EXPECT_EQ(member("l_chinese_hant.csv"), "S_HI,妳好%s\n");

    source("tables/item.csv", "2");
    bake();
    EXPECT_EQ(member("item.csv"), "2");
}

TEST_F(DataTest, BadTextsAreRefusedAtTheirLine) {
    source("text/a.csv", "S_TAKEN,a,b,c\n");
    // The file a.csv stays in place for all cases, so the first one can name the earlier
    // definition at a.csv:1.
    expectRefused("text/b.csv", {
                                    {"; comment\nS_TAKEN,a,b,c", 2, "a.csv:1"},
                                    {"S_A,a,b", 1, "3 columns"},
                                    {"S_A,a, and more,b,c", 1, "5 columns"},
                                    {"S_A,a,,c", 1, "lacks a text"},
                                    {"S_A,\"a,b,c", 1, "not closed"},
                                    {"S_A,%d %s,%d %s,%s %d", 1, "chinese_hant"},
                                    {"S_A,%02d,%lld,%d", 1, "%lld"},
                                    {"S_A,%2$s %1$d,b,c", 1, "numbered"},
                                    {"S_A,50% off %d,%d,%d", 1, "percent sign"},
                                    {"OK,;),b,c", 1, "comment"},
                                });
}

}  // namespace
}  // namespace bake
