#include "engine/render/Display.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/core/Forever.h"
#include "engine/core/Log.h"
#include "engine/io/Settings.h"
#include "engine/scene/Stage.h"

namespace engine {
namespace {

constexpr int MIN_WIDTH = 568, MIN_HEIGHT = 320;
/// Beyond these shapes, so much would be cropped that the HUD's parts collide. The wider takes in all "21:9" screens.
constexpr SDL_Point NARROWEST_VIEW{4, 3}, WIDEST_VIEW{12, 5};

/// How much of a window must be on some screen for it to be found and taken hold of there again.
constexpr int LEAST_SHOWN = 64;
/// The settings that keep the window's state for the next start.
constexpr const char *KEPT_FULL_SCREEN = "window_full_screen", *KEPT_X = "window_x", *KEPT_Y = "window_y",
                     *KEPT_WIDTH = "window_width", *KEPT_HEIGHT = "window_height";

bool isOnAScreen(const WindowPlace& place) {
    const SDL_Rect window{place.x, place.y, place.width, place.height};
    for (int screen = 0; screen < SDL_GetNumVideoDisplays(); ++screen) {
        SDL_Rect bounds, shown;
        if (SDL_GetDisplayBounds(screen, &bounds) == 0 && SDL_IntersectRect(&window, &bounds, &shown) &&
            shown.w >= LEAST_SHOWN && shown.h >= LEAST_SHOWN)
            return true;
    }
    return false;
}

/// As the last start left it, or of the size asked for; without a place, or with one that no screen shows, centred.
WindowPlace keptPlace(int width, int height, bool& centred) {
    const Settings& kept = settings();
    WindowPlace place{kept.getInt(KEPT_X), kept.getInt(KEPT_Y), std::max(MIN_WIDTH, kept.getInt(KEPT_WIDTH, width)),
                      std::max(MIN_HEIGHT, kept.getInt(KEPT_HEIGHT, height)), kept.getBool(KEPT_FULL_SCREEN)};
    centred = kept.getString(KEPT_X).empty() || kept.getString(KEPT_Y).empty() || !isOnAScreen(place);
    return place;
}

/// Shrinks a length of the window with its frame into the room that a work area has, and places it in the middle of
/// that room where it had to shrink or where it is `centred`.
void fitInto(int& position, int& length, int start, int room, int frameBefore, int frame, int least, bool centred) {
    if (length + frame > room) length = std::max(least, room - frame), centred = true;
    if (centred) position = start + (room - length - frame) / 2 + frameBefore;
}

/// The part of the window that is drawn into, in pixels. The rest is black.
SDL_Rect viewOf(SDL_Renderer* renderer) {
    SDL_Rect view{};
    SDL_RenderGetViewport(renderer, &view);
    return view;
}

Vec2 cornerOf(const SDL_Rect& rect) { return {rect.x, rect.y}; }

/// With no display, SDL falls back on drivers that show nothing. They count only when they were asked for.
bool fellBackOnNothing() {
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    return (driver == "offscreen" || driver == "dummy" || driver == "evdev") && !SDL_GetHint(SDL_HINT_VIDEODRIVER);
}

void requestContext(const ContextAttributes& bits) {
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, bits.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, bits.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, bits.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, bits.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, bits.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, bits.stencil);
}

/// What OpenGL says draws for it, or nothing when the renderer is not OpenGL's.
std::string openGlRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !std::string_view(info.name).starts_with("opengl")) return {};
    constexpr unsigned RENDERER = 0x1F01;  // GL_RENDERER
    using GetString = const unsigned char* (*)(unsigned);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(RENDERER) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

/// SDL's first choice, unless that is OpenGL drawing on the processor: SDL's own software renderer draws the same
/// pictures there at a part of the cost. SDL_RENDER_DRIVER still chooses.
SDL_Renderer* createRenderer(SDL_Window* window) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    const std::string openGl = renderer ? openGlRenderer(renderer) : "";
    if (renderer && !SDL_GetHint(SDL_HINT_RENDER_DRIVER) && drawsOnTheProcessor(openGl)) {
        SDL_DestroyRenderer(renderer);
        // A software window is put on the screen as it is, not through OpenGL once more.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    SDL_RendererInfo info{};
    if (renderer) SDL_GetRendererInfo(renderer, &info);
    log("renderer: %s%s%s", info.name ? info.name : "none", openGl.empty() ? "" : ", OpenGL's being ", openGl);
    return renderer;
}

}  // namespace

bool drawsOnTheProcessor(std::string_view openGlRenderer) {
    std::string name(openGlRenderer);
    std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::tolower(c); });
    constexpr std::string_view ON_THE_PROCESSOR[] = {
        "llvmpipe",          "softpipe", "swrast", "swr (", "software rasterizer", "gdi generic", "basic render driver",
        "software renderer", "mesa x11"};
    return std::ranges::any_of(ON_THE_PROCESSOR, [&](std::string_view part) { return name.find(part) != name.npos; });
}

Display& display() { return forever<Display>(); }

bool Display::open(const std::string& title, int width, int height, ContextAttributes bits) {
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail();
    if (fellBackOnNothing()) {
        SDL_SetError("neither X11 nor Wayland answers");
        return fail();
    }
    requestContext(bits);
    bool centred = false;
    m_windowed = keptPlace(width, height, centred);
    const int x = centred ? int(SDL_WINDOWPOS_CENTERED) : m_windowed.x,
              y = centred ? int(SDL_WINDOWPOS_CENTERED) : m_windowed.y;
    m_window = SDL_CreateWindow(
        title.c_str(), x, y, m_windowed.width, m_windowed.height,
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (m_windowed.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    if (!m_window) return fail();
    if (centred) SDL_GetWindowPosition(m_window, &m_windowed.x, &m_windowed.y);
    m_windowed.fullScreen = false;
    m_centred = centred;
    SDL_SetWindowMinimumSize(m_window, MIN_WIDTH, MIN_HEIGHT);
    m_renderer = createRenderer(m_window);
    if (!m_renderer) return fail();

    SDL_RendererInfo info;
    SDL_GetRendererInfo(m_renderer, &info);
    m_software = info.flags & SDL_RENDERER_SOFTWARE;
    if (!m_software) SDL_RenderSetVSync(m_renderer, 1);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    SDL_StopTextInput();
    // The desktop tells the window's frame with the first events after it has been shown.
    SDL_PumpEvents();
    if (!isFullScreen()) fitWorkArea(m_centred);
    syncSize();
    return true;
}

bool Display::openHeadless(int width, int height) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    return open("", width, height);
}

bool Display::fail() {
    m_error = SDL_GetError();
    close();
    return false;
}

void Display::close() {
    if (isOpen()) keepPlace();
    ++m_epoch;
    if (m_renderer) SDL_DestroyRenderer(std::exchange(m_renderer, nullptr));
    if (m_window) SDL_DestroyWindow(std::exchange(m_window, nullptr));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Display::resize(int width, int height) {
    setFullScreen(false);
    SDL_SetWindowSize(m_window, width, height);
    SDL_PumpEvents();
    noteWindowChanged();
    syncSize();
}

bool Display::isFullScreen() const { return m_window && (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN); }

void Display::setFullScreen(bool fullScreen) {
    if (!m_window || fullScreen == isFullScreen()) return;
    noteWindowChanged();  // the place to come back to
    if (SDL_SetWindowFullscreen(m_window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        return log("window: cannot switch full screen: %s", SDL_GetError());
    log("window: %s", fullScreen ? "full screen" : "in a window");
    settings().setBool(KEPT_FULL_SCREEN, fullScreen);
    // Not every desktop gives the window its place and size back, and a screen may have changed in between.
    if (!fullScreen) SDL_PumpEvents(), fitWorkArea(m_centred);
    syncSize();
}

WindowPlace Display::place() const {
    if (!m_window || (SDL_GetWindowFlags(m_window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED)))
        return {m_windowed.x, m_windowed.y, m_windowed.width, m_windowed.height, isFullScreen()};
    WindowPlace place;
    SDL_GetWindowPosition(m_window, &place.x, &place.y);
    SDL_GetWindowSize(m_window, &place.width, &place.height);
    return place;
}

void Display::noteWindowChanged() {
    if (m_window && !(SDL_GetWindowFlags(m_window) & SDL_WINDOW_MINIMIZED)) m_windowed = place();
    m_windowed.fullScreen = false;
}

void Display::fitWorkArea(bool centred) {
    WindowPlace wanted = m_windowed;
    int top = 0, left = 0, bottom = 0, right = 0;
    SDL_Rect work;
    const int screen = std::max(0, SDL_GetWindowDisplayIndex(m_window));
    // Where the desktop tells nothing of frames, it places its windows itself, or SDL centres them.
    const bool framed = SDL_GetWindowBordersSize(m_window, &top, &left, &bottom, &right) == 0 &&
                        SDL_GetDisplayUsableBounds(screen, &work) == 0;
    if (framed) {
        fitInto(wanted.x, wanted.width, work.x, work.w, left, left + right, MIN_WIDTH, centred);
        fitInto(wanted.y, wanted.height, work.y, work.h, top, top + bottom, MIN_HEIGHT, centred);
    }
    const WindowPlace now = place();
    if (now.x != wanted.x || now.y != wanted.y) SDL_SetWindowPosition(m_window, wanted.x, wanted.y);
    if (now.width != wanted.width || now.height != wanted.height)
        SDL_SetWindowSize(m_window, wanted.width, wanted.height);
    if (!framed && centred) {
        SDL_SetWindowPosition(m_window, SDL_WINDOWPOS_CENTERED_DISPLAY(screen), SDL_WINDOWPOS_CENTERED_DISPLAY(screen));
        wanted = place();
    }
    m_windowed = wanted;
    m_centred = false;
}

void Display::keepPlace() {
    noteWindowChanged();
    Settings& kept = settings();
    // One that was full screen all along has no place of its own yet.
    for (const auto& [key, value] : {std::pair{KEPT_X, m_windowed.x}, {KEPT_Y, m_windowed.y}})
        m_centred ? kept.remove(key) : kept.setInt(key, value);
    kept.setInt(KEPT_WIDTH, m_windowed.width);
    kept.setInt(KEPT_HEIGHT, m_windowed.height);
}

void Display::syncSize() {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(m_renderer, &width, &height);
    const int viewWidth = std::min(width, height * WIDEST_VIEW.x / WIDEST_VIEW.y);
    const int viewHeight = std::min(height, width * NARROWEST_VIEW.y / NARROWEST_VIEW.x);
    const SDL_Rect view{(width - viewWidth) / 2, (height - viewHeight) / 2, viewWidth, viewHeight};
    SDL_RenderSetViewport(m_renderer, &view);
    stage().setFrameSize({viewWidth, viewHeight});
}

float Display::pixelsPerWindowUnit() const {
    int units = 0, pixels = 0;
    SDL_GetWindowSize(m_window, &units, nullptr);
    SDL_GetRendererOutputSize(m_renderer, &pixels, nullptr);
    return units > 0 ? static_cast<float>(pixels) / static_cast<float>(units) : 1;
}

Vec2 Display::windowToWorld(Vec2 point) const {
    return stage().worldToPixels().inverse()(point * pixelsPerWindowUnit() - cornerOf(viewOf(m_renderer)));
}

Vec2 Display::worldToWindow(Vec2 point) const {
    return (stage().worldToPixels()(point) + cornerOf(viewOf(m_renderer))) / pixelsPerWindowUnit();
}

void Display::askToComeToFront() {
    m_frontAsked = true;
    SDL_Event wake{};  // a main loop that waits for events, too, hears it; the pump passes it by
    wake.type = SDL_USEREVENT;
    SDL_PushEvent(&wake);
}

bool Display::comeToFrontIfAsked() {
    if (!m_frontAsked.exchange(false)) return false;
    if (!m_window) return true;
    if (SDL_GetWindowFlags(m_window) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(m_window);
    SDL_ShowWindow(m_window);
    SDL_RaiseWindow(m_window);
    log("the window has been brought to the front");
    return true;
}

void Display::present() { SDL_RenderPresent(m_renderer); }

Bitmap Display::capture() {
    const SDL_Rect view = viewOf(m_renderer);
    Bitmap picture(view.w, view.h);
    SDL_RenderReadPixels(m_renderer, &view, SDL_PIXELFORMAT_RGBA32, picture.pixels.data(), picture.width * 4);
    return picture;
}

}  // namespace engine
