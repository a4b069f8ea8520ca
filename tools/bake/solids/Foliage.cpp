/*
 * Paints a crown or a conifer tier as a stack of SVG paths, from a dark outlined mass up to small
 * light patches. The shape builders return path data and the painter adds it to the parent in
 * order, later paths covering earlier ones. All randomness comes from the one Dice passed along,
 * so adding, dropping or reordering a draw changes everything drawn after it.
 */
#include "tools/bake/solids/Foliage.h"

#include <fmt/format.h>

namespace bake::solids {
namespace {

constexpr double SQUASH = 0.84;  // a crown is a little wider than high

std::string curveTo(Point control, Point end) {
    return fmt::format("Q{:.1f} {:.1f} {:.1f} {:.1f}", control.x, control.y, end.x, end.y);
}

std::string scalloped(Point centre, double radius, Dice& dice) {
    // A radius of 10 gives 6 + 4 = 10 lobes.
    const int lobes = 6 + int(radius / 2.4);
    const auto rim = [&](double lobe, double reach) {
        const Point way = onCircle(lobe * 2 * PI / lobes);
        return centre + Point{way.x, way.y * SQUASH} * reach;
    };
    std::string path = openPath({rim(0, radius * 0.9)});
    for (int i = 1; i <= lobes; ++i) {
        // The control point lies outside the rim, which makes the lobe bulge. The cap keeps small
        // crowns in shape: at radius 5 it is 2, the least the dice can give.
        const Point control = rim(i - 0.5, radius + std::min(radius * 0.4, dice.between(2, 5)));
        // The last lobe ends at 0.9, where the path began, so closing it leaves no notch.
        path += curveTo(control, rim(i, radius * (i == lobes ? 0.9 : dice.between(0.8, 0.97))));
    }
    return path + 'Z';
}

// A skirt of boughs that hangs from `apex`, between two angles of its hem (0 is the right end, pi the left).
std::string skirt(Point apex, double radius, double from, double to, Dice& dice) {
    // At radius 14, half a turn gives int(6.28) = 6 boughs.
    const int boughs = std::max(2, int((to - from) * (1 + radius / 14)));
    const auto hem = [&](double bough, double reach) {
        const Point way = onCircle(std::lerp(from, to, bough / boughs));
        return apex + Point{way.x, 1.2 + way.y * 0.45} * (radius * reach);
    };
    // Less far across than down, so the sides curve in towards the trunk.
    const auto sag = [&](Point tip) { return apex + Point{(tip.x - apex.x) * 0.36, (tip.y - apex.y) * 0.62}; };
    std::string path = openPath({apex}) + curveTo(sag(hem(0, 1)), hem(0, 1));
    // The control points lie nearer the apex than the tips do, which leaves the tips pointed with
    // arches between them.
    for (int i = 1; i <= boughs; ++i) path += curveTo(hem(i - 0.5, dice.between(0.68, 0.82)), hem(i, 1));
    return path + curveTo(sag(hem(boughs, 1)), apex) + 'Z';
}

std::string specks(Point centre, double reach, int count, Point size, Dice& dice) {
    std::string path;
    for (int i = 0; i < count; ++i) {
        // Steps of about the golden angle, with a square root for the distance, spread the specks
        // evenly without visible rows. The root stays below 1, so their centres keep within
        // `reach`.
        const Point way = onCircle(i * 2.4 + dice.around(0.5)) * (reach * std::sqrt((i + 0.6) / count));
        path += fmt::format("M{0:.1f} {1:.1f}a{2} {3} 0 1 0 {4} 0a{2} {3} 0 1 0 -{4} 0", centre.x + way.x - size.x,
                            centre.y + way.y * SQUASH, size.x, size.y, size.x * 2);
    }
    return path;
}

}  // namespace

void paintFoliage(pugi::xml_node parent, pugi::xml_node element, Point centre, double radius, Dice& dice) {
    const Colour colour = Colour::parse(element.attribute("of").as_string("leaf")).lit(dice.around(0.07));
    const bool conifer = element.attribute("kind").value() == std::string_view("needles");
    // The same 1.2 as in the hem of skirt(), which puts the hem around `centre`.
    const Point apex = centre - Point{0, radius * 1.2};
    const std::string mass = conifer ? skirt(apex, radius, 0, PI, dice) : scalloped(centre, radius, dice);
    // The fill that follows covers the inner half of this line.
    stroke(parent, mass, OUTLINE.mixed(colour, 0.15), 1.7);
    fill(parent, mass, colour.lit(-0.55));
    if (conifer) {
        // Starting past the right end leaves that side in the dark colour of the mass.
        fill(parent, skirt(apex, radius * 0.93, PI * 0.36, PI, dice), colour);
        fill(parent, skirt(apex, radius * 0.8, PI * 0.62, PI * 0.96, dice), colour.lit(0.33));
        return;
    }
    fill(parent, scalloped(centre - Point{0.11, 0.15} * radius, radius * 0.78, dice), colour);
    fill(parent, scalloped(centre - Point{0.26, 0.34} * radius, radius * 0.43, dice), colour.lit(0.33));
    // Grows with the area: radius 13 gives 4, and below about 6.5 there are none.
    const int leaves = int(radius * radius / 42);
    fill(parent, specks(centre + Point{0.1, 0.15} * radius, radius * 0.7, leaves, {2.3, 1.4}, dice), colour.lit(-0.25));
    fill(parent, specks(centre - Point{0.18, 0.22} * radius, radius * 0.55, leaves, {2.1, 1.3}, dice),
         colour.lit(0.55));
    if (const pugi::xml_attribute fruit = element.attribute("fruit")) {
        // Kept for both calls, since a second specks() would roll other positions.
        const std::string dots = specks(centre, radius * 0.75, 4 + leaves, {1.7, 1.7}, dice);
        stroke(parent, dots, OUTLINE, 0.9, 0.6);
        fill(parent, dots, Colour::parse(fruit.value()));
    }
}

}  // namespace bake::solids
