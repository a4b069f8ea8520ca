// A player's name: one rule at registration and at a rename, in the same words, and the HUD's badge that shows every
// name whole, the old ones that the rule no longer allows among them.

#include <httplib.h>
#include <rapidjson/document.h>

#include "Common/Common.h"
#include "Common/NameText.h"
#include "Net/GameNetMessage.h"
#include "Scenes/LoginDialog.h"
#include "Scenes/MainScene.h"
#include "engine/io/Files.h"
#include "engine/render/Font.h"
#include "engine/ui/TextFlow.h"
#include "tests/Scenes/EntryTest.h"

using namespace engine;
using namespace testing;

namespace {

/// The width of the badge's name line, in points, and the smallest size that a shrinking label takes.
constexpr float NAME_LINE = 118, READABLE = 12;

std::string repeated(const std::string& character, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += character;
    return text;
}

/// Of the name characters that count as one letter, or as WIDE_LETTERS, the one that the game's font draws widest.
std::string broadest(int letters) {
    const Font* font = Font::get(assetsBesideProgram() + "/bd.ttf", 40);
    std::string widest;
    for (const names::CodeRange& range : names::nameCharacters()) {
        for (char32_t character = range.first; character <= range.last; ++character) {
            const std::string drawn = encodeUtf8(std::u32string(1, character));
            if (names::nameLength("a" + drawn + "a") != letters + 2) continue;
            if (widest.empty() || font->width(drawn) > font->width(widest)) widest = drawn;
        }
    }
    return widest;
}

struct Case {
    std::string name;
    bool fits;
};

/// Narrow ones of the least and the most letters, full-width, Chinese and mixed ones, and one past each limit.
std::vector<Case> nameTable() {
    const std::string narrow = broadest(1), wide = broadest(names::WIDE_LETTERS);
    return {
        {"Sixsix", true},
        {"Five5", false},
        {repeated(narrow, 18), true},
        {repeated(narrow, 19), false},
        {"Ｂｒｉｇｈｔ", true},
        {"Ｂｒｉｇｈｔｍ", false},
        {repeated(wide, 6), true},
        {repeated(wide, 7), false},
        {"明湖", true},
        {"明", false},
        {"Zoë 明湖 ★", true},
        {"Mayor 明湖镇长", true},
        {"Mayors 明湖镇长", false},
    };
}

class NameRule : public EntryTest {
protected:
    /// The account server's answer to a registration, which the client shows as "S_REGFAIL_<-code>".
    int registration(const std::string& name) {
        httplib::Client client(server->url());
        const auto answer = client.Get(fmt::format("/reg.php?uname={}&pwd={}", Common::UrlEncode(name),
                                                   Common::UrlEncode(test::TestServer::PASSWORD)));
        if (!answer) throw std::runtime_error("no answer to a registration");
        rapidjson::Document reply;
        reply.Parse(answer->body.c_str());
        return reply["code"].GetInt();
    }

    /// Every character drawn, none cut, on at most two lines within the badge's line, and at a size that can be read.
    void expectWholeInBadge(const std::string& name, bool readable = true) {
        const auto* label = widget<Text>("node_lefttop/text_name");
        ASSERT_EQ(label->text(), name);
        EXPECT_FALSE(label->isCut()) << name;
        std::string drawn;
        for (const std::string& line : label->lines()) drawn += line;
        const auto noBlanks = [](std::string text) { return std::erase(text, ' '), text; };
        EXPECT_EQ(noBlanks(drawn), noBlanks(name));
        EXPECT_LE(label->lines().size(), 2u) << name;
        EXPECT_LE(label->textRect().size.width, NAME_LINE) << name;
        if (readable) {
            EXPECT_GE(label->drawnPoints(), READABLE) << name;
        }
    }
};

TEST_F(NameRule, RegistrationAndRenameTakeAndRefuseTheSameNamesInTheSameWordsAndTheBadgeShowsThemWhole) {
    tables().load();
    enterTown();
    tap("btn_option");
    settle();
    for (const auto& [name, fits] : nameTable()) {
        EXPECT_EQ(names::hasNameLength(name), fits) << name;
        if (fits) {
            enter("btn_changename", name);
            EXPECT_THAT(takeToasts(), ElementsAre(text("S_CHANGENAME_RET_0"))) << name;
            expectWholeInBadge(name);
            // An account of the name, whose player then is called otherwise.
            EXPECT_EQ(registration(name), 1) << name;
            continue;
        }
        EXPECT_EQ(registration(name), -1) << name;
        // The typing box takes no more than the rule allows, so an overlong name reaches the server only so.
        if (names::nameLength(name) < names::SHORTEST_NAME) {
            enter("btn_changename", name);
            EXPECT_THAT(takeToasts(), ElementsAre(text("S_CHANGENAME_RET_2"))) << name;
            tap({topDialog(), "button_close"});
            settle();
        }
        link().reqChangeName(name);
        settle();
        EXPECT_THAT(takeToasts(), ElementsAre(text("S_CHANGENAME_RET_2"))) << name;
        EXPECT_NE(player().name, name);
    }
    // The words that refuse a registration say the rule as a rename's do.
    EXPECT_THAT(text("S_REGFAIL_1"), StartsWith(text("S_CHANGENAME_RET_2").substr(0, 40)));
}

TEST_F(NameRule, AnOldNameLongerThanTheRuleStillShowsWhole) {
    const std::string old = "the-old-mayor-of-brightmere-01";  // thirty letters, which an older rule allowed
    tables().load();
    enterTown([&](server::Player& player) { player.name = old; });
    EXPECT_FALSE(names::hasNameLength(old));
    expectWholeInBadge(old);
    resizeWindow(1024, 768);
    saveScreen("name_old_in_badge_4x3");

    // Thirty full-width letters were allowed too: they are drawn smaller than a name of the rule, but whole.
    const std::string widest = repeated("\uff37", 30);
    server->edit(account.playerId, [&](server::Player& player) { player.name = widest; });
    reenterTown();
    expectWholeInBadge(widest, false);
}

IN_EVERY_LANGUAGE(NameScreens, NameRule);

TEST_P(NameScreens, TheLongestFullWidthNameIsWholeInTheBadge) {
    reachAccountDialog();
    tap("btn_reg");
    enter("btn_pwd", "secret");
    enter("btn_repwd", "secret");
    for (const auto& [name, fits] : nameTable()) {
        if (fits || names::nameLength(name) > names::LONGEST_NAME) continue;
        enter("btn_uname", name);
        takeToasts();  // that capitals become small letters
        tap("btn_regok");
        settle();
        EXPECT_THAT(takeToasts(), ElementsAre(text("S_REGFAIL_1"))) << name;
    }
    EXPECT_THAT(web.requests(".php"), IsEmpty());
    enter("btn_uname", "Ｂｒｉｇｈｔｍ");
    EXPECT_EQ(textOf("btn_uname"), "Ｂｒｉｇｈｔ") << "the box takes no more than the rule allows";
    tap("btn_regok");
    await<MainScene>();
    expectWholeInBadge("Ｂｒｉｇｈｔ");
    saveScreen("name_whole_in_badge");
    resizeWindow(1024, 768);
    expectWholeInBadge("Ｂｒｉｇｈｔ");
    saveScreen("name_whole_in_badge_4x3");
}

}  // namespace
