#pragma once

#include <pugixml.hpp>

#include "tools/bake/Source.h"

namespace bake {

/// The attribute in which every loaded element carries its file and line, so that copies of it do too.
inline constexpr std::string_view PLACE_ATTRIBUTE = "_at";

/// Parses a source; bad XML is a SourceError.
pugi::xml_document loadXml(const std::filesystem::path& file);

/// Where an element was written. One that the baker made counts as written where its parent was.
std::string placeOf(pugi::xml_node element);

/// Throws a SourceError with the element's file and line.
[[noreturn]] void fail(pugi::xml_node element, const std::string& message);

/// An attribute that must be there.
std::string required(pugi::xml_node element, const char* attribute);

/// An attribute of numbers between blanks or commas: exactly `count` of them, or any amount when `count` is 0.
std::vector<double> numbers(pugi::xml_node element, const char* attribute, size_t count = 0);

/// An attribute of one number, which may be left out.
double number(pugi::xml_node element, const char* attribute, double fallback);

/// An element and all within it as compact text, without the places.
std::string toXml(pugi::xml_node element);

/// Text made safe to stand in an attribute or between tags.
std::string escaped(std::string_view text);

}  // namespace bake
