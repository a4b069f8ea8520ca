/*
 * Bakes animated figures from a shared rig and checks the frames, animation lists and shading that
 * result. A figure takes its template's views, parts and motions, and may replace attributes or
 * add parts of its own. Widths in the plists show which part was drawn, since the parts differ in
 * width, and offsets show how far a pose moved it.
 */
#include "tests/bake/BakeTest.h"
#include "tools/bake/Image.h"
#include "tools/bake/Xml.h"

namespace bake {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// The svg delimiter is needed because the text contains a parenthesis followed by a quote, after
// translate, which would end a plain raw string.
constexpr const char* RIG = R"svg(<svg>
  <template name="stick" acts="idle cheer" idle="sway" cheer="wave" x="0" width="2">
    <view name="sprite"><frame name="{frame}" atlas="anim/{sprite}" size="20 20" density="1">
      <g transform="translate({x})"><slot name="{view}"/></g>
    </frame></view>
    <view name="front"><slot name="hat"/></view>
    <view name="back"><slot name="hat-back hat"/></view>
    <part name="hat"><rect width="{width}" height="1"/></part>
  </template>
  <motion name="sway" delay="0.25" x="0 3 0 5" beats="1 1 2 1"/>
  <motion name="wave" like="sway" view="front"/>
</svg>)svg";

class FiguresTest : public BakeTest {
protected:
    // Runs for each test after the base class has made the folders, so sheets can use the template
    // stick without defining it.
    FiguresTest() { source("art/shared/rig.svg", RIG); }

    std::vector<double> listed(const char* atlas, const char* frame, const char* attribute) const {
        return numbers(loadXml(bakedPath(atlas)).child("atlas").find_child_by_attribute("name", frame), attribute);
    }
};

TEST_F(FiguresTest, EachFigureWearsItsOwnPartsThroughEveryPose) {
    source("art/a.svg", R"(<svg><figure role="1" like="stick"/>
        <figure role="2" like="stick" width="4"><part name="hat-back"><rect width="9" height="1"/></part></figure></svg>)");
    bake();
    // Frame names hold the sprite, the act, the view and the pose. In idle, view 0 is the back:
    // the first figure has no hat-back and shows its hat, 2 wide, while the second shows its own,
    // 9 wide.
    EXPECT_EQ(listed("anim/hum1.plist", "hum1_idle_0_0.png", "rect")[2], 2);
    EXPECT_EQ(listed("anim/hum2.plist", "hum2_idle_0_0.png", "rect")[2], 9);
    EXPECT_EQ(listed("anim/hum2.plist", "hum2_idle_1_0.png", "rect")[2], 4);
    // The wave motion has the front view only, so view 0 is the front here and shows the hat, 4
    // wide.
    EXPECT_EQ(listed("anim/hum2.plist", "hum2_cheer_0_0.png", "rect")[2], 4);
    EXPECT_THAT(listed("anim/hum1.plist", "hum1_idle_1_3.png", "offset"), ElementsAre(5, 0));

    const std::string animations = baked("anim/hum1_anim.plist");
    // Pose 2 has the same x as pose 0, so its frame is reused, and its beat of 2 lists it twice:
    // 0, 1, 0, 0, 3.
    EXPECT_THAT(animations, HasSubstr(R"(name="hum1_idle_1" delay="0.25" frames="hum1_idle_1_0.png )"
                                      R"(hum1_idle_1_1.png hum1_idle_1_0.png hum1_idle_1_0.png hum1_idle_1_3.png")"));
    EXPECT_THAT(animations, Not(HasSubstr("hum1_cheer_1")));
}

TEST_F(FiguresTest, ACutIsLitFromTheUpperLeftAndClipsItsChildren) {
    source("art/a.svg", R"(<svg><picture file="cut.png" size="30 30" density="1">
        <cut rect="0 0 20 20 1" fill="#808080" relief="4"><rect x="14" y="9" width="16" height="2"/></cut></picture></svg>)");
    bake();
    const Image image = decodeImage(baked("cut.png"));
    // Row 6 lies above the child rect, which starts at y = 9. Columns 1 and 18 are within the
    // relief of 4 from an edge, and column 10 is clear of both.
    EXPECT_GT(image.at(1, 6).g, 0x80);
    EXPECT_EQ(image.at(10, 6).g, 0x80);
    EXPECT_LT(image.at(18, 6).g, 0x80);
    EXPECT_EQ(image.at(15, 10).g, 0);
    // The child reaches to x = 30, but the cut ends at 20, so this pixel must stay clear.
    EXPECT_EQ(image.at(25, 10).a, 0);
}

TEST_F(FiguresTest, BadFiguresAreRefusedAtTheirLine) {
    expectRefused("art/a.svg",
                  {{"<svg>\n<figure role='1' like='twig'/></svg>", 2, "unknown template"},
                   {"<svg>\n<figure like='stick'/></svg>", 2, "needs \"role\""},
                   {"<svg>\n<figure role='1' like='stick' idle='nap'/></svg>", 2, "unknown motion"},
                   {"<svg><template name='loop' like='loop'/>\n<figure role='1' like='loop'/></svg>", 2, "like itself"},
                   {"<svg><figure role='1' like='stick'>\n<part name='hat'><slot name='hat'/></part></figure></svg>", 2,
                    "holds itself"},
                   {"<svg><defs>\n<motion name='sway' x='1 2 3' y='1 2'/></defs><figure role='1' like='stick'/></svg>",
                    2, "does not fit"}});
}

}  // namespace
}  // namespace bake
