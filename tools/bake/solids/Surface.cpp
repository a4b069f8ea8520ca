/*
 * Paints flat faces in space as lit and textured shapes on the sheet. A material is a colour with
 * an optional pattern from a fixed table. A face works out its outward normal when it is built,
 * and its lighting, its own axes and its wall shading all follow from that. Painting fills the
 * outline first, then lays the pattern's pieces, stains and shade over it in the face's own plane,
 * where shapes are clipped before they are projected. The texture draws from the caller's dice, so
 * the order of painting affects the result.
 */
#include "tools/bake/solids/Surface.h"

#include <fmt/format.h>

#include <algorithm>

namespace bake::solids {

// Every surface is courses of pieces, each a little different from its neighbours. Sizes are in points.
struct Pattern {
    std::string_view name;
    double width, height;
    // Must stay below 1, or a piece in layCourses could get no width and the row might never end.
    double uneven;  // how much the widths vary; 0 also lines the courses up
    double joint;   // the light on what shows between the pieces
    double gap;     // the joint's width
    double topRound, bottomRound;
    double variety;  // how much the pieces' light varies
    double relief;   // the light on a piece's leading edge
    Colour stain;    // moss, rust or damp
};

namespace {

constexpr Colour MOSS{104, 138, 52}, RUST{160, 84, 40}, DAMP{120, 92, 60}, GLINT{255, 255, 255};
// The values follow the order of the fields above. Pieces are clipped to the face, so a size of
// 400 gives a single piece on any smaller face. Plaster has no joint, gap or variety, which leaves
// just its stains and shade to see.
constexpr Pattern PATTERNS[] = {
    {"planks", 38, 5, 0.4, -0.95, 0.7, 0, 0, 0.17, 0.22, DAMP},
    {"boards", 5.5, 400, 0.2, -0.95, 0.7, 0, 0, 0.19, 0.22, DAMP},
    {"logs", 400, 6.2, 0.1, -1.3, 1.2, 0, 0, 0.14, 0.42, MOSS},
    {"stones", 11, 7, 0.4, -0.8, 1.0, 1.8, 1.8, 0.22, 0.3, MOSS},
    {"bricks", 8.5, 4, 0.08, 0.55, 0.7, 0, 0, 0.26, 0, DAMP},
    {"shingles", 7.5, 6.2, 0.2, -0.9, 0.8, 0, 2.2, 0.17, -0.3, MOSS},
    {"thatch", 2.6, 10, 0.4, -0.5, 0.5, 0, 1.0, 0.2, 0, DAMP},
    {"tin", 4, 34, 0, -0.45, 1.0, 0, 0, 0.06, 0.35, RUST},
    {"plates", 17, 14, 0.1, -0.7, 0.7, 0.8, 0.8, 0.11, 0.25, RUST},
    {"panes", 10, 12, 0, 1.4, 1.3, 0, 0, 0.22, -0.3, GLINT},
    {"plaster", 400, 400, 0, 0, 0, 0, 0, 0, 0, DAMP},
};

constexpr Vec TO_SUN{-0.33, -0.56, 0.76};
constexpr double PLAIN_LIGHT = 0.44;  // shows a material's own colour; a left wall has a little more

Polygon rectangle(Point low, Point high, double topRound = 0, double bottomRound = 0) {
    // The rounding is a straight cut across each corner; at 0 the two points of a corner coincide.
    return {{low.x + bottomRound, low.y}, {high.x - bottomRound, low.y}, {high.x, low.y + bottomRound},
            {high.x, high.y - topRound},  {high.x - topRound, high.y},   {low.x + topRound, high.y},
            {low.x, high.y - topRound},   {low.x, low.y + bottomRound}};
}

// Paints in a face's own plane, where y points up, and never beyond its outline.
struct Plane {
    pugi::xml_node parent;
    Polygon outline;
    // Where the plane's zero lies on the sheet, and how far one point across or up moves there.
    Point origin, across, upward;

    void paint(const Polygon& shape, Colour colour, double opacity = 1) const {
        Polygon part = clip(shape, outline);
        for (Point& p : part) p = origin + across * p.x + upward * p.y;
        // Nothing is left to draw when the shape lies wholly outside the outline.
        if (part.size() > 2) fill(parent, closedPath(part), colour, opacity);
    }
};

void layPiece(const Plane& plane, const Pattern& pattern, Point low, Point high, Colour colour) {
    plane.paint(rectangle(low, high, pattern.topRound, pattern.bottomRound), colour);
    if (pattern.relief == 0) return;
    // Pieces more than three times as tall as wide, such as boards at 400 to 5.5, are lit down
    // their left side; the others along the top.
    const Polygon edge = pattern.height > 3 * pattern.width
                             ? rectangle(low, {low.x + (high.x - low.x) * 0.3, high.y})
                             : rectangle({low.x + pattern.topRound / 2, high.y - (high.y - low.y) * 0.3},
                                         {high.x - pattern.topRound, high.y});
    plane.paint(edge, colour.lit(pattern.relief));
}

void layCourses(const Plane& plane, const Pattern& pattern, Colour colour, Dice& dice) {
    const auto [low, high] = bounds(plane.outline);
    for (double y = low.y; y < high.y; y += pattern.height) {
        // A random start to the left of the face keeps joints from lining up between courses, and
        // clipping trims the excess.
        double x = low.x - (pattern.uneven > 0 ? dice.between(0, pattern.width * 0.7) : 0);
        while (x < high.x) {
            const double width = pattern.width * (1 + dice.around(pattern.uneven));
            const double droop = dice.between(0, pattern.bottomRound / 4);
            // The droop varies the lower edges but stays within the gap: for shingles it is at
            // most 0.55 against 0.8.
            layPiece(plane, pattern, {x + pattern.gap, y + pattern.gap - droop}, {x + width, y + pattern.height},
                     colour.lit(dice.around(pattern.variety)));
            x += width;
        }
    }
}

void weather(const Plane& plane, Colour stain, Dice& dice) {
    constexpr double AREA_PER_STAIN = 330;
    const auto [low, high] = bounds(plane.outline);
    // Gives about one stain per 330 square points, with chance settling the remainder. An area of
    // 500 gets one stain for certain, then a second with a chance of 170 in 330.
    for (double area = (high.x - low.x) * (high.y - low.y); area > dice.between(0, AREA_PER_STAIN);
         area -= AREA_PER_STAIN) {
        // Squaring draws stains towards the bottom: a roll of 0.5 lands a quarter of the way up.
        const Point centre{dice.between(low.x, high.x), std::lerp(low.y, high.y, std::pow(dice.between(0, 1), 2))};
        const double size = dice.between(2, 7);
        Polygon blot;
        for (int i = 0; i < 10; ++i) blot.push_back(centre + onCircle(i * PI / 5) * (size * dice.between(0.6, 1.1)));
        plane.paint(blot, stain, dice.between(0.1, 0.26));
    }
}

// Walls darken towards the ground and under a roof.
void shadeWall(const Plane& plane, bool underEaves) {
    constexpr Colour SHADE{40, 28, 40};
    const auto [low, high] = bounds(plane.outline);
    if (high.y - low.y < CELL * 0.7) return;
    // The bands overlap, so the shade deepens in steps: the lowest 2 points get three layers of
    // 0.06, about 0.17 in all.
    for (const double reach : {2, 5, 9}) {
        plane.paint(rectangle(low, {high.x, low.y + reach}), SHADE, 0.06);
        if (underEaves) plane.paint(rectangle({low.x, high.y - 6 - reach * 0.7}, high), SHADE, 0.1);
    }
}

}  // namespace

Material Material::parse(std::string_view text) {
    const std::vector<std::string> parts = words(text);
    if (parts.size() == 1) return {Colour::parse(parts[0])};
    if (parts.size() == 2) {
        const auto pattern = std::ranges::find(PATTERNS, parts[0], &Pattern::name);
        // The material keeps a pointer into the static table, so copies of it stay valid.
        if (pattern != std::end(PATTERNS)) return {Colour::parse(parts[1]), pattern};
    }
    throw std::invalid_argument(fmt::format("unknown material '{}'", text));
}

Face::Face(std::vector<Vec> points, Vec inside, Material material) : corners(std::move(points)), material(material) {
    // The sum is the face's normal with twice its area as length, wherever the face lies. Repeated
    // corners add nothing, so a side that narrows to a point still works.
    for (size_t i = 0; i < corners.size(); ++i) normal = normal + cross(corners[i], corners[(i + 1) % corners.size()]);
    if (dot(normal, normal) < 1e-12) normal = {};
    // Flipping it away from `inside` means that corners may run either way round.
    normal = unit(normal) * (dot(normal, corners[0] - inside) < 0 ? -1 : 1);
}

// On a level face UP and the normal are parallel and their cross product vanishes, so the x axis
// steps in.
Vec Face::across() const { return std::abs(normal.z) > 0.999 ? Vec{1, 0, 0} : unit(cross(UP, normal)); }

Polygon Face::onSheet() const {
    Polygon points;
    for (const Vec corner : corners) points.push_back(project(corner));
    return points;
}

std::string Face::transform(Vec origin) const {
    // The y axis is negated because drawings count y downwards while upward() points up the face.
    const Point x = project(across()) * (1 / CELL), y = project(upward()) * (-1 / CELL), at = project(origin);
    return fmt::format("matrix({:.4f} {:.4f} {:.4f} {:.4f} {:.2f} {:.2f})", x.x, x.y, y.x, y.y, at.x, at.y);
}

void Face::paint(pugi::xml_node parent, Dice& dice) const {
    // A face looking straight up gets (0.76 - 0.44) * 0.8 = 0.256, a left wall facing -y gets
    // 0.096, and a right wall facing +x gets -0.616.
    const double light = (dot(normal, TO_SUN) - PLAIN_LIGHT) * 0.8;
    const Colour colour = material.colour.lit(light);
    // This colour goes under the whole face and shows wherever the pieces leave a gap.
    const Colour ground = material.pattern ? colour.lit(material.pattern->joint) : colour;
    const std::string path = closedPath(onSheet());
    fill(parent, path, ground);
    stroke(parent, path, colour, 0.4);  // closes the hairline between neighbouring faces
    if (!material.pattern) return;

    Plane plane{parent, {}, project(corners[0]), project(across()) * (1 / CELL), project(upward()) * (1 / CELL)};
    for (const Vec corner : corners) {
        // CELL turns scene units into points, the measure used by the pattern sizes.
        plane.outline.push_back(Point{dot(corner - corners[0], across()), dot(corner - corners[0], upward())} * CELL);
    }
    layCourses(plane, *material.pattern, colour, dice);
    weather(plane, material.pattern->stain.lit(light), dice);
    // Only upright or nearly upright faces count as walls; the shade goes on last, over pieces and
    // stains alike.
    if (std::abs(normal.z) < 0.2) shadeWall(plane, underEaves);
}

}  // namespace bake::solids
