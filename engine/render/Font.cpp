#include "engine/render/Font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <memory>

#include "engine/core/Forever.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/render/Surface.h"

namespace engine {
namespace {

struct FontCache {
    FontCache() { TTF_Init(); }
    std::map<std::pair<std::string, int>, std::unique_ptr<Font>> fonts;
};

/// The glyphs grown by `radius` on every side, in one colour. Growing the bitmap keeps the letters' spacing exactly.
Bitmap outlineOf(const Bitmap& glyphs, int radius, Color color) {
    Bitmap result(glyphs.width + 2 * radius, glyphs.height + 2 * radius, color.withAlpha(0));
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const int weight = int(std::clamp(float(radius) + 1.2f - Vec2(dx, dy).length(), 0.f, 1.f) * color.a);
            for (int y = 0; weight > 0 && y < glyphs.height; ++y) {
                const Color* from = glyphs.pixels.data() + y * glyphs.width;
                Color* to = &result.at(radius + dx, y + radius + dy);
                for (int x = 0; x < glyphs.width; ++x)
                    if (const int alpha = from[x].a * weight / 255; alpha > to[x].a) to[x].a = std::uint8_t(alpha);
            }
        }
    }
    return result;
}

}  // namespace

Font* Font::get(const std::string& file, int pixelSize) {
    auto& font = forever<FontCache>().fonts[{file, std::max(pixelSize, 1)}];
    if (font) return font.get();
    const std::string path = files().resolve(file);
    TTF_Font* face = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), std::max(pixelSize, 1));
    if (!face) {
        logMissing("font", file);
        return nullptr;
    }
    TTF_SetFontHinting(face, TTF_HINTING_LIGHT);
    font.reset(new Font(face));
    return font.get();
}

bool Font::draws(char32_t character) const { return TTF_GlyphIsProvided32(static_cast<TTF_Font*>(m_face), character); }

int Font::lineHeight() const { return TTF_FontHeight(static_cast<TTF_Font*>(m_face)); }

int Font::width(std::string_view line) const {
    int width = 0;
    TTF_SizeUTF8(static_cast<TTF_Font*>(m_face), std::string(line).c_str(), &width, nullptr);
    return width;
}

Bitmap Font::render(std::string_view line, Color color, int outline, Color outlineColor) const {
    const SDL_Color ink{color.r, color.g, color.b, color.a};
    Bitmap glyphs = takeSurface(TTF_RenderUTF8_Blended(static_cast<TTF_Font*>(m_face), std::string(line).c_str(), ink))
                        .value_or(Bitmap(0, lineHeight()));
    if (outline <= 0) return glyphs;
    Bitmap result = outlineOf(glyphs, outline, outlineColor);
    for (Color& pixel : glyphs.pixels)
        if (pixel.a == 0) pixel = outlineColor.withAlpha(0);
    result.draw(glyphs, outline, outline);
    return result;
}

}  // namespace engine
