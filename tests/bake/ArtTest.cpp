/*
 * Bakes small SVG sheets in a temporary folder and checks the textures, frame lists, animation
 * lists and map tiles that come out. The tests write sources, call bake and read the results back
 * from disk: a frame's place comes from the atlas's plist, and its colours from the texture at
 * that place. Sources stay between bakes, so a test can change one and see what the next bake
 * writes. A sheet unit becomes two pixels unless density says otherwise.
 */
#include <fmt/format.h>

#include "tests/bake/BakeTest.h"
#include "tools/bake/Image.h"
#include "tools/bake/Xml.h"

namespace bake {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The answer is eight hex digits in the order red, green, blue, alpha, so half-clear blue reads
// 0000ff80.
std::string colourAt(const Image& image, double x, double y) {
    const Pixel pixel = image.at(static_cast<int>(x), static_cast<int>(y));
    return fmt::format("{:02x}{:02x}{:02x}{:02x}", pixel.r, pixel.g, pixel.b, pixel.a);
}

class ArtTest : public BakeTest {
protected:
    void sheet(const std::string& body) { source("art/a.svg", "<svg atlas='ui/a'>" + body + "</svg>"); }

    // The loaded document is a temporary that lives until the return expression ends, so the node
    // must be used inside that expression.
    std::vector<double> listed(const char* frame, const char* attribute) const {
        return numbers(loadXml(bakedPath("ui/a.plist")).child("atlas").find_child_by_attribute("name", frame),
                       attribute);
    }

    /// (x, y) is in pixels from the corner of the frame's trimmed part.
    std::string colourOf(const char* frame, int x = 0, int y = 0) const {
        // The rect starts with the frame's left and top in the texture, so a negative x or y
        // reaches into the border around the frame.
        const std::vector<double> rect = listed(frame, "rect");
        return colourAt(decodeImage(baked("ui/a.png")), rect[0] + x, rect[1] + y);
    }
};

TEST_F(ArtTest, FramesAreTrimmedUnlessSlicedAndShareEqualPixels) {
    sheet(R"(<frame name="a.png" size="20 10"><rect x="3" y="2" width="5" height="4" fill="red"/></frame>
             <frame name="moved.png" size="30 30"><rect x="9" y="9" width="5" height="4" fill="red"/></frame>
             <frame name="panel.png" size="8 8" slice="1 2 3 4"><rect width="4" height="4" fill="blue" opacity=".5"/></frame>
             <frame name="empty.png" size="8 8"/>)");
    bake();
    // The red rect of 5 by 4 units takes 10 by 8 pixels, and the offset 6, 4 is its corner at 3, 2
    // doubled.
    EXPECT_THAT(listed("a.png", "rect"), ElementsAre(testing::_, testing::_, 10, 8));
    EXPECT_THAT(listed("a.png", "offset"), ElementsAre(6, 4));
    EXPECT_THAT(listed("a.png", "size"), ElementsAre(40, 20));
    EXPECT_EQ(listed("moved.png", "rect"), listed("a.png", "rect"));
    // Only 4 by 4 units are painted, yet the sliced frame keeps its full 8 by 8, hence 16 by 16
    // pixels. The slice numbers stay in sheet units.
    EXPECT_THAT(listed("panel.png", "rect"), ElementsAre(testing::_, testing::_, 16, 16));
    EXPECT_THAT(listed("panel.png", "slice"), ElementsAre(1, 2, 3, 4));

    EXPECT_EQ(colourOf("a.png", 9, 7), "ff0000ff");
    EXPECT_EQ(colourOf("a.png", -1, 0), "ff000000") << "the colour bleeds into the clear border";
    EXPECT_EQ(colourOf("panel.png", -1, -1), "0000ff80") << "alpha is straight, and a frame's edge is continued";
}

TEST_F(ArtTest, AnimationListsNameEveryAtlasTheyNeed) {
    source("art/b.svg", R"(<svg atlas="ui/b"><frame name="b.png" size="2 2"/></svg>)");
    sheet(R"(<frame name="a.png" size="2 2"/><animation name="own" frames="a.png"/>
             <animation name="both" file="anim/x.plist" delay="0.25" frames="b.png a.png"/>)");
    bake();
    EXPECT_EQ(baked("frames.index"), "a.png,ui/a.plist\nb.png,ui/b.plist\n");
    EXPECT_THAT(baked("ui/a_anim.plist"), HasSubstr("own"));
    EXPECT_EQ(toXml(loadXml(bakedPath("anim/x.plist")).first_child()),
              R"(<animations><atlas file="ui/a.plist"/><atlas file="ui/b.plist"/>)"
              R"(<animation name="both" delay="0.25" frames="b.png a.png"/></animations>)");
}

TEST_F(ArtTest, TemplatesTakeDefaultsFormulasAndContent) {
    source("art/shared/parts.svg", R"(<svg><template name="tile" side="3" colour="lime">
        <frame name="{id}.png" size="{2 * (side + 1)} {side}"><rect width="99" height="99" fill="{colour}"/><content/></frame>
        </template></svg>)");
    sheet(R"(<apply template="tile" id="plain"/>
             <each n="1 2" colour="red blue">
               <apply template="tile" id="t{n}" side="{n*5}" colour="white"><rect width="1" height="1" fill="{colour}"/></apply>
             </each>)");
    bake();
    // With the default side of 3 the width is 2 * (3 + 1) = 8 and the height 3, doubled to 16 by
    // 6.
    EXPECT_THAT(listed("plain.png", "size"), ElementsAre(16, 6));
    EXPECT_EQ(colourOf("plain.png"), "00ff00ff");
    // For n = 2, side is 10, which gives 22 by 10 units or 44 by 20 pixels. The content covers
    // just the first 2 by 2 pixels, so (5, 5) shows the template's white.
    EXPECT_THAT(listed("t2.png", "size"), ElementsAre(44, 20));
    EXPECT_EQ(colourOf("t2.png", 5, 5), "ffffffff");
    EXPECT_EQ(colourOf("t2.png"), "0000ffff") << "content sees the parameters of the place where it was written";
}

TEST_F(ArtTest, TilesCountRowsFromTheTopAndStartAtTheBottomLeft) {
    sheet(R"(<tiles folder="map/7" size="600 520" density="1"><rect width="100%" height="8" fill="white"/></tiles>)");
    bake();
    // File names hold the row, then the column, counted from 1. The top right tile gets what is
    // left over: 600 - 512 = 88 by 520 - 512 = 8. The white strip is 8 high and fills exactly that
    // row, so the tile below it has only unpainted ground, which comes out black.
    const Image topRight = decodeImage(baked("map/7/001002.jpg")), bottomLeft = decodeImage(baked("map/7/002001.jpg"));
    EXPECT_THAT((std::array{topRight.width, topRight.height, bottomLeft.width, bottomLeft.height}),
                ElementsAre(88, 8, 512, 512));
    EXPECT_EQ(colourAt(topRight, 87, 7), "ffffffff");
    EXPECT_EQ(colourAt(bottomLeft, 0, 0), "000000ff");
}

TEST_F(ArtTest, OnlyWhatChangedIsBakedAgain) {
    const auto share = [this](const char* used, const char* unused) {
        source("art/shared/parts.svg", fmt::format(R"(<svg><defs><use id="outer" href="#inner"/>
            <rect id="inner" width="4" height="4" fill="{}"/><rect id="spare" fill="{}"/></defs></svg>)",
                                                   used, unused));
    };
    const std::string frame = R"(<frame name="a.png" size="4 4"><use href="#outer"/></frame>)";
    share("red", "red");
    const std::string picture = R"(<picture file="title.jpg" size="4 4"/>)";
    sheet(frame + picture);
    bake();

    // Neither a new colour for the unused spare nor a shift of the lines may cause a write.
    share("red", "blue");
    sheet("\n<!-- moved down a line -->" + frame + picture);
    EXPECT_EQ(bake(), 0);

    // The frame reaches inner through outer, so the change must be followed through two
    // references. The picture uses neither and is not written again.
    share("blue", "blue");
    EXPECT_EQ(bake(), 3) << "the texture, its list and the manifest";
    EXPECT_EQ(colourOf("a.png"), "0000ffff");

    sheet(frame);
    writeFile(bakedPath("foreign.txt"), "not the baker's");
    bake();
    EXPECT_FALSE(exists(bakedPath("title.jpg")));
    EXPECT_TRUE(exists(bakedPath("foreign.txt")));

    remove(bakedPath("ui/a.png"));
    bake();
    EXPECT_EQ(colourOf("a.png"), "0000ffff");

    // Sources, output and the cache beside it move together, so nothing remembered may depend on
    // absolute paths. The trailing slash must not matter either.
    std::filesystem::create_directory(m_root / "moved");
    for (const char* folder : {"sources", "baked", "baked-cache"}) rename(m_root / folder, m_root / "moved" / folder);
    EXPECT_EQ(bakeAll(m_root / "moved/sources", m_root / "moved/baked/"), 0);
}

TEST_F(ArtTest, BadSheetsAreRefusedAtTheirLine) {
    const auto secondLine = [](const std::string& text, const std::string& complaint) {
        return BadSource{"<svg atlas='a'><frame name='ok.png' size='2 2'/>\n" + text + "</svg>", 2, complaint};
    };
    expectRefused(
        "art/a.svg",
        {
            secondLine("<g></frame>", "mismatch"),
            secondLine("<frame name='ok.png' size='2 2'/>", "already defined"),
            secondLine("<frame name='b.png' size='2'/>", "size"),
            secondLine("<frame name='b.png' size='2 2' density='1'/>", "another density"),
            secondLine("<frame name='b.png' size='2 2' slice='2 0 2 0'/>", "slice"),
            secondLine("<frame name='b.png' size='2 2'><rekt/></frame>", "<rekt>"),
            secondLine("<frame name='b.png' size='2 2'><rect fill='url(#gone)'/></frame>", "gone"),
            secondLine("<frame name='b.png' size='2100 1' slice='0 0 0 0'/>", "split it"),
            secondLine("<animation name='walk' frames='ok.png gone.png'/>", "gone.png"),
            secondLine("<picture file='../out.png' size='2 2'/>", "outside"),
            secondLine("<picture file='a.png' size='2 2'/>", "two sources"),
            secondLine("<apply template='gone'/>", "gone"),
            secondLine("<template name='t'><g x='{typo}'/></template><apply template='t'/>", "typo"),
            secondLine("<template name='t'><apply template='t'/></template><apply template='t'/>", "applies itself"),
        });
}

}  // namespace
}  // namespace bake
