/*
 * Turns drawing calls into quads in pixels and sends them to SDL in batches. add() gathers quads
 * of one texture, and flush() closes them as a run when the texture, the clip or the frame
 * changes. Runs for a texture go out at once; those for the window are held until end(), which can
 * then skip a frame equal to the last. With reuse on and the software renderer, runs that stay the
 * same are kept as one picture, and others may draw from copies scaled beforehand. Each begin()
 * needs its end().
 */
#include "engine/render/Canvas.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include "engine/core/Forever.h"
#include "engine/render/Display.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// The software renderer cuts texture coordinates down to whole pixels, so one must not fall just short.
constexpr float TEXEL_NUDGE = 1.f / 128;
/// Frames in a row whose start stays the same before it is kept: a third of a second, which a still view outlasts
/// and a moving one does not reach.
constexpr int STEADY_FRAMES = 20;
// In pixels, added on each side of what is drawn anew when choose() looks for runs to keep.
constexpr float ROOM = 24;
/// How long a scaled copy is kept undrawn, and how many pixels all of them may have.
constexpr long SCALED_FRAMES = 120, SCALED_PIXELS = 1L << 21;
/// Larger pictures are scaled by SDL on each drawing: the ground, and what a view zoomed far in shows.
constexpr int LARGEST_SCALED = 1 << 16, COPIES_A_FRAME = 16;

// Halves go up on both sides of zero, 0.5 to 1 and -0.5 to 0, where std::round would send them
// apart. Points a whole pixel apart stay so.
Vec2 rounded(Vec2 point) { return {std::floor(point.x + 0.5f), std::floor(point.y + 0.5f)}; }

/// The four lines that cut [from, from + length] into two borders and a middle.
std::array<float, 4> cuts(float from, float length, float first, float last) {
    // Length 100 with borders 20 and 30, from 0, is cut at 0, 20, 70 and 100. Length 25 squeezes
    // the borders by half, to 0, 10, 10 and 25, which leaves the middle empty.
    const float squeeze = first + last > length ? length / (first + last) : 1;
    return {from, from + first * squeeze, from + length - last * squeeze, from + length};
}

// Where a frame's picture is read from: a texture, which this does not own, and the rectangle in
// its pixels.
struct Source {
    Texture& texture;
    Rect pixels;
};

Source sourceOf(const SpriteFrame& frame, bool grey) {
    if (!grey) return {*frame.texture, frame.pixels};
    // The grey texture is made for this rectangle alone, so its pixels are counted from zero and
    // not from the frame's place in the larger texture.
    return {frame.texture->grey(frame.pixels), {{}, frame.pixels.size}};
}

}  // namespace

Canvas& canvas() { return forever<Canvas>(); }

void Canvas::begin(Texture* target, Size pixels, const Transform& worldToPixels) {
    m_worldToPixels = worldToPixels;
    // The lowest clip is the whole target. Pushes and pops must balance above it, because add()
    // and flush() read the last entry.
    m_clips.assign(1, {{}, pixels});
    m_holding = !target;
    // For the window nothing goes to SDL yet. Clearing keeps the buffers' capacity for the runs to
    // come.
    if (m_holding) return m_frame.runs.clear(), m_frame.vertices.clear();
    SDL_Renderer* renderer = display().renderer();
    if (!renderer) return;
    SDL_SetRenderTarget(renderer, target->handle());
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
}

void Canvas::end() {
    flush();
    SDL_Renderer* renderer = display().renderer();
    if (!std::exchange(m_holding, false)) {
        if (renderer) SDL_SetRenderTarget(renderer, nullptr);
        return;
    }
    auto& window = m_frame.window;
    // Viewport, output size and display epoch: if one of the seven differs, the last frame cannot
    // stand in for this one. Without a renderer the first six stay 0.
    window = {0, 0, 0, 0, 0, 0, int(display().epoch())};
    if (renderer) {
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_Rect view{};
        SDL_RenderGetViewport(renderer, &view);
        window[0] = view.x, window[1] = view.y, window[2] = view.w, window[3] = view.h;
        SDL_GetRendererOutputSize(renderer, &window[4], &window[5]);
    }
    // The same number of runs and a common start as long as the frame mean that no run differs.
    const bool same = m_frame.window == m_shown.window && m_frame.runs.size() == m_shown.runs.size() &&
                      commonStart() == m_frame.runs.size();
    // With reuse off each frame is sent. Otherwise m_invalid forces one sending and is cleared as
    // it is read.
    m_changedWindow = !m_reusing || std::exchange(m_invalid, false) || !same;
    if (renderer && m_changedWindow) sendFrame();
    // What no frame has drawn for a while goes, and sooner when there is much of it.
    if (m_scaledPixels > SCALED_PIXELS) forgetScaled(m_frameNumber);
    // What this frame asked for is what the next one checks, so a size must be asked for in two
    // frames running before a copy is made.
    std::swap(m_wanted, m_wantedNow);
    m_wantedNow.clear();
    m_madeThisFrame = 0;
    // A copy last used in frame 5 survives while the new number is at most 125, and goes at 126.
    forgetScaled(++m_frameNumber - SCALED_FRAMES);
    std::swap(m_frame, m_shown);
    // The next frame fills the other buffers: they grow now, not in a frame that stands still.
    m_frame.runs.reserve(m_shown.runs.capacity()), m_frame.vertices.reserve(m_shown.vertices.capacity());
}

void Canvas::setReusing(bool reusing) {
    m_reusing = reusing;
    if (!reusing) dropKept();
}

// The serial is compared beside the pointer, since the address of a destroyed texture can come
// back for a new one. `first` may differ, as the two frames pack their vertices separately.
// Comparing bytes makes 0.0 and -0.0 differ, which costs no more than a redraw. The counts are
// compared before the vertices, so memcmp stays within both runs.
bool Canvas::sameRun(const Frame& one, std::size_t i, const Frame& other, std::size_t j) {
    static_assert(sizeof(Vertex) == 2 * sizeof(Vec2) + sizeof(Color), "vertices are compared byte by byte");
    const Run &a = one.runs[i], &b = other.runs[j];
    return a.texture == b.texture && a.serial == b.serial && a.clip == b.clip && a.count == b.count &&
           std::memcmp(&one.vertices[a.first], &other.vertices[b.first], sizeof(Vertex) * a.count) == 0;
}

// Runs A, B, C against A, B, D give 2.
std::size_t Canvas::commonStart() const {
    if (m_frame.window != m_shown.window) return 0;
    std::size_t common = 0;
    while (common < m_frame.runs.size() && common < m_shown.runs.size() && sameRun(m_frame, common, m_shown, common))
        ++common;
    return common;
}

void Canvas::sendFrame() {
    SDL_Renderer* renderer = display().renderer();
    m_keptMask.assign(m_frame.runs.size(), false);
    // keep() may draw into its own texture, so the target, the clip and the clearing below have to
    // come after it.
    if (m_reusing && display().isSoftware()) keep();
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    // This replaces all it covers, so it must go down before the runs that are drawn anew.
    if (!m_keptFrame.runs.empty()) SDL_RenderCopy(renderer, m_kept, nullptr, nullptr);
    for (std::size_t i = 0; i < m_frame.runs.size(); ++i)
        if (!m_keptMask[i]) m_reusing&& display().isSoftware() ? sendScaledOnce(m_frame, i) : sendRun(m_frame, i);
}

// Marks the runs of this frame that `part` holds too, in the same order, and sets `whole` if none
// of `part` is missing. Each run is looked for a few places ahead, and a hit passes over what was
// skipped. For a part A, B, C and a frame A, X, C it marks A and C, and `whole` is false because B
// was skipped.
void Canvas::match(const Frame& part, std::vector<bool>& mask, bool& whole) const {
    // Runs come and go, a few at a time: a walker leaves one picture and enters another.
    constexpr std::size_t REACH = 8;
    mask.assign(m_frame.runs.size(), false);
    whole = true;
    std::size_t next = 0;
    for (std::size_t i = 0; i < m_frame.runs.size() && next < part.runs.size(); ++i) {
        for (std::size_t skip = 0; skip < REACH && next + skip < part.runs.size(); ++skip) {
            if (!sameRun(m_frame, i, part, next + skip)) continue;
            mask[i] = true, whole = whole && skip == 0, next += skip + 1;
            break;
        }
    }
    // Runs of `part` left over when the frame has ended are missing as well.
    whole = whole && next == part.runs.size();
}

// Drops the runs that this frame lacks. Called frame after frame, it leaves only what all of them
// had in common.
void Canvas::narrow(Frame& part) {
    bool whole = false;
    match(part, m_mask, whole);
    copyRuns(m_mask, part);
}

// The copy is built in m_spare and swapped in, so the old buffers serve again. `first` is set anew
// because the vertices close up: runs of 4, 8 and 4 vertices without the middle one start at 0 and
// 4.
void Canvas::copyRuns(const std::vector<bool>& mask, Frame& into) {
    m_spare.runs.clear(), m_spare.vertices.clear();
    for (std::size_t i = 0; i < m_frame.runs.size(); ++i) {
        if (!mask[i]) continue;
        Run run = m_frame.runs[i];
        const auto from = m_frame.vertices.begin() + run.first;
        run.first = static_cast<int>(m_spare.vertices.size());
        m_spare.vertices.insert(m_spare.vertices.end(), from, from + run.count);
        m_spare.runs.push_back(run);
    }
    std::swap(m_spare, into);
}

bool Canvas::keepsOrder(const std::vector<bool>& mask) const {
    // A kept run is drawn before every other: none of those that came before it may touch its pixels.
    m_drawnBefore.clear();
    // Kept runs are not compared with each other, since they keep their order within the picture.
    for (std::size_t i = 0; i < m_frame.runs.size(); ++i) {
        const Rect& bounds = m_frame.runs[i].bounds;
        if (!mask[i]) {
            m_drawnBefore.push_back(bounds);
        } else if (std::ranges::any_of(m_drawnBefore, [&](const Rect& other) { return other.overlaps(bounds); })) {
            return false;
        }
    }
    return true;
}

// Starts from the proven runs in this frame and drops each one that overlaps something drawn anew
// before it. A dropped run is then drawn anew itself and can push out later ones, so one pass in
// order is enough. The margin makes this stricter than keepsOrder(), which the result therefore
// meets: bounds of 10 by 10 count as 58 by 58.
void Canvas::choose(std::vector<bool>& mask) const {
    bool whole = false;
    match(m_proven, mask, whole);
    m_drawnBefore.clear();
    for (std::size_t i = 0; i < m_frame.runs.size(); ++i) {
        const Rect& bounds = m_frame.runs[i].bounds;
        if (mask[i] && std::ranges::any_of(m_drawnBefore, [&](const Rect& other) { return other.overlaps(bounds); }))
            mask[i] = false;
        // With room round what is drawn anew, for it to move a while before it meets what is kept.
        if (!mask[i])
            m_drawnBefore.push_back(
                {bounds.origin - Vec2(ROOM, ROOM), Size(bounds.size.width + 2 * ROOM, bounds.size.height + 2 * ROOM)});
    }
}

// Works with three lists: m_unchanged holds what has stayed the same since the current count
// began, m_proven what had lasted through a whole count, and m_keptFrame what the picture shows.
// On return m_keptMask marks the runs of this frame that the picture covers, which sendFrame()
// then leaves out.
void Canvas::keep() {
    // The picture has the size of one viewport and belongs to one epoch, so a change of either
    // ends it.
    if (m_kept && (m_frame.window != m_shown.window || m_keptEpoch != display().epoch())) dropKept();
    narrow(m_unchanged);
    narrow(m_proven);
    // The picture can be used only if all its runs are still in this frame and none covers
    // something drawn anew beneath it.
    bool valid = false;
    if (!m_keptFrame.runs.empty()) {
        match(m_keptFrame, m_keptMask, valid);
        valid = valid && keepsOrder(m_keptMask);
    }
    bool anew = !valid;
    // Counts frames that are sent: one that end() finds unchanged does not get here unless
    // m_invalid was set.
    if (++m_steadyFrames >= STEADY_FRAMES) {
        // What stayed the same over these frames may be kept from now on.
        m_steadyFrames = 0;
        std::swap(m_proven, m_unchanged);
        m_unchanged = m_frame;
        anew = true;
    }
    if (!anew) return;
    choose(m_mask);
    const auto chosen = static_cast<std::size_t>(std::ranges::count(m_mask, true));
    // A picture that is still good is made again only to hold more runs, as making it means
    // drawing all of them.
    if (valid && chosen <= m_keptFrame.runs.size()) return;
    m_keptMask = m_mask;
    copyRuns(m_keptMask, m_keptFrame);
    // m_keptFrame is empty now, so sendFrame() does not draw the old picture.
    if (chosen == 0) return;

    SDL_Renderer* renderer = display().renderer();
    if (!m_kept) {
        SDL_Window* shown = SDL_RenderGetWindow(renderer);
        const SDL_Surface* surface = shown ? SDL_GetWindowSurface(shown) : nullptr;
        const Uint32 format = surface ? surface->format->format : SDL_GetWindowPixelFormat(shown);
        m_kept = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, m_frame.window[2], m_frame.window[3]);
        m_keptEpoch = display().epoch();
        // Without a texture both the mask and the list are emptied: all runs are drawn as usual,
        // and the next frame sent tries again.
        if (!m_kept) return m_keptMask.assign(m_frame.runs.size(), false), m_keptFrame.runs.clear();
        SDL_SetTextureBlendMode(m_kept, SDL_BLENDMODE_NONE);
    }
    SDL_SetRenderTarget(renderer, m_kept);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (std::size_t i = 0; i < m_keptFrame.runs.size(); ++i) sendScaledOnce(m_keptFrame, i);
    SDL_SetRenderTarget(renderer, nullptr);
}

// Parts a run by texture. Quads that have a scaled copy draw from it, the others from the
// original, and neighbours with the same texture go out together. The order of the quads stays,
// because a later one may cover an earlier one.
void Canvas::sendScaledOnce(const Frame& frame, std::size_t i) {
    const Run& run = frame.runs[i];
    SDL_Texture* sending = run.texture;
    // Sends what is pending under the old texture before switching. For the same texture it does
    // nothing, so the batch goes on growing.
    const auto send = [&](SDL_Texture* texture) {
        if (texture == sending) return;
        if (!m_pending.empty()) sendRun(sending, m_pending, run.clip);
        m_pending.clear();
        sending = texture;
    };
    for (int first = run.first; first < run.first + run.count; first += 4) {
        const Vertex* quad = &frame.vertices[first];
        SDL_Texture* scaled = run.texture ? scaledOnce(run.texture, run.serial, quad) : nullptr;
        send(scaled ? scaled : run.texture);
        if (!scaled) {
            m_pending.insert(m_pending.end(), quad, quad + 4);
            continue;
        }
        int width = 0, height = 0;
        SDL_QueryTexture(scaled, nullptr, nullptr, &width, &height);
        // The whole copy is drawn, so the quad's own texture coordinates give way to these. The
        // nudge is the one add() uses, here as a share of the copy's size.
        const float u = TEXEL_NUDGE / float(width), v = TEXEL_NUDGE / float(height);
        const Vec2 corners[] = {{u, v}, {1, v}, {1, 1}, {u, 1}};
        for (int corner = 0; corner < 4; ++corner)
            m_pending.push_back({quad[corner].position, quad[0].color, corners[corner]});
    }
    // Sends the last textured batch. In a run without a texture `sending` is null already, so this
    // call does nothing and the next line sends the quads.
    send(nullptr);
    if (!m_pending.empty()) sendRun(sending, m_pending, run.clip);
    m_pending.clear();
}

// Returns the quad's part of the texture already scaled to its size on the target, or null when
// the caller should draw the original: the quad is turned, flipped, unevenly coloured, unscaled or
// too large, or its copy is not due yet or failed.
SDL_Texture* Canvas::scaledOnce(SDL_Texture* texture, unsigned serial, const Vertex* quad) {
    // As the software renderer takes a quad for a rectangle: its corners from the upper left, in whole pixels.
    const Vec2 low = quad[0].position, high = quad[2].position;
    // The corners run upper left, upper right, lower right, lower left. If neighbours do not share
    // their x or y, the quad is turned or skewed.
    if (low.y != quad[1].position.y || high.x != quad[1].position.x || high.y != quad[3].position.y ||
        low.x != quad[3].position.x || low.x >= high.x || low.y >= high.y)
        return nullptr;
    // The caller gives all four corners of the copy the first one's colour.
    if (quad[1].color != quad[0].color || quad[2].color != quad[0].color || quad[3].color != quad[0].color)
        return nullptr;
    int extentX = 0, extentY = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &extentX, &extentY);
    // Turns the coordinates back into whole texels. The nudge from add() makes cutting down give
    // the right one: texel 10 of 64 arrives as 10.0078 / 64 and comes back as 10.
    const SDL_Rect part{int(quad[0].uv.x * float(extentX)), int(quad[0].uv.y * float(extentY)), 0, 0};
    const ScaledKey key{serial,
                        part.x,
                        part.y,
                        int(quad[2].uv.x * float(extentX)) - part.x,
                        int(quad[2].uv.y * float(extentY)) - part.y,
                        int(high.x - low.x),
                        int(high.y - low.y)};
    // A flipped picture has a negative width or height here, and one drawn at its own size gains
    // nothing from a copy.
    if (key.width <= 0 || key.height <= 0 || (key.width == key.toWidth && key.height == key.toHeight)) return nullptr;
    // The limit lies beyond each frame number, so this empties the map.
    if (m_scaledEpoch != display().epoch()) forgetScaled(std::numeric_limits<long>::max());
    if (const auto found = m_scaled.find(key); found != m_scaled.end()) {
        // Keeps the copy from being forgotten for another SCALED_FRAMES frames.
        found->second.lastUsed = m_frameNumber;
        return found->second.texture;
    }
    // Only what the last frame drew at that size too, so that a zoom or a growing picture makes no copies.
    if (key.toWidth * key.toHeight > LARGEST_SCALED) return nullptr;
    // And a few a frame, so that no frame takes much longer than it would have.
    if (!m_wanted.contains(key) || m_madeThisFrame >= COPIES_A_FRAME) return m_wantedNow.insert(key), nullptr;
    ++m_madeThisFrame;

    // The pixels are read as they are, and scaled as SDL scales a picture that it blends.
    SDL_Renderer* renderer = display().renderer();
    // This runs in the middle of drawing to the window or to the kept picture, so the target is
    // remembered and set again below.
    SDL_Texture* target = SDL_GetRenderTarget(renderer);
    SDL_Texture* copy =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, key.width, key.height);
    SDL_Surface* read = SDL_CreateRGBSurfaceWithFormat(0, key.width, key.height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, key.toWidth, key.toHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* made = nullptr;
    if (copy && read && scaled) {
        SDL_BlendMode blending = SDL_BLENDMODE_BLEND;
        SDL_GetTextureBlendMode(texture, &blending);
        SDL_SetRenderTarget(renderer, copy);
        // With blending off the texture's own colour and alpha are copied, not mixed with what the
        // new target holds. The texture gets its mode back after the reading, and the copy takes
        // the same mode.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        const SDL_Rect source{key.x, key.y, key.width, key.height};
        SDL_RenderCopy(renderer, texture, &source, nullptr);
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, read->pixels, read->pitch);
        SDL_SetTextureBlendMode(texture, blending);
        SDL_SetRenderTarget(renderer, target);
        if (SDL_SoftStretchLinear(read, nullptr, scaled, nullptr) == 0)
            made = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, key.toWidth,
                                     key.toHeight);
        if (made) {
            SDL_UpdateTexture(made, nullptr, scaled->pixels, scaled->pitch);
            SDL_SetTextureBlendMode(made, blending);
        }
    }
    if (copy) SDL_DestroyTexture(copy);
    SDL_FreeSurface(read);
    SDL_FreeSurface(scaled);
    // Nothing is recorded, so the original is drawn now and a later frame may try again.
    if (!made) return nullptr;
    m_scaled.emplace(key, Scaled{made, m_frameNumber});
    m_scaledPixels += long{key.toWidth} * key.toHeight;
    return made;
}

// Drops the copies last used before that frame and takes their pixels off m_scaledPixels, which
// has to stay the sum over the map. Textures from another epoch are let go without being
// destroyed.
void Canvas::forgetScaled(long usedBefore) {
    const bool alive = m_scaledEpoch == display().epoch();
    std::erase_if(m_scaled, [&](const auto& entry) {
        const auto& [key, scaled] = entry;
        if (scaled.lastUsed >= usedBefore) return false;
        if (alive) SDL_DestroyTexture(scaled.texture);
        m_scaledPixels -= long{key.toWidth} * key.toHeight;
        return true;
    });
    m_scaledEpoch = display().epoch();
}

void Canvas::forgetPictures() {
    dropKept();
    forgetScaled(std::numeric_limits<long>::max());
    m_wanted.clear(), m_wantedNow.clear();
}

void Canvas::dropKept() {
    // A texture from another epoch is only let go, not destroyed.
    if (m_kept && m_keptEpoch == display().epoch()) SDL_DestroyTexture(m_kept);
    m_kept = nullptr;
    // The runs alone say what a Frame holds, so its vertices can stay behind as spare room.
    m_keptFrame.runs.clear(), m_unchanged.runs.clear(), m_proven.runs.clear();
    m_steadyFrames = 0;
}

void Canvas::pushClip(const Rect& world) {
    // The pending quads were added under the old clip, and flush() takes whichever clip is last,
    // so it has to run before the push.
    flush();
    const Rect exact = m_worldToPixels.bounds(world);
    // Both edges are rounded, not the size: 0.4 to 10.6 becomes 0 to 11, and clips that share an
    // edge still meet.
    const Vec2 low = rounded(exact.origin), extent = rounded({exact.right(), exact.top()}) - low;
    // Cut down to the clip around it, so a nested clip cannot reach outside.
    m_clips.push_back(m_clips.back().intersection({low, {extent.x, extent.y}}));
}

void Canvas::popClip() {
    // As in pushClip(), the pending quads must go out while their own clip is still the last.
    flush();
    m_clips.pop_back();
}

void Canvas::fill(const Rect& rect, const Transform& toWorld, Color color) {
    addRect(nullptr, {}, rect, m_worldToPixels * toWorld, color);
}

void Canvas::drawFrame(const SpriteFrame& frame, const Rect& rect, const Transform& toWorld, Color tint,
                       FrameStyle style) {
    auto [texture, pixels] = sourceOf(frame, style.grey);
    // A flip starts at the far edge and gives a negative size: 10 to 30 becomes 30 with a width of
    // -20, which addRect() reads from right to left.
    if (style.flipX) pixels = {{pixels.right(), pixels.origin.y}, {-pixels.size.width, pixels.size.height}};
    if (style.flipY) pixels = {{pixels.origin.x, pixels.top()}, {pixels.size.width, -pixels.size.height}};
    drawTexture(texture, pixels, frame.placeIn(rect, style), toWorld, tint);
}

// Cuts the picture and the rectangle into three by three patches. The corners keep their size
// unless the rectangle is too small, the edges stretch one way and the middle both ways.
void Canvas::drawSliced(const SpriteFrame& frame, const Rect& rect, const Transform& toWorld, Color tint, bool grey) {
    if (frame.slice == Insets{}) return drawFrame(frame, rect, toWorld, tint, {.grey = grey});
    const Source source = sourceOf(frame, grey);
    Texture& texture = source.texture;
    const auto [left, top, right, bottom] = frame.slice;
    const float density = texture.density();
    const auto x = cuts(rect.left(), rect.size.width, left, right),
               y = cuts(rect.bottom(), rect.size.height, bottom, top);
    // Insets are in points and the texture in pixels, so an inset of 8 at a density of 2 takes 16
    // pixels.
    const auto u = cuts(source.pixels.origin.x, source.pixels.size.width, left * density, right * density);
    const auto v = cuts(source.pixels.origin.y, source.pixels.size.height, top * density, bottom * density);
    const Transform toPixels = m_worldToPixels * toWorld;
    const auto at = [&](int column, int row) { return toPixels({x[column], y[row]}); };
    // Texture rows count from the top and the rectangle's from the bottom, hence the 3 - row: its
    // upper edge, row 3, reads v[0].
    const auto pixel = [&](int column, int row) { return Vec2(u[column], v[3 - row]); };
    // A patch without width or height, such as the middle between squeezed borders, adds no quad.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (x[c] < x[c + 1] && y[r] < y[r + 1])
                add(&texture, {at(c, r + 1), at(c + 1, r + 1), at(c + 1, r), at(c, r)},
                    {pixel(c, r + 1), pixel(c + 1, r + 1), pixel(c + 1, r), pixel(c, r)}, tint);
}

void Canvas::drawTexture(Texture& texture, const Rect& pixels, const Rect& rect, const Transform& toWorld, Color tint) {
    addRect(&texture, pixels, rect, m_worldToPixels * toWorld, tint);
}

void Canvas::drawSharp(Texture& texture, Vec2 lowerLeft, const Transform& toWorld, Color tint) {
    Transform toPixels = m_worldToPixels * toWorld;
    // Only the corner moves to a whole pixel. The axes stay, so neither the size nor a rotation
    // changes.
    toPixels.origin = rounded(toPixels(lowerLeft));
    addRect(&texture, {{}, texture.pixelSize()}, {{}, texture.size()}, toPixels, tint);
}

void Canvas::drawQuad(Texture& texture, const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& pixels,
                      const Transform& toWorld, Color tint) {
    const Transform toPixels = m_worldToPixels * toWorld;
    add(&texture, {toPixels(corners[0]), toPixels(corners[1]), toPixels(corners[2]), toPixels(corners[3])}, pixels,
        tint);
}

// Maps one corner and two edges, which for such a transform gives the same four points as mapping
// each corner. The quad starts at the rectangle's upper left, where the first row of pixels
// belongs, so `down` runs against the y axis.
void Canvas::addRect(Texture* texture, const Rect& pixels, const Rect& rect, const Transform& toPixels, Color color) {
    const Vec2 corner = toPixels({rect.left(), rect.top()});
    const Vec2 across = toPixels.xAxis * rect.size.width, down = toPixels.yAxis * -rect.size.height;
    const auto [u0, v0] = pixels.origin;
    const float u1 = u0 + pixels.size.width, v1 = v0 + pixels.size.height;
    add(texture, {corner, corner + across, corner + across + down, corner + down},
        {Vec2(u0, v0), Vec2(u1, v0), Vec2(u1, v1), Vec2(u0, v1)}, color);
}

void Canvas::add(Texture* texture, std::array<Vec2, 4> corners, const std::array<Vec2, 4>& pixels, Color color) {
    const Rect& clip = m_clips.back();
    const auto [left, right] = std::minmax({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
    const auto [low, high] = std::minmax({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
    // What cannot show is dropped before it can break up the batch. The test uses the quad's
    // bounding box, so a turned quad that just misses the clip may still pass.
    if (color.a == 0 || clip.isEmpty() || !clip.overlaps({{left, low}, {right - left, high - low}})) return;
    SDL_Texture* handle = texture ? texture->handle() : nullptr;
    // SDL takes a null texture for a plain fill, so a picture without a handle would show as a
    // coloured quad.
    if (texture && !handle) return;
    const unsigned serial = texture ? texture->serial() : 0;
    // Comes before the new texture is noted, because flush() labels the pending vertices with the
    // old one.
    if (handle != m_texture || serial != m_serial) flush();
    m_texture = handle, m_serial = serial;

    // The software renderer cuts a quad's place and size down separately, which would open seams between neighbours.
    const bool software = display().isSoftware();
    // Without a texture the size of 1 by 1 keeps the division below from dividing by zero.
    const Size extent = texture ? texture->pixelSize() : Size(1, 1);
    for (int i = 0; i < 4; ++i) {
        const Vec2 pixel = software ? rounded(pixels[i]) + Vec2(TEXEL_NUDGE, TEXEL_NUDGE) : pixels[i];
        // The nudge takes a right edge at 64 of 64 just past 1, and min() brings it back.
        const Vec2 uv{std::min(pixel.x / extent.width, 1.f), std::min(pixel.y / extent.height, 1.f)};
        m_vertices.push_back({software ? rounded(corners[i]) : corners[i], color, uv});
    }
}

// Closes the pending quads as one run: copied into m_frame for the window, sent at once for a
// texture. Does nothing when none are pending, so callers need not ask.
void Canvas::flush() {
    if (m_vertices.empty()) return;
    const Rect& clip = m_clips.back();
    if (onBatch) onBatch(m_texture, m_vertices, clip);
    if (m_holding) {
        // An index, not a pointer, since the vertices move when the vector grows.
        const int first = static_cast<int>(m_frame.vertices.size());
        m_frame.vertices.insert(m_frame.vertices.end(), m_vertices.begin(), m_vertices.end());
        float left = m_vertices[0].position.x, right = left, low = m_vertices[0].position.y, high = low;
        for (const Vertex& vertex : m_vertices) {
            left = std::min(left, vertex.position.x), right = std::max(right, vertex.position.x);
            low = std::min(low, vertex.position.y), high = std::max(high, vertex.position.y);
        }
        // A pixel more all round, for rounding and for the filter's reach.
        const Rect bounds = Rect({left - 1, low - 1}, {right - left + 2, high - low + 2}).intersection(clip);
        m_frame.runs.push_back({m_texture, m_serial, clip, bounds, first, static_cast<int>(m_vertices.size())});
    } else if (display().renderer()) {
        sendRun(m_texture, m_vertices, clip);
    }
    // Also cleared without a renderer, so the quads cannot leak into the next batch.
    m_vertices.clear();
}

void Canvas::sendRun(const Frame& frame, std::size_t i) {
    const Run& run = frame.runs[i];
    sendRun(run.texture, std::span(frame.vertices).subspan(run.first, run.count), run.clip);
}

// Needs at least one vertex, which flush() and sendScaledOnce() see to, and four for each quad.
// Eight vertices take 12 indices.
void Canvas::sendRun(SDL_Texture* texture, std::span<const Vertex> vertices, const Rect& clip) {
    const int vertexCount = static_cast<int>(vertices.size()), indexCount = vertexCount / 4 * 6;
    // The indices follow the same pattern for every run, so one list serves them all and only
    // grows: with 12 held it goes on from vertex 8. Each quad is cut into the triangles 0 1 2 and
    // 0 2 3.
    for (int first = static_cast<int>(m_indices.size()) / 6 * 4; first < vertexCount; first += 4)
        m_indices.insert(m_indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    SDL_Renderer* renderer = display().renderer();
    const SDL_Rect area{int(clip.origin.x), int(clip.origin.y), int(clip.size.width), int(clip.size.height)};
    SDL_RenderSetClipRect(renderer, &area);
    const Vertex& first = vertices.front();
    // Position, colour and texture coordinates are read from the same array, each stepping by a
    // whole Vertex.
    SDL_RenderGeometryRaw(renderer, texture, &first.position.x, sizeof(Vertex),
                          reinterpret_cast<const SDL_Color*>(&first.color), sizeof(Vertex), &first.uv.x, sizeof(Vertex),
                          vertexCount, m_indices.data(), indexCount, sizeof(int));
}

}  // namespace engine
