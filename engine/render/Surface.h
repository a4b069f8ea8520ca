#pragma once

#include <SDL.h>

#include <optional>

#include "engine/render/Bitmap.h"

namespace engine {

/// The pixels of a surface in any format, which is freed. Nothing for a null one.
std::optional<Bitmap> takeSurface(SDL_Surface* surface);

}  // namespace engine
