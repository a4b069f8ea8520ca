#pragma once

#include "Town/GameLayer.h"

class BloodEffect;

/// Keeps the texts over the units of a battle from running into one another, so that a crowded fight still reads.
namespace BattleLabels {

/// Puts a new damage number over a unit's head, in the lane whose way up meets the fewest other numbers and names.
void placeHitNumber(BloodEffect& number, engine::Vec2 head, const GameLayer::RoleTable& roles,
                    const engine::Node& layer);

/// Once a frame, after the units have moved. Speech goes first, then the spoils that fly up, then the damage numbers,
/// oldest first, then the names, those of selected units first. Each text stays where it is; one that would meet a
/// text placed before it is hidden for the frame.
void arrange(const GameLayer::RoleTable& roles, const engine::Node& layer);

}  // namespace BattleLabels
