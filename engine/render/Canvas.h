#pragma once

#include <array>
#include <functional>
#include <span>
#include <vector>

#include "engine/render/Frames.h"

struct SDL_Texture;

namespace engine {

/// Collects quads and sends each run with one texture and clip to the display in a single call.
/// What lies outside the clip is dropped here.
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
    void addRect(Texture* texture, const Rect& pixels, const Rect& rect, const Transform& toPixels, Color color);
    void add(Texture* texture, std::array<Vec2, 4> corners, const std::array<Vec2, 4>& pixels, Color color);
    void flush();

    Transform m_worldToPixels;
    std::vector<Rect> m_clips;
    SDL_Texture* m_texture = nullptr;
    std::vector<Vertex> m_vertices;
    std::vector<int> m_indices;
};

Canvas& canvas();

}  // namespace engine
