// The solids with computed corners: boxes, their roofs, and everything round.
#include <fmt/format.h>

#include <algorithm>
#include <map>

#include "tools/bake/solids/Scene.h"

namespace bake::solids {
namespace {

// In the roof's local units. Callers multiply it by the scale themselves, since slab works on
// corners that are already placed.
constexpr double ROOF_THICKNESS = 0.13;

// Where `loft` puts the faces of a four-sided solid that the viewer sees.
constexpr size_t LEFT_SIDE = 0, RIGHT_SIDE = 1, LID = 4;

// Cross-sections, from the far eave (1) to the near one (-1), with the height as a share of the roof's.
const std::map<std::string_view, Polygon> ROOF_SECTIONS = {
    {"gable", {{1, 0}, {0, 1}, {-1, 0}}},
    {"lean", {{1, 1}, {-1, 0}}},
    {"barn", {{1, 0}, {0.58, 0.68}, {0, 1}, {-0.58, 0.68}, {-1, 0}}},
    {"arch", {{1, 0}, {0.88, 0.47}, {0.62, 0.8}, {0.22, 1}, {-0.22, 1}, {-0.62, 0.8}, {-0.88, 0.47}, {-1, 0}}},
};

// Falls back to 'of' when the named attribute is absent, so a box without 'top' gets a lid like
// its walls.
Material material(pugi::xml_node element, const char* name = "of") {
    return Material::parse(element.attribute(name).as_string(element.attribute("of").value()));
}

Vec middle(const std::vector<Vec>& points) {
    Vec sum;
    for (const Vec point : points) sum = sum + point;
    return sum * (1.0 / points.size());
}

// Starts with the left wall's corners, then goes round by the right wall.
std::vector<Vec> ring(const Placement& place, double width, double depth, double z) {
    const double x = width / 2, y = depth / 2;
    return {place({-x, -y, z}), place({x, -y, z}), place({x, y, z}), place({-x, y, z})};
}

// The sides between two rings, then the lid.
std::vector<Face> loft(const std::vector<Vec>& low, const std::vector<Vec>& high, Material side, Material lid) {
    // Face uses this point to turn its normal outwards. Both rings need the same number of corners
    // in matching order, since corner i of one is joined to corner i of the other.
    const Vec inside = (middle(low) + middle(high)) * 0.5;
    std::vector<Face> faces;
    for (size_t i = 0; i < low.size(); ++i) {
        const size_t next = (i + 1) % low.size();
        // Bottom edge first, then the top edge backwards. foot, the posts and the hoops all rely
        // on 0 and 1 being low, with 3 above 0 and 2 above 1.
        faces.emplace_back(std::vector{low[i], low[next], high[next], high[i]}, inside, side);
    }
    // The lid must stay last: LID and lathe's solid.back() count on it. The underside gets no
    // face.
    faces.emplace_back(high, inside, lid);
    return faces;
}

std::vector<Face> slab(const std::vector<Vec>& top, double thickness, Material cover, Material trim) {
    std::vector<Vec> underside;
    // The thickness is measured straight down, not square to the slope.
    for (const Vec corner : top) underside.push_back(corner - UP * thickness);
    return loft(underside, top, trim, cover);
}

Material trimOf(pugi::xml_node roof, Material cover) {
    return roof.attribute("trim") ? material(roof, "trim") : Material{cover.colour.lit(-0.4)};
}

Vec foot(const Face& wall) { return (wall.corners[0] + wall.corners[1]) * 0.5; }

}  // namespace

void Scene::box(pugi::xml_node element, const Placement& place) {
    const std::vector<double> size = numbersOr(element, "size", {1, 1, 1});
    const std::vector<double> taper = numbersOr(element, "taper", {1});
    // One taper number serves both directions; two are for width and depth. A size of "2 3 1" with
    // a taper of "0.5 1" ends in a top of 1 by 3.
    const Vec top{size[0] * taper.front(), size[1] * taper.back(), size[2]};
    const pugi::xml_node cover = element.child("roof");
    Solid solid = loft(ring(place, size[0], size[1], 0), ring(place, top.x, top.y, top.z), material(element),
                       material(element, "top"));
    // Has to be set before painting, because Face::paint reads it when it shades the walls.
    for (Face& face : solid) face.underEaves = !cover.empty();
    // A box of no height paints no walls, yet its drawings and roof still follow, so it can carry
    // a roof alone.
    if (top.z > 0) paint(solid, true);

    if (element.attribute("posts")) {
        const Colour colour = material(element, "posts").colour;
        std::string posts;
        for (const Face& wall : {solid[LEFT_SIDE], solid[RIGHT_SIDE]}) {
            const Polygon p = wall.onSheet();
            // Up one corner, along the top and down the other, leaving the foot of the wall open.
            posts += openPath({p[0], p[3], p[2], p[1]});
        }
        stroke(m_solids, posts, OUTLINE, 3.9 * place.scale);
        stroke(m_solids, posts, colour, 2.6 * place.scale);
    }
    decorate(m_solids, element.child("left"), solid[LEFT_SIDE], foot(solid[LEFT_SIDE]), place.scale);
    decorate(m_solids, element.child("right"), solid[RIGHT_SIDE], foot(solid[RIGHT_SIDE]), place.scale);
    decorate(m_solids, element.child("top"), solid[LID], place(UP * top.z), place.scale);
    // Comes last so that the eaves cover the walls and their drawings. The roof's own z starts at
    // 0 on top of the walls.
    if (cover) roof(cover, {place(UP * top.z), place.scale, place.turn}, top, material(element));
}

void Scene::roof(pugi::xml_node element, const Placement& place, Vec walls, Material wall) {
    const std::string_view kind = element.attribute("kind").as_string("gable");
    const double height = element.attribute("height").as_double(1), eaves = element.attribute("eaves").as_double(0.25);
    const Material cover = material(element);
    // The other kinds stretch one cross-section along the ridge; a hip slopes on four sides and
    // needs its own corners.
    if (kind == "hip") return hippedRoof(element, place, {walls.x + 2 * eaves, walls.y + 2 * eaves, height}, cover);
    if (!ROOF_SECTIONS.contains(kind)) throw std::invalid_argument(fmt::format("unknown roof '{}'", kind));

    const bool alongX = element.attribute("along").as_string("x")[0] == 'x';
    // Half the length along the ridge, and half the width across it. Walls of 4 by 3 with the
    // ridge along x give 2 and 1.5.
    const double reach = (alongX ? walls.x : walls.y) / 2, span = (alongX ? walls.y : walls.x) / 2;
    const auto at = [&](double along, Point section) {
        const double across = section.x * span, z = section.y * height;
        // The minus signs keep the near eave and the `reach` end on the two sides the viewer sees
        // when the ridge runs along y.
        return place(alongX ? Vec{along, across, z} : Vec{-across, -along, z});
    };
    Polygon section = ROOF_SECTIONS.at(kind);
    if (walls.z > 0) {
        std::vector<Vec> corners;
        for (const Point p : section) corners.push_back(at(reach, p));
        // The lean section is a single line, so its gable needs the foot of the high side to
        // become a triangle.
        if (kind == "lean") corners.push_back(at(reach, {1, 0}));
        const Face gable(corners, place.origin, element.attribute("wall") ? material(element, "wall") : wall);
        gable.paint(m_solids, m_dice);
        decorate(m_solids, element.child("gable"), gable, at(reach, {0, 0}), place.scale);
    }

    const auto overhang = [&](Point& end, Point next) {
        const Point way = end - next;
        // Lengthens the slope by `eaves` in real size, not in shares. For a gable with span 1.5
        // and height 2, `way` is {1, -1} and measures 2.5, so eaves of 0.25 move the end from {1,
        // 0} to {1.1, -0.1}. This must follow the gable, which has to stop at the walls.
        end = end + way * (eaves / std::hypot(way.x * span, way.y * height));
    };
    overhang(section.front(), section[1]);
    overhang(section.back(), section.end()[-2]);
    // A short verge leaves the gable in view.
    const double end = reach + eaves * 0.45, thickness = ROOF_THICKNESS * place.scale;
    // Sections run from far to near, so nearer slopes are painted over farther ones.
    for (size_t i = 0; i + 1 < section.size(); ++i) {
        std::vector top{at(-end, section[i + 1]), at(end, section[i + 1]), at(end, section[i]), at(-end, section[i])};
        // slab hangs its thickness below these corners, so raising them first rests its underside
        // on the section line.
        for (Vec& corner : top) corner.z += thickness;
        const Solid slope = slab(top, thickness, cover, trimOf(element, cover));
        paint(slope, true);
        // Only the last slope, the nearest to the viewer, carries the drawing.
        if (i + 2 == section.size()) decorate(m_solids, element.child("slope"), slope[LID], middle(top), place.scale);
    }
    if (kind == "gable") {
        const std::string ridge =
            openPath({project(at(-end, {0, 1}) + UP * thickness), project(at(end, {0, 1}) + UP * thickness)});
        stroke(m_solids, ridge, OUTLINE, 3.6 * place.scale);
        stroke(m_solids, ridge, cover.colour.lit(0.45), 2.3 * place.scale);
    }
}

void Scene::hippedRoof(pugi::xml_node element, const Placement& place, Vec size, Material cover) {
    // With 'flat' at 0, eaves of 6 by 4 close to a ridge 2 long and 0 wide; at 0.5 they leave a
    // lid of 4 by 2. A square base without 'flat' meets in a point.
    const double inset = std::min(size.x, size.y) * (1 - element.attribute("flat").as_double());
    const std::vector<Vec> eaves = ring(place, size.x, size.y, 0);
    // Painted before the slopes, which then cover its top and leave the rim in view.
    paint(slab(eaves, ROOF_THICKNESS * place.scale, {cover.colour}, trimOf(element, cover)), true);
    const Solid slopes = loft(eaves, ring(place, size.x - inset, size.y - inset, size.z), cover, {cover.colour});
    paint(slopes, true);
    const Polygon hip = slopes[LEFT_SIDE].onSheet();
    stroke(m_solids, openPath({hip[1], hip[2], hip[3]}), cover.colour.lit(0.6), 1.5 * place.scale);
    decorate(m_solids, element.child("slope"), slopes[LEFT_SIDE], middle(slopes[LEFT_SIDE].corners), place.scale);
}

void Scene::lathe(pugi::xml_node element, const Placement& place) {
    const Polygon profile = pairUp(numbersOr(element, "profile", {}));
    const int sides = element.attribute("sides").as_int(16);
    if (profile.size() < 2 || sides < 3) throw std::invalid_argument("a <lathe> needs two 'radius height' pairs");
    const double rough = element.attribute("rough").as_double();
    const char axis = element.attribute("along").as_string("z")[0];
    const auto at = [&](Point round, double h) {
        if (axis == 'z') return place({round.x, round.y, h});
        // Along x or y the height grows towards the viewer's side, so the lid at the end of the
        // profile faces the viewer.
        return place(axis == 'x' ? Vec{h, round.x, round.y} : Vec{round.x, -h, round.y});
    };

    Polygon spokes;
    for (int i = 0; i < sides; ++i) {
        // The half step puts flat sides square to the axes: four sides have corners at 45, 135,
        // 225 and 315 degrees. The rings share these spokes, so unevenness runs along the whole
        // shape instead of twisting between bands.
        spokes.push_back(onCircle((i + 0.5 + m_dice.around(rough)) * 2 * PI / sides) * (1 + m_dice.around(rough)));
    }
    std::vector<std::vector<Vec>> rings;
    for (const Point step : profile) {
        rings.emplace_back();
        for (const Point spoke : spokes) {
            rings.back().push_back(at(spoke * step.x, step.y * (1 + m_dice.around(rough / 2))));
        }
    }
    Solid solid;
    for (size_t i = 0; i + 1 < rings.size(); ++i) {
        const Solid band = loft(rings[i], rings[i + 1], material(element), material(element, "top"));
        // Drops the lid of each band but the last. Three profile points with 16 sides give 16 + 16
        // + 1 = 33 faces.
        solid.insert(solid.end(), band.begin(), band.end() - (i + 2 < rings.size() ? 1 : 0));
    }
    // Creases would show up the facets of a smooth shape, so only rough ones get them.
    paint(solid, rough > 0);

    for (const double height : numbersOr(element, "hoops", {})) {
        for (const Face& face : solid) {
            if (!face.visible() || &face == &solid.back()) continue;
            // The faces lie band after band, so with 16 sides face 20 belongs to band 1. This
            // needs `face` to be a reference into `solid`, not a copy.
            const size_t band = (&face - solid.data()) / sides;
            const double share = (height - profile[band].y) / (profile[band + 1].y - profile[band].y);
            // A band whose two heights are equal divides by zero, and the negated test rejects the
            // resulting NaN as well. Leaving out 1 keeps a hoop on the joint of two rising bands
            // from being drawn twice.
            if (!(share >= 0 && share < 1)) continue;
            const Polygon p = face.onSheet();
            stroke(m_solids, openPath({p[0] + (p[3] - p[0]) * share, p[1] + (p[2] - p[1]) * share}),
                   face.material.colour.mixed(OUTLINE, 0.6), 1.1 * place.scale);
        }
    }
    if (const Face& lid = solid.back(); lid.visible()) {
        stroke(m_solids, closedPath(lid.onSheet()), OUTLINE, 0.7, 0.6);
        decorate(m_solids, element.child("top"), lid, middle(lid.corners), place.scale);
    }
}

}  // namespace bake::solids
