#include "engine/render/Font.h"

#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <memory>

#include "engine/core/Forever.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/render/Surface.h"

namespace engine {
namespace {

/// A font file's bytes, read once and shared by all its sizes. Opened by path, each size would read every glyph it
/// meets from the file with a seek and a read of its own, which made the first opening of a dialog with many words
/// wait tens of milliseconds on the system.
class FontFile {
public:
    explicit FontFile(const std::string& path) {
        const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat status {};
        if (descriptor >= 0 && fstat(descriptor, &status) == 0 && status.st_size > 0) {
            // Mapped, the pages are the system's file cache and only those of glyphs in use are ever read.
            void* mapped =
                mmap(nullptr, static_cast<std::size_t>(status.st_size), PROT_READ, MAP_PRIVATE, descriptor, 0);
            if (mapped != MAP_FAILED)
                m_bytes = {static_cast<const char*>(mapped), static_cast<std::size_t>(status.st_size)};
        }
        if (descriptor >= 0) ::close(descriptor);
    }
    ~FontFile() {
        if (!m_bytes.empty()) munmap(const_cast<char*>(m_bytes.data()), m_bytes.size());
    }
    FontFile(const FontFile&) = delete;
    FontFile& operator=(const FontFile&) = delete;

    /// Null when the file could not be read.
    TTF_Font* open(int pixelSize) const {
        if (m_bytes.empty()) return nullptr;
        SDL_RWops* stream = SDL_RWFromConstMem(m_bytes.data(), static_cast<int>(m_bytes.size()));
        return stream ? TTF_OpenFontRW(stream, 1, pixelSize) : nullptr;
    }

private:
    std::string_view m_bytes;
};

struct FontCache {
    FontCache() { TTF_Init(); }
    // The files outlive the fonts that read them.
    std::map<std::string, std::unique_ptr<FontFile>> files;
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
    FontCache& cache = forever<FontCache>();
    auto& font = cache.fonts[{file, std::max(pixelSize, 1)}];
    if (font) return font.get();
    const std::string path = files().resolve(file);
    auto& bytes = cache.files[path];
    if (!bytes && !path.empty()) bytes = std::make_unique<FontFile>(path);
    TTF_Font* face = bytes ? bytes->open(std::max(pixelSize, 1)) : nullptr;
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
