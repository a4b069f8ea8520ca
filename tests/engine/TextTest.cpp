/*
 * Checks how text is broken into lines, how damaged UTF-8 is mended, and how text widgets shrink,
 * cut and redraw themselves. The flow functions are tested alone with a measure that counts
 * characters, so their tables can be checked by hand. The widget tests use real fonts, so they
 * take the text's natural size first and set their limits in proportion to it.
 */
#include "engine/ui/TextFlow.h"
#include "tests/support/Ui.h"

using namespace engine;
using namespace testing;

TEST(TextFlow, BreaksLatinAtBlanksAndChineseAnywhereButBeforePunctuation) {
    // A hyphen inside a word allows a break after it, while the minus of -12 stays with its
    // number. Four Chinese characters would fit the first line, but the comma would then begin the
    // second, so the fourth goes down with it. A width of 0 still puts one character on each line,
    // so the flow ends.
    const struct {
        const char* text;
        int width, maxLines;
        std::vector<std::string> lines;
    } cases[] = {
        {"one two three", 7, 9, {"one two", "three"}},
        {"a\n\nb\n", 7, 9, {"a", "", "b"}},
        {"well-known -12", 7, 9, {"well-", "known", "-12"}},
        {"unbreakable", 4, 9, {"unbr", "eaka", "ble"}},
        {"我们需要，木材wood", 4, 9, {"我们需", "要，木材", "wood"}},
        {"one two three four", 7, 2, {"one two", "three…"}},
        {"a\nb", 7, 1, {"a…"}},
        {"ab", 0, 9, {"a", "b"}},
    };
    const auto count = [](std::string_view line) { return static_cast<int>(decodeUtf8(line).size()); };
    for (const auto& [text, width, maxLines, lines] : cases) {
        EXPECT_EQ(flowText(decodeUtf8(text), width, maxLines, count).lines, lines) << text;
    }
}

TEST(TextFlow, AWholeTextTakesOneLineOrTwoOfLikeWidths) {
    // An empty result means that the text cannot be whole: 13 letters exceed two lines of 6, and a
    // text with a line break of its own is refused.
    const struct {
        const char* text;
        int width, maxLines;
        std::vector<std::string> lines;
    } cases[] = {
        {"Old Tom", 7, 2, {"Old Tom"}},
        {"Old Tom Thistle", 8, 2, {"Old Tom", "Thistle"}},
        {"W WWWWWWWWW", 6, 2, {"W WWW", "WWWWWW"}},  // the blank would leave too much for the second line
        {"明湖镇长小镇", 3, 2, {"明湖镇", "长小镇"}},
        {"WWWWWWWWWWWWW", 6, 2, {}},
        {"Old Tom Thistle", 8, 1, {}},
        {"a\nb", 7, 2, {}},
    };
    const auto count = [](std::string_view line) { return static_cast<int>(decodeUtf8(line).size()); };
    for (const auto& [text, width, maxLines, lines] : cases) {
        EXPECT_EQ(wholeLines(decodeUtf8(text), width, maxLines, count), lines) << text;
    }
}

TEST(TextFlow, ReplacesEveryByteThatIsNotUtf8) {
    const auto mended = [](std::string_view bytes) { return encodeUtf8(decodeUtf8(bytes)); };
    EXPECT_EQ(mended("aé中😀"), "aé中😀");
    // One replacement character stands for each bad byte: two for an overlong pair, three for an
    // encoded surrogate, two for a sequence that is cut short.
    EXPECT_EQ(mended("\xFF-\x80-\xC0\xAF-\xED\xA0\x80-\xE4\xB8"), "�-�-��-���-��");
}

using Texts = UiTest;

TEST_F(Texts, ABoxShrinksItsTextAndThenCutsIt) {
    auto* text = make<Text>("Master of the mill", 24);
    scene().addChild(text);
    text->setPosition({500, 300});
    const Size natural = text->size();
    // A fifth less width is made up by smaller letters alone, so the text stays on one line and
    // complete.
    text->setBox({natural.width * 0.8f, natural.height});
    EXPECT_THAT(text->lines(), ElementsAre("Master of the mill"));

    allowCutTexts = true;
    // One endless word, nothing but line breaks, and nothing but invalid bytes.
    for (const std::string& hostile : {std::string(100'000, 'W'), std::string(5000, '\n'), std::string(900, '\xFF')}) {
        text->setText(hostile);
        stage().draw();
        EXPECT_TRUE(text->isCut());
        EXPECT_THAT(screenFaults(), IsEmpty());
    }
}

TEST_F(Texts, AWholeTextShrinksOnOneLineThenTakesTwoAndIsNeverCut) {
    auto* text = make<Text>("Master of the mill", 24);
    scene().addChild(text);
    const Size natural = text->size();
    // The height of one and a half lines has room for two only when they are shrunk, so a text
    // that fits on one line by shrinking stays there.
    text->setWhole({natural.width * 0.8f, natural.height * 1.5f});
    EXPECT_THAT(text->lines(), ElementsAre("Master of the mill"));
    EXPECT_LT(text->drawnPoints(), 24);
    EXPECT_LE(text->size().width, natural.width * 0.8f);

    text->setText("Master of the mill and of the wide western fields");
    EXPECT_EQ(text->lines().size(), 2u);
    EXPECT_FALSE(text->isCut());
    EXPECT_LE(text->size().height, natural.height * 1.5f);

    // Too much to be whole at any size, it is cut as a limited text is, and costs no more.
    for (const std::string& hostile : {std::string(100'000, 'W'), std::string(5000, '\n'), std::string(900, '\xFF')}) {
        text->setText(hostile);
        EXPECT_TRUE(text->isCut());
        EXPECT_EQ(text->lines().size(), 1u);
    }
}

TEST_F(Texts, AreRenderedOnlyWhenTheyOrTheDensityChange) {
    auto* text = make<Text>("12", 24);
    scene().addChild(text);
    text->setPosition({500, 300});
    // A replaced texture lives to the end of the frame, so each rendering adds an object.
    const auto renders = [&] {
        const std::size_t before = Ref::liveCount();
        stage().draw();
        return Ref::liveCount() - before;
    };
    EXPECT_EQ(renders(), 1u);
    // Setting the same string again or changing the opacity needs no new rendering.
    text->setText("12");
    text->setOpacity(100);
    EXPECT_EQ(renders(), 0u);
    const Size size = text->size();
    // Twice the frame size means twice the pixels for each design unit: the text is rendered anew,
    // but its size in design units stays nearly the same.
    stage().setFrameSize(stage().designSize() * 2);
    EXPECT_EQ(renders(), 1u);
    EXPECT_NEAR(text->size().width, size.width, 2);
}
