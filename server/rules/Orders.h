#pragma once

#include <cstdint>

namespace server {

/// The last field of BuildingPlant, which carries every order that a building takes.
enum class OrderMode : int8_t { Plant, Research, MakeOne, Broadcast, MakeMost };

}  // namespace server
