#pragma once

#include <atomic>
#include <string>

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

    /// Any thread may ask for the window to come to the front, restored if it was minimised; the event pump's next
    /// turn brings it there.
    void askToComeToFront();
    /// On the main thread: does what was asked, if anything. True when it was asked.
    bool comeToFrontIfAsked();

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
    std::atomic<bool> m_frontAsked = false;
    unsigned m_epoch = 0;
    std::string m_error;
};

Display& display();

}  // namespace engine
