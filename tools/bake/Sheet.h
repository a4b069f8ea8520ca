#pragma once

#include <initializer_list>
#include <span>

#include "tools/bake/Xml.h"

namespace bake {

/// An art source on its way to plain SVG.
struct Sheet {
    pugi::xml_node root;
    /// The roots of art/shared/*.svg. They are expanded before the others, which must only read them.
    std::span<const pugi::xml_node> shared;

    /// The `<tag name="name">` under the root or the `<defs>` of this sheet, else of a shared one; or null.
    pugi::xml_node definition(const char* tag, const std::string& name) const;

    /// The outermost elements with one of these tags, in document order. Those in a `<template>` do not count.
    std::vector<pugi::xml_node> elements(std::initializer_list<std::string_view> tags) const;
};

/// Puts the elements of some XML text where `element` stood. Errors in them are reported at its line.
void replaceWith(pugi::xml_node element, const std::string& xml);

// An expander rewrites its own elements of a sheet into plain SVG, <frame> and <animation>, and reports a fault with
// fail(). Sheets are expanded side by side, so it keeps no state. Sheet.cpp lists them in the order that they run.
void expandFigures(Sheet& sheet);
void expandTemplates(Sheet& sheet);
void expandCutouts(Sheet& sheet);
void expandSolids(Sheet& sheet);

/// Runs every expander.
void expand(Sheet& sheet);

}  // namespace bake
