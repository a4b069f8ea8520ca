#pragma once

#include <cmath>
#include <unordered_map>

#include "tools/bake/Image.h"
#include "tools/bake/Xml.h"

namespace bake {

/// A frame, picture or map as plain SVG that needs nothing else.
struct Drawing {
    int pixels(double points) const { return static_cast<int>(std::lround(points * density)); }
    Box bounds() const { return {0, 0, pixels(width), pixels(height)}; }

    std::string stamp() const;
    Image render(const Box& window) const;

    std::string svg;
    double width = 0;  // in points
    double height = 0;
    double density = 1;
    std::string place;
};

/// What the drawings of an expanded sheet can refer to.
class Definitions {
public:
    /// Ids that the sheets lack are looked for in `fallback`.
    explicit Definitions(const std::vector<pugi::xml_node>& roots, const Definitions* fallback = nullptr);

    /// The drawing of a <frame>, <picture> or <tiles>, with the definitions that it uses and no others.
    Drawing drawingOf(pugi::xml_node element) const;

private:
    pugi::xml_node find(const std::string& id) const;
    void index(pugi::xml_node parent, bool inDefs);

    const Definitions* m_fallback;
    std::unordered_map<std::string, pugi::xml_node> m_byId;
    std::string m_styles;
};

}  // namespace bake
