#include "engine/render/Display.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/core/Forever.h"
#include "engine/core/Log.h"
#include "engine/scene/Stage.h"

namespace engine {
namespace {

constexpr int MIN_WIDTH = 568, MIN_HEIGHT = 320;
/// Beyond these shapes, so much would be cropped that the HUD's parts collide. The wider takes in all "21:9" screens.
constexpr SDL_Point NARROWEST_VIEW{4, 3}, WIDEST_VIEW{12, 5};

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
    m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_window) return fail();
    SDL_SetWindowMinimumSize(m_window, MIN_WIDTH, MIN_HEIGHT);
    m_renderer = createRenderer(m_window);
    if (!m_renderer) return fail();

    SDL_RendererInfo info;
    SDL_GetRendererInfo(m_renderer, &info);
    m_software = info.flags & SDL_RENDERER_SOFTWARE;
    if (!m_software) SDL_RenderSetVSync(m_renderer, 1);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    SDL_StopTextInput();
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
    ++m_epoch;
    if (m_renderer) SDL_DestroyRenderer(std::exchange(m_renderer, nullptr));
    if (m_window) SDL_DestroyWindow(std::exchange(m_window, nullptr));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Display::resize(int width, int height) {
    SDL_SetWindowSize(m_window, width, height);
    SDL_PumpEvents();
    syncSize();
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

void Display::present() { SDL_RenderPresent(m_renderer); }

Bitmap Display::capture() {
    const SDL_Rect view = viewOf(m_renderer);
    Bitmap picture(view.w, view.h);
    SDL_RenderReadPixels(m_renderer, &view, SDL_PIXELFORMAT_RGBA32, picture.pixels.data(), picture.width * 4);
    return picture;
}

}  // namespace engine
