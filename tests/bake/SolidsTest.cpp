/*
 * Bakes small SVG scenes and examines the resulting pixels, or the message when a scene is
 * refused. The drawing tests pass one element to draw, which wraps it in a fixed picture, bakes it
 * and decodes the PNG; the refusal test builds its own sources. Scene coordinates run from -100 to
 * 100, so adding 100 gives the pixel.
 */
#include "tests/bake/BakeTest.h"
#include "tools/bake/Image.h"

namespace bake {
namespace {

class SolidsTest : public BakeTest {
protected:
    /// One pixel to the point, with the origin at (100, 100).
    Image draw(const std::string& body) {
        source("art/a.svg",
               "<svg density='1'><defs><circle id='dot' r='1.5'/></defs>"
               "<picture file='a.png' size='200 200' viewBox='-100 -100 200 200'>" +
                   body + "</picture></svg>");
        bake();
        return decodeImage(baked("a.png"));
    }
};

TEST_F(SolidsTest, ABoxStandsOnItsCellsAndIsLitFromTheUpperLeft) {
    const Image image = draw("<iso shadow='0'><box size='4 4 1' of='stone'/></iso>");
    // Slack in pixels for the line drawn around the solid.
    constexpr int OUTLINE = 2;
    const Box box = image.visibleBox();
    // Four cells each way reach 64 pixels sideways and 48 up and down, so a cell is 16 by 12 from
    // the centre. The one unit of height adds 20 at the top.
    EXPECT_NEAR(box.x, 100 - 64, OUTLINE);
    EXPECT_NEAR(box.x + box.width, 100 + 64, OUTLINE);
    EXPECT_NEAR(box.y, 100 - 48 - 20, OUTLINE);
    EXPECT_NEAR(box.y + box.height, 100 + 48, OUTLINE);
    // The top face is the ground diamond raised by 20, so its centre is (100, 80). The side points
    // lie halfway along the lower edges, at y 124, and half the height up.
    const Pixel top = image.at(100, 80), left = image.at(68, 114), right = image.at(132, 114);
    EXPECT_GT(top.r, left.r);
    EXPECT_GT(left.r, right.r);
}

TEST_F(SolidsTest, PatternsStayOnTheirFaces) {
    const auto roofed = [&](const std::string& of) {
        return draw("<iso><box size='3 2 1' of='" + of + "'><roof of='" + of + "'/></box></iso>");
    };
    const Image plain = roofed("clay"), tiled = roofed("shingles clay");
    // Alpha alone is compared: a pattern may change colours but must not spill past the plain
    // silhouette.
    for (size_t i = 0; i < plain.pixels.size(); ++i) ASSERT_EQ(plain.pixels[i].a, tiled.pixels[i].a) << i;
}

TEST_F(SolidsTest, ScatterKeepsInsideItsAreaAndOutOfItsHoles) {
    const Image image =
        draw("<scatter of='dot' count='900' in='-80 -80 80 -80 -80 80' out='-60 -60 -20 -60 -20 -20 -60 -20'/>");
    int covered = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.at(x, y).a == 0) continue;
            ++covered;
            // The slanted edge runs where x + y is 200; the rest is room for the dot's radius of
            // 1.5 and its soft rim.
            ASSERT_LT(x + y, 204);
            // The hole spans pixels 40 to 80, so 20 around 60, less the radius and a margin.
            ASSERT_FALSE(std::abs(x - 60) < 17 && std::abs(y - 60) < 17) << x << ' ' << y;
        }
    }
    EXPECT_GT(covered, 2000);
}

TEST_F(SolidsTest, FaultsAreReportedAtTheirLine) {
    const auto inScene = [](const std::string& solid) {
        return "<svg><picture file='a.png' size='8 8'><iso><group>\n" + solid + "</group></iso></picture></svg>";
    };
    expectRefused("art/a.svg", {{inScene("<box of='mauve'/>"), 2, "unknown colour"},
                                {inScene("<box of='tartan red'/>"), 2, "unknown material"},
                                {inScene("<box of='red' size='1 x'/>"), 2, "not a list of numbers"},
                                {inScene("<beam path='0 0 0 1'/>"), 2, "two or more"},
                                {inScene("<lathe of='red' profile='1 0'/>"), 2, "needs two"},
                                {inScene("<circle/>"), 2, "cannot stand in an <iso>"},
                                {inScene("<floor><scatter of='a'/></floor>"), 2, "needs 'in' or 'along'"}});
}

}  // namespace
}  // namespace bake
