#pragma once

#include <cstdint>

/// The game's numbers that stand in no table. The client learns them on entering the game.
namespace server::balance {

// What one diamond buys.
inline constexpr int SECONDS_PER_DIAMOND = 60;
inline constexpr int GOLD_PER_DIAMOND = 50;
inline constexpr int WOOD_PER_DIAMOND = 40;
inline constexpr int STONE_PER_DIAMOND = 30;
inline constexpr int STEEL_PER_DIAMOND = 15;

inline constexpr int HEALING_SPEED = 100;  // hundredths of a hit point per second

// The happiness that a won fight gives and a lost one takes.
inline constexpr int RAID_HAPPINESS_AT_STAKE = 2;
inline constexpr int DUNGEON_HAPPINESS_AT_STAKE = 2;
inline constexpr int TOWN_HAPPINESS_AT_STAKE = 3;

inline constexpr int DRAW_TICKET = 6001;  // the item that turns the lucky wheel
/// What a guest harvests from each house and producer of a neighbour's town, for each of its levels.
inline constexpr int HARVEST_PER_LEVEL = 15;

// The player levels at which features open.
inline constexpr int16_t WORLD_MAP_LEVEL = 4;
inline constexpr int16_t CHAT_LEVEL = 5;
inline constexpr int16_t WORLD_CHAT_LEVEL = 5;
inline constexpr int16_t LUCK_DRAW_LEVEL = 6;
inline constexpr int16_t HERO_LEVEL = 8;
inline constexpr int16_t RANKING_LEVEL = 10;
inline constexpr int16_t DUNGEON_LEVEL = 12;

}  // namespace server::balance
