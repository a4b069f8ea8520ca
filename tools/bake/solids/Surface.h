#pragma once

#include "tools/bake/solids/Paint.h"

namespace bake::solids {

struct Pattern;

struct Material {
    Colour colour;
    const Pattern* pattern = nullptr;

    // "timber" or "planks timber".
    static Material parse(std::string_view text);
};

// One flat, convex side of a solid.
struct Face {
    std::vector<Vec> corners;
    Vec normal;
    Material material;
    bool underEaves = false;

    // `inside` is any point behind the face.
    Face(std::vector<Vec> corners, Vec inside, Material material);

    bool visible() const { return dot(normal, TO_VIEWER) > 1e-6; }
    Polygon onSheet() const;
    // The SVG transform that lays a drawing, in points, on the face's plane with its origin at `origin`.
    std::string transform(Vec origin) const;
    void paint(pugi::xml_node parent, Dice& dice) const;

private:
    Vec across() const;
    Vec upward() const { return cross(normal, across()); }
};

}  // namespace bake::solids
