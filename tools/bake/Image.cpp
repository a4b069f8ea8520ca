/*
 * Measures, cuts, joins and bleeds images, and turns them into PNG or JPEG bytes and back. All of
 * it relies on pixels lying row after row as four bytes of red, green, blue and alpha, which the
 * codecs read and write directly. Density changes no pixel; it is only noted in the encoded
 * header.
 */
#include "tools/bake/Image.h"

#include <png.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace bake {

namespace {

constexpr double POINTS_PER_INCH = 72;
constexpr double INCHES_PER_METRE = 1 / 0.0254;
constexpr int PNG_COMPRESSION = 2;  // higher levels take several times as long and save a tenth
constexpr int JPEG_QUALITY = 92;

// Averages up to nine pixels, fewer at the borders, each weighted by its alpha, so clear ones add
// no colour. The result stays clear.
Pixel averageAround(const Image& image, int x, int y) {
    int r = 0, g = 0, b = 0, weight = 0;
    for (int row = std::max(y - 1, 0); row <= std::min(y + 1, image.height - 1); ++row) {
        for (int column = std::max(x - 1, 0); column <= std::min(x + 1, image.width - 1); ++column) {
            const Pixel& pixel = image.at(column, row);
            r += pixel.r * pixel.a;
            g += pixel.g * pixel.a;
            b += pixel.b * pixel.a;
            weight += pixel.a;
        }
    }
    // With nothing visible nearby there is no colour to take, and the division below would be by
    // zero.
    if (weight == 0) return {};
    return {static_cast<uint8_t>(r / weight), static_cast<uint8_t>(g / weight), static_cast<uint8_t>(b / weight), 0};
}

}  // namespace

Box Image::visibleBox() const {
    // Starts inside out; a right of -1 at the end means that nothing was visible.
    int left = width, top = height, right = -1, bottom = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (at(x, y).a == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            // Rows come in ascending order, so the latest is the lowest.
            bottom = y;
        }
    }
    // Both ends are included: columns 3 to 5 are 3 wide.
    return right < 0 ? Box{0, 0, 1, 1} : Box{left, top, right - left + 1, bottom - top + 1};
}

Image Image::cut(const Box& box) const {
    Image part(box.width, box.height);
    for (int y = 0; y < box.height; ++y) {
        // A box that starts at y -2 gets row 0 three times, for -2, -1 and 0. The image must have
        // at least one pixel to repeat.
        const int row = std::clamp(box.y + y, 0, height - 1);
        for (int x = 0; x < box.width; ++x) part.at(x, y) = at(std::clamp(box.x + x, 0, width - 1), row);
    }
    return part;
}

// Replaces pixels, alpha included, without blending. The other image must fit at this spot, as
// nothing is clipped.
void Image::paste(const Image& other, int x, int y) {
    for (int row = 0; row < other.height; ++row) std::copy_n(&other.at(0, row), other.width, &at(x, y + row));
}

void Image::bleed() {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Working in place is sound because filled pixels keep alpha 0 and so weigh nothing
            // for those after them. Colour therefore spreads by one pixel only.
            if (at(x, y).a == 0) at(x, y) = averageAround(*this, x, y);
        }
    }
}

std::string encodePng(const Image& image, double density) {
    std::string bytes;
    // libpng does not allow its error handler to return, and throwing meets that.
    const auto onError = [](png_structp, png_const_charp message) { throw std::runtime_error(message); };
    const auto onData = [](png_structp png, png_bytep data, size_t size) {
        static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), size);
    };
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &bytes, onData, [](png_structp) {});
    png_set_compression_level(png, PNG_COMPRESSION);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Density 2 is 144 pixels per inch, or 5669 per metre.
    const auto perMetre = static_cast<png_uint_32>(std::lround(density * POINTS_PER_INCH * INCHES_PER_METRE));
    png_set_pHYs(png, info, perMetre, perMetre, PNG_RESOLUTION_METER);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y) png_write_row(png, &image.at(0, y).r);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

std::string encodeJpeg(const Image& image, double density) {
    std::string bytes;
    const auto onData = [](void* out, void* data, int size) {
        static_cast<std::string*>(out)->append(static_cast<const char*>(data), size);
    };
    // The encoder takes four channels but ignores alpha, so clear pixels come out in their stored
    // colour.
    stbi_write_jpg_to_func(onData, &bytes, image.width, image.height, sizeof(Pixel), image.pixels.data(), JPEG_QUALITY);

    // The encoder states no density. In the JFIF header it is a unit and two big-endian numbers.
    constexpr size_t UNIT_OFFSET = 13;
    constexpr char PER_INCH = 1;
    const long dots = std::lround(density * POINTS_PER_INCH);
    // Density 4 is 288 dots per inch: high byte 1, low byte 32.
    const char high = static_cast<char>(dots >> 8), low = static_cast<char>(dots);
    const std::string fields = {PER_INCH, high, low, high, low};
    // Overwrites as many bytes as it puts in, so nothing after the header moves.
    return bytes.replace(UNIT_OFFSET, fields.size(), fields);
}

Image decodeImage(std::string_view bytes) {
    int width = 0, height = 0;
    // Asking for four channels makes pictures without alpha come out as opaque pixels.
    stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &width, &height, nullptr, sizeof(Pixel));
    if (!data) throw std::runtime_error("a baked picture is damaged: remove the baked folder and its cache");
    Image image(width, height);
    std::memcpy(&image.pixels.front().r, data, image.pixels.size() * sizeof(Pixel));
    stbi_image_free(data);
    return image;
}

}  // namespace bake
