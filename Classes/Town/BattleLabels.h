#pragma once

#include "Town/GameLayer.h"

class BloodEffect;

/// Where a damage number starts, so that the numbers of a crowded fight rise apart. Which texts show when they still
/// meet is `GameLayer::arrangeLabels`.
namespace BattleLabels {

/// Points kept clear around every label on the map: two side by side stay twice this apart, and do not read as one.
constexpr float MARGIN = 2;

/// Puts a new damage number over a unit's head, in the lane whose way up meets the fewest other numbers and names.
void placeHitNumber(BloodEffect& number, engine::Vec2 head, const GameLayer::RoleTable& roles,
                    const engine::Node& layer);

}  // namespace BattleLabels
