#pragma once

#include "tools/bake/solids/Surface.h"

namespace bake::solids {

// Where a group of solids stands in its scene.
struct Placement {
    Vec origin;
    double scale = 1;
    double turn = 0;  // radians, from x towards y

    Vec operator()(Vec local) const;
};

// Draws the children of one <iso> in the order they are written, over their common shadow.
class Scene {
public:
    Scene(pugi::xml_node target, unsigned seed);
    void draw(pugi::xml_node iso);

private:
    using Solid = std::vector<Face>;

    void drawChildren(pugi::xml_node parent, const Placement& place);
    void drawElement(pugi::xml_node element, const Placement& outer);

    void repeat(pugi::xml_node element, const Placement& place);
    void box(pugi::xml_node element, const Placement& place);
    void roof(pugi::xml_node element, const Placement& place, Vec walls, Material wall);
    void hippedRoof(pugi::xml_node element, const Placement& place, Vec size, Material cover);
    void lathe(pugi::xml_node element, const Placement& place);
    void sheet(pugi::xml_node element, const Placement& place);
    void beam(pugi::xml_node element, const Placement& place);
    void foliage(pugi::xml_node element, const Placement& place);
    void sprite(pugi::xml_node element, const Placement& place);
    void floor(pugi::xml_node element, const Placement& place);

    void paint(const Solid& solid, bool creased);
    void decorate(pugi::xml_node target, pugi::xml_node drawing, const Face& face, Vec origin, double scale);
    void castShadow(const std::vector<Vec>& points, double spread = 0);

    pugi::xml_node m_floor, m_shadow, m_solids;
    std::string m_shadowCore, m_shadowEdge;
    Dice m_dice;
};

}  // namespace bake::solids
