#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

/// Pixels in memory: straight alpha, the top row first. Any thread may make one.
struct Bitmap {
    int width = 0, height = 0;
    /// Pixels per design point.
    float density = 1;
    std::vector<Color> pixels;

    Bitmap() = default;
    Bitmap(int width, int height, Color fill = {0, 0, 0, 0});

    /// Reads a PNG or JPEG file by its full path; nothing when it is missing or damaged.
    static std::optional<Bitmap> load(const std::string& path);
    /// The same, but only the size and density in the file's header; `pixels` stays empty.
    static std::optional<Bitmap> measure(const std::string& path);
    bool savePng(const std::string& path) const;

    Color& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    Color at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    /// Blends `other` over this, with its upper left corner at (x, y).
    void draw(const Bitmap& other, int x, int y);
};

}  // namespace engine
