#pragma once

#include <array>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <vector>

#include "engine/render/Frames.h"

struct SDL_Texture;

namespace engine {

/// Collects quads and sends each run with one texture and clip to the display in a single call.
/// What lies outside the clip is dropped here. A frame for the window is held until its end and set against the one
/// that the window shows: when it is the same picture, nothing is sent. On the software renderer, the runs that have
/// stayed the same for a while (the ground, the buildings that nothing walks behind, the HUD) are drawn once, in
/// order, into a picture of the window's own format, which later frames copy before drawing the rest in order. A run
/// is kept only while nothing drawn before it that is drawn anew touches its pixels, so the picture is the same.
class Canvas {
public:
    /// In target pixels; `uv` is a fraction of the texture.
    struct Vertex {
        Vec2 position;
        Color color;
        Vec2 uv;
    };

    /// Clears the target, the window when it is null, and draws into it until `end`.
    void begin(Texture* target, Size pixels, const Transform& worldToPixels);
    void end();
    /// Whether the last frame for the window changed what it shows. False when that was the same picture, in which
    /// case nothing was sent and it need not be presented.
    bool changedWindow() const { return m_changedWindow; }
    /// The next frame for the window is sent in full, as after a part of it was uncovered.
    void invalidate() { m_invalid = true; }
    /// Off, every frame for the window is sent in full onto a cleared window. The pictures are the same either way.
    void setReusing(bool reusing);
    /// Lets go of the kept picture and the scaled copies, which another scene would not draw.
    void forgetPictures();
    /// How many runs of the window's frame the kept picture stands in for.
    int keptRuns() const { return static_cast<int>(m_keptFrame.runs.size()); }

    // Rectangles are in the space that `toWorld` starts from.
    void fill(const Rect& rect, const Transform& toWorld, Color color);
    /// Stretches the frame's untrimmed box over `rect`.
    void drawFrame(const SpriteFrame& frame, const Rect& rect, const Transform& toWorld, Color tint,
                   FrameStyle style = {});
    /// The same, but the frame's slice borders keep their size, or shrink together where `rect` is too small for them.
    void drawSliced(const SpriteFrame& frame, const Rect& rect, const Transform& toWorld, Color tint,
                    bool grey = false);
    /// Stretches `pixels` of the texture, counted from its upper left, over `rect`.
    void drawTexture(Texture& texture, const Rect& pixels, const Rect& rect, const Transform& toWorld, Color tint);
    /// The whole texture at its own size, moved onto the pixel grid so that text stays sharp.
    void drawSharp(Texture& texture, Vec2 lowerLeft, const Transform& toWorld, Color tint);
    /// Any four corners, in order around the edge, each with its pixel of the texture.
    void drawQuad(Texture& texture, const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& pixels,
                  const Transform& toWorld, Color tint);

    /// Until the matching pop, drawing stays inside this world rectangle as well.
    void pushClip(const Rect& world);
    void popClip();
    /// Whether anything drawn inside this world rectangle could be seen.
    bool canSee(const Rect& world) const { return m_worldToPixels.bounds(world).overlaps(m_clips.back()); }

    /// Sees each call to the display: four vertices a quad, and the clip in pixels.
    std::function<void(SDL_Texture*, std::span<const Vertex>, const Rect& clip)> onBatch;

private:
    /// A run of quads with one texture and clip, held for the end of the window's frame.
    struct Run {
        SDL_Texture* texture;
        unsigned serial;
        Rect clip;
        /// The pixels that it may touch.
        Rect bounds;
        int first, count;  // of the frame's vertices
    };
    struct Frame {
        std::vector<Run> runs;
        std::vector<Vertex> vertices;
        /// What the window was like: its view in pixels, its size, and the display's epoch.
        std::array<int, 7> window{};
    };
    static bool sameRun(const Frame& one, std::size_t i, const Frame& other, std::size_t j);
    /// How many runs at the start of `m_frame` are those of `m_shown`.
    std::size_t commonStart() const;
    void sendFrame();
    void sendRun(const Frame& frame, std::size_t i);
    void sendRun(SDL_Texture* texture, std::span<const Vertex> vertices, const Rect& clip);

    // The kept picture
    /// Brings it up to date with the frame, and marks the frame's runs that it stands in for in `m_keptMask`.
    void keep();
    /// Marks in `mask` the frame's runs that are those of `part`, in order; `whole` when all of them are there.
    void match(const Frame& part, std::vector<bool>& mask, bool& whole) const;
    /// Leaves of `part` what is still in the frame.
    void narrow(Frame& part);
    void copyRuns(const std::vector<bool>& mask, Frame& into);
    /// Whether the marked runs may be drawn before all the others with the same picture as a result.
    bool keepsOrder(const std::vector<bool>& mask) const;
    /// Marks the runs that have stayed the same and may be drawn first.
    void choose(std::vector<bool>& mask) const;
    void dropKept();

    // Pictures scaled once
    /// Sends the run with each upright, unmirrored quad of one colour that is drawn at another size than its pixels
    /// taken from a copy scaled to that size, as the software renderer scales it on each drawing.
    void sendScaledOnce(const Frame& frame, std::size_t i);
    /// The copy for that quad, or null where SDL's own way is the one to take.
    SDL_Texture* scaledOnce(SDL_Texture* texture, unsigned serial, const Vertex* quad);
    /// Lets go of the copies that no frame has drawn since that one.
    void forgetScaled(long usedBefore);

    void addRect(Texture* texture, const Rect& pixels, const Rect& rect, const Transform& toPixels, Color color);
    void add(Texture* texture, std::array<Vec2, 4> corners, const std::array<Vec2, 4>& pixels, Color color);
    void flush();

    Transform m_worldToPixels;
    std::vector<Rect> m_clips;
    SDL_Texture* m_texture = nullptr;
    unsigned m_serial = 0;
    std::vector<Vertex> m_vertices;
    std::vector<int> m_indices;

    bool m_holding = false, m_changedWindow = true, m_invalid = true, m_reusing = true;
    Frame m_frame, m_shown;
    SDL_Texture* m_kept = nullptr;
    unsigned m_keptEpoch = 0;
    /// What the kept picture holds; what has stayed the same in the frames of this round, and in all of the last one.
    Frame m_keptFrame, m_unchanged, m_proven, m_spare;
    std::vector<bool> m_keptMask, m_mask;
    mutable std::vector<Rect> m_drawnBefore;
    int m_steadyFrames = 0;

    struct ScaledKey {
        unsigned serial;
        int x, y, width, height, toWidth, toHeight;
        auto operator<=>(const ScaledKey&) const = default;
    };
    struct Scaled {
        SDL_Texture* texture;
        long lastUsed;
    };
    std::map<ScaledKey, Scaled> m_scaled;
    /// The sizes asked for without a copy, in the last frame and in this one.
    std::set<ScaledKey> m_wanted, m_wantedNow;
    unsigned m_scaledEpoch = 0;
    long m_frameNumber = 0, m_scaledPixels = 0;
    int m_madeThisFrame = 0;
    std::vector<Vertex> m_pending;
};

Canvas& canvas();

}  // namespace engine
