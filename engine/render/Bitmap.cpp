/*
 * Decodes PNG and JPEG files into RGBA pixels, and blends and saves such bitmaps. Size and density
 * are read here from the raw header bytes, while SDL_image decodes the picture: load() checks the
 * size before decoding, and measure() goes no further than the header. Decoded surfaces pass
 * through takeSurface(), which takes them over and frees them.
 */
#include "engine/render/Bitmap.h"

#include <SDL_image.h>

#include <algorithm>
#include <fstream>
#include <mutex>
#include <string_view>
#include <utility>

#include "engine/io/Files.h"
#include "engine/render/Surface.h"

namespace engine {
namespace {

constexpr float POINTS_PER_INCH = 72, INCHES_PER_METRE = 39.3701f;
/// In pixels. A damaged header could otherwise ask for all the memory there is.
constexpr unsigned LONGEST_SIDE = 8192;

// The first byte weighs most: 1, 2 gives 258.
unsigned bigEndian(std::string_view bytes) {
    unsigned value = 0;
    for (const unsigned char byte : bytes) value = value << 8 | byte;
    return value;
}

/// From the resolution in a PNG's pHYs chunk or a JPEG's JFIF header, to the nearest eighth; 1 when none is given.
float densityOf(std::string_view file) {
    // Only the horizontal resolution counts, and only when the unit byte is 1, which means per
    // metre in a PNG and per inch in a JPEG.
    const std::string_view head = file.substr(0, 128);
    float dotsPerInch = 0;
    if (const auto chunk = head.find("pHYs"); chunk != head.npos && chunk + 12 < head.size() && head[chunk + 12] == 1)
        dotsPerInch = static_cast<float>(bigEndian(head.substr(chunk + 4, 4))) / INCHES_PER_METRE;
    else if (head.size() > 16 && head.substr(6, 4) == "JFIF" && head[13] == 1)
        dotsPerInch = static_cast<float>(bigEndian(head.substr(14, 2)));
    // 5669 dots per metre are 143.99 per inch, or 1.9999 per point, which rounds to 2. 100 per
    // inch gives 11.11 eighths, so 1.375.
    const float density = std::round(dotsPerInch / POINTS_PER_INCH * 8) / 8;
    return density > 0 ? density : 1;
}

/// The width and height in a PNG's first chunk or a JPEG's frame header.
std::optional<std::pair<int, int>> sizeOf(std::string_view file) {
    const auto number = [file](std::size_t at, std::size_t bytes) {
        return static_cast<int>(bigEndian(file.substr(at, bytes)));
    };
    // The signature takes 8 bytes, the first chunk's length and name 4 each, so the width is at 16
    // and the height at 20.
    if (file.size() >= 24 && file.starts_with("\x89PNG")) return {{number(16, 4), number(20, 4)}};
    if (!file.starts_with("\xFF\xD8")) return {};
    // A segment is a marker of two bytes and a length that counts itself but not the marker: from
    // 2, a length of 16 leads to 20.
    for (std::size_t at = 2; at + 9 <= file.size(); at += 2 + number(at + 2, 2)) {
        const int marker = number(at, 2);
        // These markers open a frame header, which holds the height before the width.
        if (marker >= 0xFFC0 && marker <= 0xFFC2) return {{number(at + 7, 2), number(at + 5, 2)}};
    }
    return {};
}

// draw() calls this only for a top alpha of 1 to 254, so `alpha` is not 0. A top alpha of 128 over
// an opaque pixel gives `below` 127 and `alpha` 255.
Color over(Color top, Color bottom) {
    const int below = bottom.a * (255 - top.a) / 255, alpha = top.a + below;
    const auto mix = [&](int t, int b) { return static_cast<std::uint8_t>((t * top.a + b * below) / alpha); };
    return {mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), static_cast<std::uint8_t>(alpha)};
}

}  // namespace

std::optional<Bitmap> takeSurface(SDL_Surface* surface) {
    // Only a whole surface's conversion heeds a palette or a colour key.
    if (surface && (surface->format->palette || SDL_HasColorKey(surface)))
        SDL_FreeSurface(std::exchange(surface, SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0)));
    // Also reached when the conversion above failed; the old surface is freed by then.
    if (!surface) return {};
    Bitmap bitmap(surface->w, surface->h);
    // Rows of a surface may be padded, while the bitmap's are packed, so each side has its own row
    // length.
    SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
                      SDL_PIXELFORMAT_RGBA32, bitmap.pixels.data(), surface->w * 4);
    SDL_FreeSurface(surface);
    return bitmap;
}

Bitmap::Bitmap(int width, int height, Color fill)
    : width(width), height(height), pixels(static_cast<std::size_t>(width) * height, fill) {}

std::optional<Bitmap> Bitmap::load(const std::string& path) {
    static std::once_flag decoders;
    std::call_once(decoders, IMG_Init, IMG_INIT_PNG | IMG_INIT_JPG);
    const auto file = readFile(path);
    const auto size = file ? sizeOf(*file) : std::nullopt;
    // Compared as unsigned, a size that came out negative is huge and is refused too.
    if (!size || std::max<unsigned>(size->first, size->second) > LONGEST_SIDE) return {};
    // The stream borrows the bytes in `file`, which must outlive it.
    SDL_RWops* stream = SDL_RWFromConstMem(file->data(), static_cast<int>(file->size()));
    auto bitmap = takeSurface(IMG_isPNG(stream)   ? IMG_LoadPNG_RW(stream)
                              : IMG_isJPG(stream) ? IMG_LoadJPG_RW(stream)
                                                  : nullptr);
    SDL_RWclose(stream);
    if (bitmap) bitmap->density = densityOf(*file);
    return bitmap;
}

std::optional<Bitmap> Bitmap::measure(const std::string& path) {
    constexpr std::size_t HEAD_BYTES = 2048;
    std::string head(HEAD_BYTES, 0);
    // A file shorter than the buffer makes read() fail, but gcount() still tells how much arrived.
    head.resize(static_cast<std::size_t>(std::ifstream(path, std::ios::binary).read(head.data(), HEAD_BYTES).gcount()));
    const auto size = sizeOf(head);
    if (!size) return {};
    Bitmap bitmap;
    std::tie(bitmap.width, bitmap.height) = *size;
    bitmap.density = densityOf(head);
    return bitmap;
}

bool Bitmap::savePng(const std::string& path) const {
    // The surface borrows the pixels and saving only reads them, so the const_cast changes nothing
    // and freeing the surface leaves them in place.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color*>(pixels.data()), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_RGBA32);
    const bool saved = surface && IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return saved;
}

void Bitmap::draw(const Bitmap& other, int x, int y) {
    // Both loops cover only what falls inside this bitmap: with x at -3 the columns start at 3.
    for (int row = std::max(0, -y); row < std::min(other.height, height - y); ++row) {
        for (int column = std::max(0, -x); column < std::min(other.width, width - x); ++column) {
            const Color top = other.at(column, row);
            Color& bottom = at(x + column, y + row);
            if (bottom.a == 0 || top.a == 255)
                bottom = top;  // even a clear pixel brings its colour, which filtering will mix in
            else if (top.a > 0)
                bottom = over(top, bottom);
        }
    }
}

}  // namespace engine
