#pragma once

#include <atomic>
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

/// Where a window stands on the desktop and how large its inside is, in the desktop's units, without its frame.
struct WindowPlace {
    int x = 0, y = 0, width = 0, height = 0;
    bool fullScreen = false;
    bool operator==(const WindowPlace&) const = default;
};

/// The window and its renderer. The window opens as it was left, full screen or at its last place and size, and
/// inside the work area with its frame; a place that no screen shows any more gives way to the middle of the screen.
class Display {
public:
    /// False when there is no display, with the reason in `error`. `width` x `height` is the size at first.
    bool open(const std::string& title, int width, int height, ContextAttributes bits = {});
    /// Draws in software, into memory.
    bool openHeadless(int width, int height);
    void close();
    bool isOpen() const { return m_renderer != nullptr; }
    const std::string& error() const { return m_error; }

    /// In a window, out of the full screen.
    void resize(int width, int height);
    /// The desktop's full screen, without a change of mode; the choice is kept for the next start.
    void setFullScreen(bool fullScreen);
    bool isFullScreen() const;
    /// The window as it stands: in full screen, the place and size that it goes back to.
    WindowPlace place() const;
    /// Notes a move or a resize of the window by the desktop, which the next start keeps.
    void noteWindowChanged();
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
    /// Inside the work area of its screen, with the frame, once the frame is known; in the middle of it if `centred`.
    void fitWorkArea(bool centred);
    void keepPlace();
    float pixelsPerWindowUnit() const;

    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    bool m_software = false;
    std::atomic<bool> m_frontAsked = false;
    /// The inside of the window when it is neither full screen nor maximised.
    WindowPlace m_windowed;
    /// It has yet to be shown in a window, and so has no place of its own: the middle of the screen is its place.
    bool m_centred = false;
    unsigned m_epoch = 0;
    std::string m_error;
};

Display& display();

/// Whether an OpenGL driver that gives this name for its renderer draws on the processor, as it does on a machine with
/// no graphics card. The window then draws with SDL's own software renderer.
bool drawsOnTheProcessor(std::string_view openGlRenderer);

}  // namespace engine
