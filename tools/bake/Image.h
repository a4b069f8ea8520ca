#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bake {

/// Straight alpha.
struct Pixel {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

/// In pixels, from the top left.
struct Box {
    int x = 0, y = 0, width = 0, height = 0;
};

struct Image {
    Image() = default;
    Image(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h) {}

    Pixel& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    const Pixel& at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }

    /// The smallest box around all that is visible; one pixel when nothing is.
    Box visibleBox() const;
    /// Where the box reaches beyond the image, the edge is repeated.
    Image cut(const Box& box) const;
    void paste(const Image& other, int x, int y);
    /// Gives clear pixels the colour of their visible neighbours, so that filtering draws no dark fringe.
    void bleed();

    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;
};

/// `density` is in pixels per point.
std::string encodePng(const Image& image, double density = 1);
std::string encodeJpeg(const Image& image, double density = 1);
Image decodeImage(std::string_view bytes);

}  // namespace bake
