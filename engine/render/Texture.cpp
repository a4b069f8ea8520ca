/*
 * Keeps pictures as SDL textures, cached by resolved path. A picture comes in either whole or
 * merely measured; a measured one has its size at once and gets its pixels when `handle` is called
 * with decoding allowed, or from `decode`, which reads several in parallel. Files may be read on
 * other threads, but making textures is left to the thread that calls `decode` or to the step that
 * follows the worker's reading. Each texture notes the display's epoch, and its handle counts as
 * gone once that has changed.
 */
#include "engine/render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <thread>

#include "engine/core/Forever.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/render/Display.h"

namespace engine {
namespace {

/// A picture is converted this many rows at a time, which spares a whole copy of it.
constexpr int STRIP_ROWS = 64;
/// Pictures read at once by `TextureCache::decode`.
constexpr std::size_t MOST_DECODERS = 4;

std::optional<Bitmap> readPicture(const std::string& path, TextureCache::Decoding decoding) {
    // Where measuring fails, the whole picture is read after all.
    auto measured = decoding == TextureCache::Decoding::AtLoad ? std::nullopt : Bitmap::measure(path);
    return measured ? measured : Bitmap::load(path);
}

}  // namespace

Texture::~Texture() {
    // A closed display has already taken its textures with it, so a handle from an earlier epoch
    // must not be destroyed again. `m_handle` is tested first, as `handle` alone could decode a
    // measured picture just to drop it.
    if (m_handle && handle()) SDL_DestroyTexture(m_handle);
}

void Texture::create(int width, int height, float density, int access) {
    static unsigned serials = 0;
    // A fresh serial each time, so also when a measured picture gets its pixels.
    m_serial = ++serials;
    m_pixelSize = {width, height};
    m_density = density;
    m_displayEpoch = display().epoch();
    // Without a handle, the size and density set above still serve for layout.
    if (m_onlyMeasured || !display().isOpen() || width < 1 || height < 1) return;
    m_handle = SDL_CreateTexture(display().renderer(), SDL_PIXELFORMAT_ARGB8888, access, width, height);
    if (m_handle)
        SDL_SetTextureScaleMode(m_handle, SDL_ScaleModeLinear);
    else
        log("no texture of %d x %d: %s", width, height, SDL_GetError());
}

bool Texture::init(const Bitmap& bitmap, std::string sourcePath) {
    // `handle` and `decode` pass this texture's own `m_sourcePath`; the parameter is a copy, so
    // moving it back in keeps the path.
    m_sourcePath = std::move(sourcePath);
    // A bitmap with a size but no pixels is the mark of a measured picture.
    m_onlyMeasured = bitmap.pixels.empty();
    create(bitmap.width, bitmap.height, bitmap.density, SDL_TEXTUREACCESS_STATIC);
    if (!m_handle) return true;
    // Every renderer takes ARGB as it is; given another format, SDL would keep a second copy of the pixels.
    const int pitch = bitmap.width * 4;
    std::vector<Uint32> strip(static_cast<std::size_t>(bitmap.width) * std::min(STRIP_ROWS, bitmap.height));
    // A picture 150 rows high goes in strips of 64, 64 and 22 rows.
    for (int y = 0; y < bitmap.height; y += STRIP_ROWS) {
        const SDL_Rect rows{0, y, bitmap.width, std::min(STRIP_ROWS, bitmap.height - y)};
        const Color* from = bitmap.pixels.data() + static_cast<std::size_t>(y) * bitmap.width;
        // `RGBA32` names the order of bytes in memory, which is that of `Color`; `ARGB8888` names
        // the order within a 32-bit word, hence the strip of `Uint32`.
        SDL_ConvertPixels(rows.w, rows.h, SDL_PIXELFORMAT_RGBA32, from, pitch, SDL_PIXELFORMAT_ARGB8888, strip.data(),
                          pitch);
        SDL_UpdateTexture(m_handle, &rows, strip.data(), pitch);
    }
    SDL_SetTextureBlendMode(m_handle, SDL_BLENDMODE_BLEND);
    return true;
}

bool Texture::init(int pixelWidth, int pixelHeight, float density) {
    create(pixelWidth, pixelHeight, density, SDL_TEXTUREACCESS_TARGET);
    if (m_handle) SDL_SetTextureBlendMode(m_handle, SDL_BLENDMODE_BLEND);
    return true;
}

SDL_Texture* Texture::handle() {
    if (m_onlyMeasured && textures().decoding != TextureCache::Decoding::NotYet) {
        // Cleared before reading, so a file that fails to load is not read again at every call.
        m_onlyMeasured = false;
        if (const auto bitmap = Bitmap::load(m_sourcePath)) init(*bitmap, m_sourcePath);
    }
    // Null without a display, or once it has closed since the texture was made, so callers must be
    // ready for it each time.
    return m_displayEpoch == display().epoch() ? m_handle : nullptr;
}

int Texture::alphaAt(Vec2 pixel) {
    const int x = static_cast<int>(pixel.x), y = static_cast<int>(pixel.y);
    const int width = static_cast<int>(m_pixelSize.width), height = static_cast<int>(m_pixelSize.height);
    // The sign is tested before the conversion, which cuts towards 0: -0.5 would become column 0
    // and pass.
    if (pixel.x < 0 || pixel.y < 0 || x >= width || y >= height) return 0;
    if (!m_alpha) {
        // Set even if nothing can be read; the empty list then stands for "unknown" and spares
        // another try.
        m_alpha.emplace();
        const auto bitmap = m_sourcePath.empty() ? std::nullopt : Bitmap::load(m_sourcePath);
        // A file of another size would not match the index computed below.
        if (bitmap && bitmap->width == width && bitmap->height == height) {
            m_alpha->reserve(bitmap->pixels.size());
            for (const Color& colour : bitmap->pixels) m_alpha->push_back(colour.a);
        }
    }
    // With no alpha to go by, the texture counts as opaque everywhere inside its bounds.
    if (m_alpha->empty()) return 255;
    return (*m_alpha)[static_cast<std::size_t>(y) * width + x];
}

// SDL reads only from what it draws into.
Bitmap Texture::read(const Rect& pixels) {
    // Uses `m_handle` as it is, so the caller must first make sure of it through `handle`, as
    // `grey` does.
    const SDL_Rect part{int(pixels.origin.x), int(pixels.origin.y), int(pixels.size.width), int(pixels.size.height)};
    Bitmap bitmap(part.w, part.h);
    bitmap.density = m_density;
    SDL_Renderer* renderer = display().renderer();
    SDL_Texture* copy = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, part.w, part.h);
    if (!copy) return bitmap;
    // Kept to be put back below, since the caller may be in the midst of drawing into another
    // texture.
    SDL_Texture* target = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, copy);
    // Without blending, the pixels and their alpha arrive unchanged, whatever the new copy held
    // before.
    SDL_SetTextureBlendMode(m_handle, SDL_BLENDMODE_NONE);
    // The software renderer leaves the last quad's tint on the texture.
    SDL_SetTextureColorMod(m_handle, 255, 255, 255);
    SDL_SetTextureAlphaMod(m_handle, 255);
    SDL_RenderCopy(renderer, m_handle, &part, nullptr);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, bitmap.pixels.data(), part.w * 4);
    SDL_SetTextureBlendMode(m_handle, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer, target);
    SDL_DestroyTexture(copy);
    return bitmap;
}

Texture& Texture::grey(const Rect& pixels) {
    for (const auto& [part, texture] : m_greys)
        if (part == pixels) return *texture;
    // Nothing is remembered in this case, so a later call can still make the grey picture.
    if (!handle()) return *this;
    Bitmap bitmap = read(pixels);
    for (Color& pixel : bitmap.pixels)
        pixel.r = pixel.g = pixel.b = static_cast<std::uint8_t>((77 * pixel.r + 150 * pixel.g + 29 * pixel.b) >> 8);
    return *m_greys.emplace_back(pixels, make<Texture>(bitmap)).second;
}

TextureCache& textures() { return forever<TextureCache>(); }

Texture* TextureCache::find(const std::string& file) const {
    const auto found = m_byPath.find(files().resolve(file));
    return found == m_byPath.end() ? nullptr : found->second.get();
}

Texture* TextureCache::add(const std::string& file, const Bitmap& bitmap) {
    // The file may have been loaded while the worker was reading it; the first texture then stays
    // and the new bitmap is dropped.
    if (Texture* loaded = find(file)) return loaded;
    const std::string path = files().resolve(file);
    auto* texture = make<Texture>(bitmap, path);
    // A name that resolves to no path is not cached, or all such names would share one texture.
    if (!path.empty()) m_byPath[path] = texture;
    return texture;
}

Texture* TextureCache::adopt(const std::string& file, const std::optional<Bitmap>& bitmap) {
    if (bitmap) return add(file, *bitmap);
    logMissing("picture", file);
    return nullptr;
}

void TextureCache::decode(const std::vector<Texture*>& wanted) {
    if (decoding == Decoding::NotYet) return;
    std::vector<Texture*> pending;
    for (Texture* texture : wanted) {
        // A texture listed twice is taken once, so it is not decoded and filled twice.
        if (texture && texture->m_onlyMeasured && std::ranges::find(pending, texture) == pending.end())
            pending.push_back(texture);
    }
    // Full size from the start, so each thread writes to an element of its own and none of them
    // moves.
    std::vector<std::optional<Bitmap>> decoded(pending.size());
    // `hardware_concurrency` may give 0 when the number is unknown; the clamp makes that 1.
    const std::size_t threads = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, MOST_DECODERS);
    for (std::size_t first = 0; first < pending.size(); first += threads) {
        // These threads are joined at the end of each round. With 4 threads, 10 pictures go as 4,
        // 4 and 2, the first of each round on the calling thread.
        std::vector<std::jthread> others;
        const std::size_t end = std::min(pending.size(), first + threads);
        for (std::size_t i = first + 1; i < end; ++i)
            others.emplace_back([&, i] { decoded[i] = Bitmap::load(pending[i]->m_sourcePath); });
        decoded[first] = Bitmap::load(pending[first]->m_sourcePath);
    }
    for (std::size_t i = 0; i < pending.size(); ++i) {
        Texture& texture = *pending[i];
        // Cleared even when decoding failed, so that `handle` does not read the file once more.
        texture.m_onlyMeasured = false;
        if (decoded[i]) texture.init(*decoded[i], texture.m_sourcePath);
    }
}

Texture* TextureCache::load(const std::string& file) {
    Texture* loaded = find(file);
    return loaded ? loaded : adopt(file, readPicture(files().resolve(file), decoding));
}

void TextureCache::loadAsync(const std::string& file, const void* owner, Callback callback) {
    const unsigned id = m_nextRequest++;
    m_requests[id] = {owner, std::move(callback)};
    // This reference keeps a texture found now from `removeUnused` until the callback has had it.
    const RefPtr<Texture> loaded = find(file);
    const auto decoded = std::make_shared<std::optional<Bitmap>>();
    // The path and the decoding mode are settled here, so the reading step touches neither the
    // cache nor its settings.
    m_worker.run(
        [decoded, path = loaded ? "" : files().resolve(file), when = decoding] { *decoded = readPicture(path, when); },
        [this, id, file, loaded, decoded] {
            // Taken out before the callback runs, so that the callback may itself request or
            // cancel. A request no longer there was cancelled, and its picture is dropped.
            const auto request = m_requests.extract(id);
            if (!request) return;
            // The exchange empties the shared result, so the decoded pixels are freed before the
            // callback runs.
            Texture* texture = loaded ? loaded.get() : adopt(file, std::exchange(*decoded, {}));
            if (request.mapped().callback) request.mapped().callback(texture);
        });
}

void TextureCache::cancelAsync(const void* owner) {
    // Reading that has begun goes on; only its callback is dropped.
    std::erase_if(m_requests, [owner](const auto& entry) { return entry.second.owner == owner; });
}

void TextureCache::remove(const std::string& file) { m_byPath.erase(files().resolve(file)); }

void TextureCache::removeUnused() {
    // A count of 1 is the map's own reference.
    std::erase_if(m_byPath, [](const auto& entry) { return entry.second->refCount() == 1; });
}

void TextureCache::clear() {
    // Stopped first, because the worker's finishing step uses both maps cleared below.
    m_worker.stop();
    m_requests.clear();
    m_byPath.clear();
}

}  // namespace engine
