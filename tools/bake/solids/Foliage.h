#pragma once

#include "tools/bake/solids/Paint.h"

namespace bake::solids {

// A leafy mass in the colour `of`: round, or one drooping tier of a conifer; dotted with `fruit` where it has one.
void paintFoliage(pugi::xml_node parent, pugi::xml_node element, Point centre, double radius, Dice& dice);

}  // namespace bake::solids
