// Names of players and accounts: what the font can draw, and one name whatever its case and the blanks around it.

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <httplib.h>
#include <rapidjson/document.h>

#include "Common/Common.h"
#include "engine/io/Files.h"
#include "engine/render/Font.h"
#include "engine/ui/TextFlow.h"
#include "server/core/Text.h"
#include "tests/server_support/RawClient.h"

namespace server {
namespace {

using test::TestServer;

TEST(Names, TheFontDrawsEveryNameCharacterAndNoEmoji) {
    const engine::Font* font = engine::Font::get(engine::assetsBesideProgram() + "/bd.ttf", 20);
    ASSERT_TRUE(font);
    for (const CodeRange& range : nameCharacters()) {
        for (char32_t character = range.first; character <= range.last; ++character) {
            ASSERT_TRUE(font->draws(character)) << fmt::format("U+{:04X}", static_cast<uint32_t>(character));
        }
    }
    for (const char32_t emoji : {0x1f600, 0x1f47b, 0x2764, 0x1f1e8}) {
        EXPECT_FALSE(font->draws(emoji)) << fmt::format("U+{:04X}", static_cast<uint32_t>(emoji));
    }
    EXPECT_FALSE(isDrawableName("Zed \U0001F600 Ab"));
    EXPECT_TRUE(isDrawableName("Zoë 鎮長 Ольга"));
}

TEST(Names, AKeyIgnoresCaseAndTheBlanksAround) {
    const std::pair<const char*, const char*> alike[] = {
        {" Lantern82 ", "lantern82"},
        {"\u3000ÀÉÎÕÜ\u00a0", "àéîõü"},
        {"ŁÓDŹ Ŷ", "łódź ŷ"},
        {"ΆΈΣΟΦΟΣ", "άέσοφοσ"},
        {"ΣΟΦΟς", "σοφοσ"},
        {"ЁЛКА Ґ", "ёлка ґ"},
        {"ẠNH", "ạnh"},
        {"ＡＢＣ", "abc"},
        {"Ｌａｎｔｅｒｎ８２", "lantern82"},
        {"￥１０　ｂａｒ", "¥10 bar"},
        {"ｶﾞｯﾂ ﾎﾟﾝ", "ガッツ ポン"},
        {"ｳﾞｧﾞ", "ヴァ゛"},  // a mark that no letter takes stays apart
        {"Zed\u00a0Ab", "zed ab"},
        {"鎮長", "鎮長"},
    };
    for (const auto& [name, key] : alike) EXPECT_EQ(nameKey(name), key) << name;
    EXPECT_EQ(trimBlanks(" \u3000 a b \u00a0"), "a b");
    EXPECT_EQ(trimBlanks("   "), "");
}

TEST(Names, ALengthIsCountedInLettersAsTheNameIsDrawn) {
    const std::pair<const char*, int> lengths[] = {
        {"tom thistle", 11},
        {"ｔｏｍ", 9},                    // a full-width letter is drawn as wide as a Chinese character
        {"\u3000 Renée \u00a0", 5},     // the blanks around do not count
        {"明湖", 6},                      // a Chinese character counts as three letters
        {"ｶﾞｯﾂ", 4},                      // half-width kana are narrow, marks too
        {"Zoë ★ “Ли”", 16},               // stars and curly quotes stand as wide as a Chinese character
    };
    for (const auto& [name, length] : lengths) EXPECT_EQ(nameLength(name), length) << name;
    const std::initializer_list<std::string> fits = {"sixsix", std::string(18, 'a'), "明湖", "六个汉字六个", "ｔｏｍｔｏｍ"};
    for (const std::string& name : fits) EXPECT_TRUE(hasNameLength(name)) << name;
    const std::initializer_list<std::string> misfits = {"five5", std::string(19, 'a'), "明", "七个汉字七个字", "ｔｏｍｔｏｍｓ",
                                                        "  five  "};
    for (const std::string& name : misfits) EXPECT_FALSE(hasNameLength(name)) << name;
}

/// In the game's font, no character that counts as one letter is drawn wider than a Chinese character, which counts as
/// three: the signs that the font draws as wide count so too.
TEST(Names, ANarrowCharacterIsDrawnNoWiderThanAWideOne) {
    const engine::Font* font = engine::Font::get(engine::assetsBesideProgram() + "/bd.ttf", 40);
    ASSERT_TRUE(font);
    const int square = font->width("明");
    for (const CodeRange& range : nameCharacters()) {
        for (char32_t character = range.first; character <= range.last; ++character) {
            const std::string drawn = engine::encodeUtf8(std::u32string(1, character));
            if (nameLength("a" + drawn + "a") == 3) {
                EXPECT_LE(font->width(drawn), square + 1) << drawn;  // such as "Ю", a pixel wider at this size
            }
        }
    }
}

/// The account server, as the account dialog asks it.
class Accounts : public testing::Test {
protected:
    std::pair<int, std::string> ask(const std::string& page, const std::string& name,
                                    const std::string& password = TestServer::PASSWORD) {
        httplib::Client client(server->url());
        const std::string path =
            fmt::format("/{}.php?uname={}&pwd={}", page, Common::UrlEncode(name), Common::UrlEncode(password));
        const auto result = client.Get(path);
        if (!result) throw std::runtime_error("no answer to " + path);
        rapidjson::Document reply;
        reply.Parse(result->body.c_str());
        const std::string uname = reply.HasMember("uname") ? reply["uname"].GetString() : "";
        return {reply["code"].GetInt(), uname};
    }
    std::pair<int, std::string> reg(const std::string& name) { return ask("reg", name); }
    std::pair<int, std::string> logIn(const std::string& name) { return ask("login", name); }

    TestServer server;
};

TEST_F(Accounts, ANameIsTakenOnceWhateverItsCaseAndBlanks) {
    EXPECT_EQ(reg(" Lantern82 "), std::pair(1, std::string("Lantern82")));
    const std::pair<std::string, int> refusals[] = {
        {"Lantern82", -4}, {"lantern82", -4}, {"\u3000LANTERN82", -4},   {"Ｌａｎｔern82", -4},
        {"      ", -1},    {"  five  ", -1},  {"a-name-too-long-for-a-player", -1},  {"Zed \U0001F600 Ab", -1}, {"Rosa\u200bLind", -1},
    };
    for (const auto& [name, code] : refusals) EXPECT_EQ(reg(name).first, code) << name;

    for (const std::string typed : {"Lantern82", " lantern82 ", "LANTERN82"}) {
        EXPECT_EQ(logIn(typed), std::pair(1, std::string("Lantern82"))) << typed;
    }
    EXPECT_EQ(ask("login", "lantern82", "wrong-word").first, -1);

    for (const std::string name : {"Zoë Ämmälä", "小镇镇长"}) EXPECT_EQ(reg(name), std::pair(1, name));
    EXPECT_EQ(reg("ZOË ÄMMÄLÄ").first, -4);
    EXPECT_EQ(logIn("zoË ämmälä"), std::pair(1, std::string("Zoë Ämmälä")));
}

TEST_F(Accounts, AnOlderStoreKeepsItsAccountsAndTheirNamesAreTakenFromThenOn) {
    server->createAccount("Lantern82", TestServer::PASSWORD);
    server->createAccount("Rosalind", TestServer::PASSWORD);
    server->createAccount("Stranger9", TestServer::PASSWORD);
    server.stop();
    {
        // As the store was before names had keys: two accounts that differ only in case, and one with blanks.
        SQLite::Database db((server.options().dataFolder / "server.db").string(), SQLite::OPEN_READWRITE);
        db.exec("DROP INDEX accounts_by_key");
        db.exec("ALTER TABLE accounts DROP COLUMN name_key");
        db.exec("UPDATE accounts SET name = ' Rosalind ' WHERE name = 'Rosalind'");
        db.exec("UPDATE keys SET account = ' Rosalind ' WHERE account = 'Rosalind'");
        db.exec("UPDATE accounts SET name = 'lantern82' WHERE name = 'Stranger9'");
        db.exec("PRAGMA user_version = 1");
    }
    server.restart();

    EXPECT_EQ(logIn("Lantern82"), std::pair(1, std::string("Lantern82")));
    EXPECT_EQ(logIn("lantern82"), std::pair(1, std::string("lantern82")));
    EXPECT_EQ(logIn(" Rosalind "), std::pair(1, std::string(" Rosalind ")));
    EXPECT_EQ(logIn("ROSALIND"), std::pair(1, std::string(" Rosalind ")));
    for (const std::string name : {"LANTERN82", "rosalind"}) EXPECT_EQ(reg(name).first, -4) << name;
    EXPECT_EQ(reg("Newcomer7").first, 1);
    server.restart();
    EXPECT_EQ(reg("NEWCOMER7").first, -4);
}

TEST_F(Accounts, AStoreWhoseKeysKeptTheWidthGetsThemAnew) {
    server->createAccount("Lantern82", TestServer::PASSWORD);
    server->createAccount("Stranger9", TestServer::PASSWORD);
    server->createAccount("Rosalind", TestServer::PASSWORD);
    server.stop();
    {
        // As the store was when a key folded the case only: a name in wide letters beside its narrow twin.
        SQLite::Database db((server.options().dataFolder / "server.db").string(), SQLite::OPEN_READWRITE);
        db.exec(
            "UPDATE accounts SET name = 'Ｌａｎｔｅｒｎ８２', name_key = 'ｌａｎｔｅｒｎ８２' WHERE name = "
            "'Stranger9'");
        db.exec("UPDATE keys SET account = 'Ｌａｎｔｅｒｎ８２' WHERE account = 'Stranger9'");
        db.exec("UPDATE accounts SET name = 'Ｒｏｓａｌｉｎｄ', name_key = 'ｒｏｓａｌｉｎｄ' WHERE name = 'Rosalind'");
        db.exec("UPDATE keys SET account = 'Ｒｏｓａｌｉｎｄ' WHERE account = 'Rosalind'");
        db.exec("PRAGMA user_version = 2");
    }
    server.restart();

    EXPECT_EQ(logIn("lantern82"), std::pair(1, std::string("Lantern82")));
    // Names that an older rule let them take, longer than this one's, still log in.
    EXPECT_EQ(logIn("Ｌａｎｔｅｒｎ８２"), std::pair(1, std::string("Ｌａｎｔｅｒｎ８２")));
    EXPECT_EQ(logIn("ROSALIND"), std::pair(1, std::string("Ｒｏｓａｌｉｎｄ")));
    for (const std::string name : {"ＬＡＮＴern82", "rosalind", "ｒｏｓａlind"})
        EXPECT_EQ(reg(name).first, -4) << name;
}

TEST_F(Accounts, ABeginnerIsCalledAsTheAccountWhenThatNameWillDoForAPlayer) {
    const auto beginnerOf = [&](const std::string& account) {
        return server->player(server->createAccount(account, TestServer::PASSWORD).playerId).name;
    };
    EXPECT_EQ(beginnerOf("tester83"), "tester83");
    EXPECT_EQ(beginnerOf("  Zoë Ämmälä "), "Zoë Ämmälä");
    {
        test::RawClient renamed(server, server.addAccount());
        renamed.ask(Msg::ChangeName, "Lantern82");
        ASSERT_EQ(renamed.player().name, "Lantern82");
    }
    // An address shows only what stands before its "@".
    EXPECT_EQ(beginnerOf("tester@site.com"), "tester");
    EXPECT_EQ(beginnerOf("ＴＥＳ＠m.co"), "ＴＥＳ");
    EXPECT_EQ(beginnerOf("at@home-no-site"), "at@home-no-site");
    const std::string numbered[] = {
        "ｌａｎｔern82",                 // another player is called so, in narrow letters
        "ｔｏｍ thistle",                // as a neighbour is, partly in wide letters
        "TESTER@else.where",             // what stands before the "@" is taken
        "tom@site.com",                  // and here too short for a name
        "S_TITLE_INFO",                  // the client would show a text in its place
    };
    for (const std::string& account : numbered) {
        EXPECT_THAT(beginnerOf(account), testing::MatchesRegex("Mayor[0-9]+")) << account;
    }
    // An account that the device asked for has a made-up name.
    const auto anonymous = httplib::Client(server->url()).Get("/game/auth_android.php");
    ASSERT_TRUE(anonymous);
    rapidjson::Document reply;
    reply.Parse(anonymous->body.c_str());
    ASSERT_TRUE(reply.HasMember("id"));
    const server::PlayerId id = reply["id"].IsString() ? std::stoi(reply["id"].GetString()) : reply["id"].GetInt();
    EXPECT_THAT(server->player(id).name, testing::MatchesRegex("Mayor[0-9]+"));
}

}  // namespace
}  // namespace server
