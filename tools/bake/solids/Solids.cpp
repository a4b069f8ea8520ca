// <iso>, <scatter> and <blot>: see assets/art/README.md.

#include <fmt/format.h>

#include <algorithm>

#include "tools/bake/Sheet.h"
#include "tools/bake/solids/Scene.h"

namespace bake {
namespace {

using namespace solids;

// Without a 'seed' the dice start from 1, so the same element gives the same picture on each run.
unsigned seedOf(pugi::xml_node element) { return element.attribute("seed").as_uint(1); }

// A place within `spread` of the line `along`, or else anywhere in the bounds of `area`.
Point candidate(const Polygon& area, const Polygon& along, double spread, Dice& dice) {
    if (along.size() < 2) {
        // Only the bounding box is sampled here, so a point can miss the area itself;
        // scatteredPlaces tests for that.
        const auto [low, high] = bounds(area);
        return {dice.between(low.x, high.x), dice.between(low.y, high.y)};
    }
    // Legs are equally likely whatever their length, so copies lie closer together on short ones.
    const size_t leg = dice.below(along.size() - 1);
    const Point onLine = along[leg] + (along[leg + 1] - along[leg]) * dice.between(0, 1);
    return onLine + Point{dice.around(spread), dice.around(spread * 0.75)};
}

Polygon scatteredPlaces(pugi::xml_node element, Dice& dice) {
    constexpr size_t TRIES_PER_COPY = 30;
    const Polygon area = pairUp(numbersOr(element, "in", {})), along = pairUp(numbersOr(element, "along", {}));
    if (area.size() < 3 && along.size() < 2) throw std::invalid_argument("a <scatter> needs 'in' or 'along'");
    std::vector<Polygon> holes;
    for (const std::vector<double>& values : numberLists(element, "out")) holes.push_back(pairUp(values));
    const size_t count = element.attribute("count").as_uint();
    const double apart = element.attribute("apart").as_double(), spread = element.attribute("spread").as_double();

    Polygon places;
    // The limit on tries ends the loop when there is no room left: 10 copies get at most 300
    // tries, and fewer than 10 may come back.
    for (size_t tries = 0; tries < count * TRIES_PER_COPY && places.size() < count; ++tries) {
        const Point place = candidate(area, along, spread, dice);
        const auto crowds = [&](Point other) {
            const Point gap = other - place;
            // Distances down the sheet count 4/3 as much, to match the flattened spread of
            // `candidate`: a gap of 3 downwards weighs as much as 4 sideways.
            return gap.x * gap.x + gap.y * gap.y * (16.0 / 9) < apart * apart;
        };
        // An empty area means the copies follow 'along' alone and are not confined.
        if (!area.empty() && !contains(area, place)) continue;
        if (std::ranges::any_of(holes, [&](const Polygon& hole) { return contains(hole, place); })) continue;
        if (apart == 0 || std::ranges::none_of(places, crowds)) places.push_back(place);
    }
    // Copies lower on the sheet are drawn later and so overlap those behind them.
    std::ranges::stable_sort(places, {}, &Point::y);
    return places;
}

void scatter(pugi::xml_node element, pugi::xml_node target) {
    const std::vector<std::string> ids = words(element.attribute("of").value());
    if (ids.empty()) throw std::invalid_argument("a <scatter> needs 'of'");
    const std::vector<double> scale = numbersOr(element, "scale", {0.8, 1.2});
    Dice dice(seedOf(element));
    for (const Point place : scatteredPlaces(element, dice)) {
        const double size = dice.between(scale[0], scale[1]), turn = dice.around(element.attribute("spin").as_double());
        pugi::xml_node copy = target.append_child("use");
        // An id listed twice in 'of' is picked twice as often.
        copy.append_attribute("href") = ('#' + ids[dice.below(ids.size())]).c_str();
        // SVG applies these from right to left, so a copy turns and grows about its own origin
        // before it moves into place.
        copy.append_attribute("transform") =
            fmt::format("translate({:.1f} {:.1f}) scale({:.2f}) rotate({:.0f})", place.x, place.y, size, turn).c_str();
    }
}

void blot(pugi::xml_node element, pugi::xml_node target) {
    const std::vector<double> at = numbersOr(element, "at", {0, 0}), radius = numbersOr(element, "r", {20});
    const double rough = element.attribute("rough").as_double(0.2);
    // Larger blots get more corners: a radius of 20 gives 12 + 5 = 17.
    const int corners = 12 + int(radius.front() / 4);
    Dice dice(seedOf(element));
    const double phase = dice.around(PI), otherPhase = dice.around(PI);
    Polygon rim;
    for (int i = 0; i < corners; ++i) {
        const double angle = i * 2 * PI / corners;
        // Whole numbers of waves, 3 and 5 to a turn, make the rim meet itself smoothly. The sum
        // stays within 1.6, so at a 'rough' of 0.2 the waves move the rim by at most 0.16 of the
        // radius, before the jitter of each corner.
        const double wave = std::sin(3 * angle + phase) + std::sin(5 * angle + otherPhase) * 0.6;
        const Point way = onCircle(angle) * (1 + rough * (wave * 0.5 + dice.around(0.6)));
        // One radius makes a round blot; two set its width and height apart.
        rim.push_back({at[0] + way.x * radius.front(), at[1] + way.y * radius.back()});
    }
    target.append_child("path").append_attribute("d") = smoothPath(rim).c_str();
}

void iso(pugi::xml_node element, pugi::xml_node target) { Scene(target, seedOf(element)).draw(element); }

void replace(pugi::xml_node element, void (*draw)(pugi::xml_node element, pugi::xml_node target)) {
    // The group takes the element's place among its siblings, which keeps the painting order of
    // the sheet.
    pugi::xml_node target = element.parent().insert_child_before("g", element);
    // References to the id, and the fill that the shapes inherit, carry on working through the
    // group.
    for (const char* kept : {PLACE_ATTRIBUTE.data(), "id", "transform", "fill", "fill-opacity"}) {
        if (element.attribute(kept)) target.append_copy(element.attribute(kept));
    }
    try {
        draw(element, target);
    } catch (const std::invalid_argument& fault) {
        fail(element, fault.what());
    }
    // Only now can the element go, because `draw` reads its attributes and children.
    element.parent().remove_child(element);
}

}  // namespace

void expandSolids(Sheet& sheet) {
    // Scenes come first, because their floors and walls may hold the other two.
    for (const pugi::xml_node element : sheet.elements({"iso"})) replace(element, iso);
    // Searched for after the scenes are expanded, so that it also finds elements an <iso> has
    // copied into its output.
    for (const pugi::xml_node element : sheet.elements({"scatter"})) replace(element, scatter);
    for (const pugi::xml_node element : sheet.elements({"blot"})) replace(element, blot);
}

}  // namespace bake
