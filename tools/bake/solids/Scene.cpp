/*
 * Turns the element tree of an <iso> into flat SVG shapes. Starting from a default placement, the
 * walk combines each element's own position, scale and turn with those of its parent, then picks
 * the method to draw it by tag name. Solids are painted as they are met, with no sorting by depth,
 * so a scene must list what is farther away first. Shadows only gather as path text during the
 * walk and are filled once at the end. One dice serves the whole scene, so an added or moved
 * element can change the random details of those after it.
 */
#include "tools/bake/solids/Scene.h"

#include <fmt/format.h>

#include <map>

#include "tools/bake/solids/Foliage.h"

namespace bake::solids {
namespace {

constexpr double OUTLINE_WIDTH = 0.85;
// Multiplied by a point's z and added to it, this lands the point on the ground: {1, 1, 2} becomes
// {1.52, 1.26, 0}.
constexpr Vec SHADOW_PER_HEIGHT{0.26, 0.13, -1};
constexpr Colour SHADOW{26, 38, 34};

Vec vec(pugi::xml_node element, const char* name) {
    const std::vector<double> v = numbersOr(element, name, {0, 0, 0});
    return {v[0], v[1], v[2]};
}

std::vector<Vec> placed(const std::vector<double>& values, const Placement& place) {
    if (values.size() < 6 || values.size() % 3 != 0)
        throw std::invalid_argument("a path is two or more 'x y z' points");
    std::vector<Vec> points;
    for (size_t i = 0; i < values.size(); i += 3) points.push_back(place({values[i], values[i + 1], values[i + 2]}));
    return points;
}

void copyChildren(pugi::xml_node from, pugi::xml_node to) {
    for (const pugi::xml_node child : from.children()) to.append_copy(child);
}

}  // namespace

Vec Placement::operator()(Vec local) const {
    // Turns about the vertical, then scales, then shifts. With origin {5, 0, 0}, scale 2 and a
    // quarter turn, {1, 0, 0} becomes {5, 2, 0}.
    const Point way = onCircle(turn);
    return origin + Vec{local.x * way.x - local.y * way.y, local.x * way.y + local.y * way.x, local.z} * scale;
}

// Members are initialised in the order the class declares them, which puts the floor under the
// shadow and the shadow under the solids. Reordering those declarations would change what covers
// what.
Scene::Scene(pugi::xml_node target, unsigned seed)
    : m_floor(target.append_child("g")),
      m_shadow(target.append_child("g")),
      m_solids(target.append_child("g")),
      m_dice(seed) {
    target.append_attribute("stroke-linejoin") = "round";
    target.append_attribute("stroke-linecap") = "round";
}

void Scene::draw(pugi::xml_node iso) {
    drawChildren(iso, {});
    // Two plain fills make a soft edge at a fraction of a blur's cost.
    const double strength = iso.attribute("shadow").as_double(1);
    // Shadows that overlap don't darken each other, because they share one path. The core lies
    // inside the edge, so at full strength the two together cover 1 - 0.89 * 0.8, or about 0.29.
    fill(m_shadow, m_shadowEdge, SHADOW, 0.11 * strength);
    fill(m_shadow, m_shadowCore, SHADOW, 0.2 * strength);
}

void Scene::drawChildren(pugi::xml_node parent, const Placement& place) {
    for (const pugi::xml_node child : parent.children()) {
        // Catching inside the loop pins a fault on the innermost child that raised it, not on the
        // groups around it.
        try {
            if (child.type() == pugi::node_element) drawElement(child, place);
        } catch (const std::invalid_argument& fault) {
            fail(child, fault.what());
        }
    }
}

void Scene::drawElement(pugi::xml_node element, const Placement& outer) {
    static const std::map<std::string_view, void (Scene::*)(pugi::xml_node, const Placement&)> kinds = {
        {"group", &Scene::drawChildren}, {"row", &Scene::repeat},    {"box", &Scene::box},
        {"lathe", &Scene::lathe},        {"sheet", &Scene::sheet},   {"beam", &Scene::beam},
        {"foliage", &Scene::foliage},    {"sprite", &Scene::sprite}, {"floor", &Scene::floor},
    };
    const auto kind = kinds.find(element.name());
    if (kind == kinds.end()) throw std::invalid_argument(fmt::format("<{}> cannot stand in an <iso>", element.name()));
    // The position goes through the outer placement, so 'at' is measured in the parent's scaled
    // and turned axes: under a scale of 2, "1 0 0" moves by 2.
    const Placement place{outer(vec(element, "at")), outer.scale * element.attribute("scale").as_double(1),
                          outer.turn + element.attribute("turn").as_double() * PI / 180};
    (this->*kind->second)(element, place);
}

void Scene::repeat(pugi::xml_node element, const Placement& place) {
    const double jitter = element.attribute("jitter").as_double();
    for (int i = 0; i < element.attribute("count").as_int(); ++i) {
        // Jitter shifts a copy along the ground and also changes its size, but never its height.
        // Without jitter, three copies with a step of "2 0 0" stand at x = 0, 2 and 4.
        const Vec offset = vec(element, "step") * i + Vec{m_dice.around(jitter), m_dice.around(jitter), 0};
        drawChildren(element, {place(offset), place.scale * (1 + m_dice.around(jitter)), place.turn});
    }
}

void Scene::sheet(pugi::xml_node element, const Placement& place) {
    Solid solid;
    for (const std::vector<double>& values : numberLists(element, "path")) {
        const std::vector<Vec> corners = placed(values, place);
        // A sheet has no inside, so a point behind it as the viewer sees it stands in. That turns
        // the normal towards the viewer whichever way round the corners are written.
        solid.emplace_back(corners, corners[0] - TO_VIEWER, Material::parse(element.attribute("of").value()));
    }
    paint(solid, true);
}

void Scene::beam(pugi::xml_node element, const Placement& place) {
    const double width = element.attribute("width").as_double(2.5) * place.scale;
    const Colour colour = Colour::parse(element.attribute("of").as_string("timber"));
    std::string path, litSide;
    for (const std::vector<double>& values : numberLists(element, "path")) {
        const std::vector<Vec> points = placed(values, place);
        Polygon line;
        for (size_t i = 0; i < points.size(); ++i) {
            line.push_back(project(points[i]));
            // Each segment casts its own shadow, because castShadow takes a convex hull and would
            // fill in the bend of a longer path. Beams of width 1 or less cast none.
            if (i > 0 && width > 1) castShadow({points[i - 1], points[i]}, width / 2);
        }
        path += openPath(line);
        // The light stripe sits up and to the left. On a level beam it reaches 0.22 + 0.225 =
        // 0.445 of the width from the middle, just inside the body's edge at 0.5.
        for (Point& p : line) p = p - Point{0.22, 0.22} * width;
        litSide += openPath(line);
    }
    const bool wire = width <= 1;
    if (!wire) stroke(m_solids, path, OUTLINE, width + OUTLINE_WIDTH * 1.6);
    stroke(m_solids, path, colour.lit(-0.25), width);
    if (!wire) stroke(m_solids, litSide, colour.lit(0.2), width * 0.45);
}

void Scene::foliage(pugi::xml_node element, const Placement& place) {
    const double radius = element.attribute("r").as_double(1) * CELL * place.scale;
    paintFoliage(m_solids, element, project(place.origin), radius, m_dice);
    castShadow({place.origin}, radius);
}

void Scene::sprite(pugi::xml_node element, const Placement& place) {
    // A sprite stays upright and flat: it takes the position and scale of its placement but not
    // the turn.
    const Point at = project(place.origin);
    copyChildren(element,
                 group(m_solids, fmt::format("translate({:.2f} {:.2f}) scale({:.3f})", at.x, at.y, place.scale)));
}

void Scene::floor(pugi::xml_node element, const Placement& place) {
    // This triangle is never painted. It only lends its axes to the drawing, and the point below
    // makes its normal face up.
    const Face ground({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 0, -1}, {});
    // A raised floor must go among the solids, or whatever it lies on would hide it.
    decorate(place.origin.z > 0 ? m_solids : m_floor, element, ground, place.origin, place.scale);
}

void Scene::decorate(pugi::xml_node target, pugi::xml_node drawing, const Face& face, Vec origin, double scale) {
    // Callers pass element.child(...) unchecked, so a missing drawing ends here.
    if (!drawing || !face.visible()) return;
    copyChildren(drawing, group(target, fmt::format("{} scale({:.3f})", face.transform(origin), scale)));
}

void Scene::paint(const Solid& solid, bool creased) {
    std::string edges;
    std::vector<Vec> corners;
    for (const Face& face : solid) {
        if (face.visible()) edges += closedPath(face.onSheet());
        corners.insert(corners.end(), face.corners.begin(), face.corners.end());
    }
    // The faces cover all of this stroke but what lies around the silhouette.
    stroke(m_solids, edges, OUTLINE, 2 * OUTLINE_WIDTH + 0.4);
    for (const Face& face : solid) {
        if (face.visible()) face.paint(m_solids, m_dice);
    }
    if (creased) stroke(m_solids, edges, OUTLINE, 0.6, 0.35);
    castShadow(corners);
}

void Scene::castShadow(const std::vector<Vec>& points, double spread) {
    Polygon onGround;
    for (const Vec point : points) onGround.push_back(project(point + SHADOW_PER_HEIGHT * point.z));
    // Puts a flattened 16-sided ring round every hull corner and takes the hull of them all, which
    // widens the shadow by `reach` and rounds its corners. It works for a single point too, as
    // foliage needs.
    const auto grown = [hull = convexHull(onGround)](double reach) {
        Polygon cloud;
        for (const Point p : hull) {
            for (int i = 0; i < 16; ++i) {
                const Point way = onCircle(i * PI / 8);
                cloud.push_back(p + Point{way.x, way.y * 0.7} * reach);
            }
        }
        return closedPath(convexHull(cloud));
    };
    m_shadowCore += grown(spread + 0.8);
    m_shadowEdge += grown(spread + 3);
}

}  // namespace bake::solids
