#pragma once

#include <random>
#include <string_view>

#include "tools/bake/Xml.h"
#include "tools/bake/solids/Geometry.h"

namespace bake::solids {

struct Colour {
    double red = 0, green = 0, blue = 0;

    // "#RRGGBB" or a name from the palette.
    static Colour parse(std::string_view text);
    // Above 0 warmer and lighter, below 0 cooler and darker; -1 is deep shade.
    Colour lit(double light) const;
    Colour mixed(Colour other, double share) const;
    std::string text() const;
};

constexpr Colour OUTLINE{0x2B, 0x21, 0x18};

// The same numbers on every machine, which the standard distributions do not promise.
class Dice {
public:
    explicit Dice(unsigned seed) : m_engine(seed) {}
    double between(double low, double high) { return low + (high - low) * (m_engine() / 4294967296.0); }
    double around(double reach) { return between(-reach, reach); }
    size_t below(size_t count) { return m_engine() % count; }

private:
    std::mt19937 m_engine;
};

void fill(pugi::xml_node parent, const std::string& path, Colour colour, double opacity = 1);
void stroke(pugi::xml_node parent, const std::string& path, Colour colour, double width, double opacity = 1);
pugi::xml_node group(pugi::xml_node parent, const std::string& transform);

// The numbers in an attribute; those that it leaves out come from `defaults`.
std::vector<double> numbersOr(pugi::xml_node node, const char* name, std::vector<double> defaults);
// Lists of numbers with ';' between them.
std::vector<std::vector<double>> numberLists(pugi::xml_node node, const char* name);
Polygon pairUp(const std::vector<double>& values);

}  // namespace bake::solids
