/*
 * Checks the helpers in Common against small cases with the right answers written out. The text
 * tests need no engine; those that read texts, tables or nodes run on ArchiveTest, which gives
 * them a scene, a captured log and an archive that the test packs itself. The node trees are built
 * so that a wrong order of search or a missed edge gives a different answer.
 */
#include "Common/Common.h"

#include "Common/GameCfg.h"
#include "Common/LStrings.h"
#include "engine/scene/Sprite.h"
#include "tests/Common/ArchiveTest.h"

namespace {

using testing::ElementsAre;
using CommonHelpers = ArchiveTest;

engine::Node* addNode(engine::Node* parent, const std::string& name) {
    auto* node = engine::make<engine::Node>();
    node->setName(name);
    parent->addChild(node);
    return node;
}

TEST(CommonText, Split) {
    // The separators are a set of characters, and a run of them counts as one. A leading run still
    // yields an empty first field, a trailing one yields nothing, and empty text yields one empty
    // field.
    const std::map<std::string, std::vector<std::string>> cases = {
        {"a,,b", {"a", "b"}}, {"a;,b", {"a", "b"}}, {",a", {"", "a"}}, {"a,,", {"a"}}, {"", {""}}, {",;,", {""}}};
    for (const auto& [text, fields] : cases) EXPECT_EQ(Common::split(text, ",;"), fields) << text;

    // Both calls append to `out` and keep what it holds. With no separators the whole text is one
    // field. Unlike split, the line reader drops empty lines even at the start.
    std::vector<std::string> out = {"kept"};
    Common::split("a,b", "", out);
    const std::vector<char> bytes = {'\n', 'x', '\r', '\n', '\r', '\n', 'y'};
    Common::vectorChar2stringlines(&bytes, out);
    EXPECT_THAT(out, ElementsAre("kept", "a,b", "x", "y"));
}

TEST(CommonText, NumbersReadAsAtoiWouldButStopAtTheEndsOfAnInt) {
    // 4294967297 is 2^32 + 1, which would wrap round to 1 in 32 bits; it has to stop at the
    // largest int instead.
    const std::map<std::string, int> cases = {{" 42x", 42},
                                              {"-7", -7},
                                              {"+3", 3},
                                              {"x1", 0},
                                              {"", 0},
                                              {"2147483647", 2147483647},
                                              {"4294967297", 2147483647},
                                              {"99999999999999999999", 2147483647},
                                              {"-99999999999999999999", -2147483647 - 1}};
    for (const auto& [text, number] : cases) EXPECT_EQ(Common::getIntFromStr(text.c_str()), number) << text;
}

TEST(CommonText, UrlCoding) {
    EXPECT_EQ(Common::UrlEncode("aZ9-._~ &=+%/\xE4\n"), "aZ9-._~%20%26%3D%2B%25%2F%E4%0A");
    EXPECT_EQ(Common::UrlEncode(std::string(1, '\0')), "%00");
    EXPECT_EQ(Common::UrlDecode("a%20b+c%e4%7E"), "a b c\xE4~");
    // Decoding does not undo UrlEncode in full: "/" is encoded as %2F, and %2F stays as it is
    // here, just like the malformed sequences.
    for (const char* kept : {"%41", "%2F", "%40", "%zz", "%2z", "%-1", "%2", "%"})
        EXPECT_EQ(Common::UrlDecode(kept), kept);
}

TEST_F(CommonHelpers, TimeString) {
    LStrings::m_stringMap = {
        {"S_TIMESTRING_HOUR", "%dh"}, {"S_TIMESTRING_MINUTE", "%dm"}, {"S_TIMESTRING_SECOND", "%ds"}};
    // Hours do not roll over into days, so 90000 gives 25h. Minutes are shown as 0 once there are
    // hours, zero seconds are shown only when nothing else is, and a negative time gives no text.
    const std::map<int, std::string> cases = {{0, "0s"},        {59, "59s"},      {60, "1m"}, {3600, "1h0m"},
                                              {3661, "1h1m1s"}, {90000, "25h0m"}, {-5, ""},   {-3661, ""}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(Common::getTimeString(seconds), text);
    LStrings::m_stringMap = {
        {"S_TIMESTRING_HOUR", "%d小时"}, {"S_TIMESTRING_MINUTE", "%d分"}, {"S_TIMESTRING_SECOND", "%d秒"}};
    EXPECT_EQ(Common::getTimeString(3661), "1 小时 1 分 1 秒");
}

TEST_F(CommonHelpers, IconOfAResourceAnItemAndAnUnknownId) {
    pack({{"item.csv", "1001,S_N,77,0,0,0,0,0,0,0,S_D"}});
    GameCfg::getInstance()->load();
    EXPECT_EQ(Common::getIconOfId(1000), "ui_i_1000.png");
    EXPECT_EQ(Common::getIconOfId(1001), "ui_i_77.png");
    EXPECT_EQ(Common::getIconOfId(1002), "ui_i_err.png");
    EXPECT_EQ(logged("!!! ItemIcon not exists 1002 ").size(), 1u);
}

TEST_F(CommonHelpers, SeekTestsAllChildrenBeforeItDescendsIntoTheFirst) {
    engine::Node* root = addNode(&scene(), "root");
    engine::Node* first = addNode(root, "first");
    engine::Node* second = addNode(root, "twin");
    addNode(first, "twin");
    engine::Node* deep = addNode(addNode(first, "inner"), "cousin");
    addNode(second, "cousin");

    // The nearer "twin" wins over the one inside `first`, but the "cousin" three levels down in
    // `first` wins over the one two levels down in `second`, so the search is not breadth-first.
    EXPECT_EQ(Common::seekNodeByName(root, "twin"), second);
    EXPECT_EQ(Common::seekNodeByName(root, "cousin"), deep);
    EXPECT_EQ(Common::seekNodeByName(root, "root"), root);
    EXPECT_EQ(Common::seekNodeByName(root, "root", true), nullptr);
    EXPECT_EQ(Common::seekNodeByName(nullptr, "root"), nullptr);
}

TEST_F(CommonHelpers, HitTestIncludesEdgesAndHiddenChildren) {
    engine::Node* parent = addNode(&scene(), "parent");
    parent->setPosition({100, 100});
    parent->setSize({10, 10});
    parent->setScale(2);
    engine::Node* child = addNode(parent, "child");
    child->setPosition({20, 0});
    child->setSize({5, 5});
    child->setVisible(false);

    // Scaled by 2, the parent covers 100 to 120 both ways, and the child x 140 to 150 and y 100 to
    // 110. The point at 145 therefore hits only through the child.
    EXPECT_TRUE(Common::hitTestOfNode(parent, {120, 110}, false));
    EXPECT_FALSE(Common::hitTestOfNode(parent, {121, 110}, true));
    EXPECT_FALSE(Common::hitTestOfNode(parent, {145, 105}, false));
    EXPECT_TRUE(Common::hitTestOfNode(parent, {145, 105}, true));
    EXPECT_FALSE(Common::hitTestOfNode(nullptr, {}, true));
}

TEST_F(CommonHelpers, HitTestLeavesOutTheTrimmedBorderOfASprite) {
    const engine::RefPtr<engine::SpriteFrame> frame = new engine::SpriteFrame;
    frame->size = {100, 100};
    frame->trimmed = {{10, 20}, {30, 40}};
    auto* sprite = engine::make<engine::Sprite>(frame.get());
    sprite->setAnchor({0, 0});

    // All three points lie in the full 100 by 100 frame, but the trimmed part spans only x 10 to
    // 40 and y 20 to 60.
    EXPECT_TRUE(Common::hitTestOfNode(sprite, {39, 59}, false));
    EXPECT_FALSE(Common::hitTestOfNode(sprite, {41, 59}, false));
    EXPECT_FALSE(Common::hitTestOfNode(sprite, {11, 19}, false));
}

}  // namespace
