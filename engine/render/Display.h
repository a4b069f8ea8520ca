#pragma once

#include <string>
#include <string_view>

#include "engine/render/Bitmap.h"

struct SDL_Renderer;
struct SDL_Window;

namespace engine {

/// The fewest bits per pixel that a graphics context should have.
struct ContextAttributes {
    int red = 8, green = 8, blue = 8, alpha = 0, depth = 0, stencil = 0;
};

/// The window and its renderer.
class Display {
public:
    /// False when there is no display, with the reason in `error`.
    bool open(const std::string& title, int width, int height, ContextAttributes bits = {});
    /// Draws in software, into memory.
    bool openHeadless(int width, int height);
    void close();
    bool isOpen() const { return m_renderer != nullptr; }
    const std::string& error() const { return m_error; }

    void resize(int width, int height);
    /// Tells the stage the window's present size.
    void syncSize();
    /// From the window's coordinates, which may be coarser than its pixels.
    Vec2 windowToWorld(Vec2 point) const;
    Vec2 worldToWindow(Vec2 point) const;
    void present();
    /// What has been drawn since the last `present`.
    Bitmap capture();

    SDL_Renderer* renderer() const { return m_renderer; }
    bool isSoftware() const { return m_software; }
    /// Changes when the display closes, which takes every texture made until then with it.
    unsigned epoch() const { return m_epoch; }

private:
    bool fail();
    float pixelsPerWindowUnit() const;

    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    bool m_software = false;
    unsigned m_epoch = 0;
    std::string m_error;
};

Display& display();

/// Whether an OpenGL driver that gives this name for its renderer draws on the processor, as it does on a machine with
/// no graphics card. The window then draws with SDL's own software renderer.
bool drawsOnTheProcessor(std::string_view openGlRenderer);

}  // namespace engine
