#pragma once

#include <cstdint>

/// The game's numbers that stand in no table. The client learns them on entering the game.
namespace server::balance {

// What one diamond buys.
inline constexpr int kSecondsPerDiamond = 60;
inline constexpr int kGoldPerDiamond = 50;
inline constexpr int kWoodPerDiamond = 40;
inline constexpr int kStonePerDiamond = 30;
inline constexpr int kSteelPerDiamond = 15;

inline constexpr int kHealingSpeed = 100;  // hundredths of a hit point per second

inline constexpr int DRAW_TICKET = 6001;  // the item that turns the lucky wheel

// The player levels at which features open.
inline constexpr int16_t kWorldMapLevel = 4;
inline constexpr int16_t kChatLevel = 5;
inline constexpr int16_t kWorldChatLevel = 5;
inline constexpr int16_t kLuckDrawLevel = 6;
inline constexpr int16_t kHeroLevel = 8;
inline constexpr int16_t kRankingLevel = 10;
inline constexpr int16_t kDungeonLevel = 12;

}  // namespace server::balance
