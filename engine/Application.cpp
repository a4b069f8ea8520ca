#include "engine/Application.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Http.h"
#include "engine/io/Settings.h"
#include "engine/render/Canvas.h"
#include "engine/render/Display.h"
#include "engine/render/Frames.h"
#include "engine/render/Texture.h"
#include "engine/scene/Input.h"
#include "engine/scene/Stage.h"

namespace engine {
namespace {

constexpr float LONGEST_FRAME = 0.25f;  // after a stall, animations go on from where they were

}  // namespace

class EventPump::Handler {
public:
    explicit Handler(Application& application) : m_application(application) {}

    void handle(const SDL_Event& event) {
        notePresence(event);
        if (takesWindowKey(event)) return;
        TextTarget* text = input().textTarget();
        switch (event.type) {
            case SDL_QUIT: return stage().quit();
            case SDL_WINDOWEVENT: return handleWindow(event.window);
            case SDL_MOUSEMOTION:
                if (event.motion.which == SDL_TOUCH_MOUSEID) return;  // the finger's own event has moved it
                input().hover(display().windowToWorld({event.motion.x, event.motion.y}));
                return input().move(display().windowToWorld({event.motion.x, event.motion.y}));
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: return handleButton(event.button);
            case SDL_MOUSEWHEEL: return handleWheel(event.wheel);
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: return handleFinger(event.tfinger);
            case SDL_KEYUP: return event.key.keysym.sym == SDLK_ESCAPE ? input().escapeKey() : void();
            case SDL_KEYDOWN: return handleKeyDown(event.key);
            case SDL_TEXTINPUT: return text ? text->insertText(event.text.text) : void();
            case SDL_TEXTEDITING: return text ? text->setComposition(event.edit.text) : void();
        }
    }

    FramePacer& pacer() { return m_pacer; }

private:
    // A pointer over the window or a key is a sign that someone looks at it, focused or not.
    void notePresence(const SDL_Event& event) {
        switch (event.type) {
            case SDL_MOUSEMOTION:
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEWHEEL:
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: return m_pacer.setPointerInside(true);
            case SDL_KEYDOWN:
            case SDL_KEYUP:
            case SDL_TEXTINPUT:
            case SDL_TEXTEDITING: return m_pacer.setFocused(true);
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED: return m_pacer.setFocused(true);
                    case SDL_WINDOWEVENT_FOCUS_LOST: return m_pacer.setFocused(false);
                    case SDL_WINDOWEVENT_ENTER: return m_pacer.setPointerInside(true);
                    case SDL_WINDOWEVENT_LEAVE: return input().pointerLeft(), m_pacer.setPointerInside(false);
                    case SDL_WINDOWEVENT_EXPOSED: return m_pacer.expose();
                }
        }
    }

    // F11 and Alt+Enter switch between the full screen and the window, and neither reaches the game: Alt+Enter is no
    // Enter for a field or a dialog, not when it comes down nor when it is let go of.
    bool takesWindowKey(const SDL_Event& event) {
        if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return false;
        const SDL_Keysym& key = event.key.keysym;
        const bool enter = key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER;
        const bool switches = key.sym == SDLK_F11 || (enter && (key.mod & KMOD_ALT));
        // A key whose press was taken is taken when it is let go of, whether Alt is still held or not.
        if (event.type == SDL_KEYUP)
            return key.scancode == m_switchKeyDown && std::exchange(m_switchKeyDown, SDL_SCANCODE_UNKNOWN);
        if (!switches) return false;
        m_switchKeyDown = key.scancode;
        if (!event.key.repeat) display().setFullScreen(!display().isFullScreen());
        return true;
    }

    void handleWindow(const SDL_WindowEvent& event) {
        switch (event.event) {
            case SDL_WINDOWEVENT_MOVED: return display().noteWindowChanged();
            case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            case SDL_WINDOWEVENT_SIZE_CHANGED: return display().noteWindowChanged(), display().syncSize();
            case SDL_WINDOWEVENT_MINIMIZED: return setInBackground(true);
            // A window manager that maps a minimised window again may say no more than that it is shown.
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED: return setInBackground(false);
        }
    }

    void setInBackground(bool background) {
        if (std::exchange(m_inBackground, background) == background) return;
        input().cancelTouches();
        background ? m_application.onBackground() : m_application.onForeground();
    }

    // A touch screen's finger also comes as a mouse. Taken twice, its second press would end the first as a tap, so
    // that a drag on a list chose the row it began on.
    static void handleButton(const SDL_MouseButtonEvent& event) {
        if (event.button != SDL_BUTTON_LEFT || event.which == SDL_TOUCH_MOUSEID) return;
        const Vec2 point = display().windowToWorld({event.x, event.y});
        if (event.state != SDL_PRESSED) return input().release(point);
        if (stage().visibleRect().contains(point)) input().press(point);
    }

    static void handleWheel(const SDL_MouseWheelEvent& event) {
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        input().wheel(display().windowToWorld({x, y}), static_cast<float>(event.y));
    }

    void handleFinger(const SDL_TouchFingerEvent& event) {
        if (SDL_GetTouchDeviceType(event.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;
        const Rect view = stage().visibleRect();
        const Vec2 point = view.origin + Vec2(event.x * view.size.width, (1 - event.y) * view.size.height);
        // A finger's number is the lowest that is free when it comes down.
        const auto slot = std::ranges::find(m_fingers, event.type == SDL_FINGERDOWN ? NO_FINGER : event.fingerId);
        if (slot == m_fingers.end()) return;
        const int finger = static_cast<int>(slot - m_fingers.begin());
        *slot = event.type == SDL_FINGERUP ? NO_FINGER : event.fingerId;
        if (event.type == SDL_FINGERDOWN) input().press(point, finger);
        if (event.type == SDL_FINGERMOTION) input().move(point, finger);
        if (event.type == SDL_FINGERUP) input().release(point, finger);
    }

    /// The keys that edit text, move between fields or press a button. With Alt a key is the window's, and Enter and
    /// Tab held down press once.
    static void handleKeyDown(const SDL_KeyboardEvent& event) {
        const std::optional<Key> key = gameKey(event.keysym.sym);
        if (!key || (event.keysym.mod & KMOD_ALT)) return;
        if (event.repeat && (*key == Key::Enter || *key == Key::Tab)) return;
        input().keyPressed(*key, {.shift = (event.keysym.mod & KMOD_SHIFT) != 0,
                                  .command = (event.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0});
    }

    static std::optional<Key> gameKey(SDL_Keycode code) {
        switch (code) {
            case SDLK_RETURN:
            case SDLK_RETURN2:
            case SDLK_KP_ENTER: return Key::Enter;
            case SDLK_TAB: return Key::Tab;
            case SDLK_BACKSPACE: return Key::Backspace;
            case SDLK_DELETE: return Key::Delete;
            case SDLK_LEFT: return Key::Left;
            case SDLK_RIGHT: return Key::Right;
            case SDLK_HOME: return Key::Home;
            case SDLK_END: return Key::End;
            case SDLK_a: return Key::A;
            case SDLK_c: return Key::C;
            case SDLK_v: return Key::V;
            case SDLK_x: return Key::X;
            default: return std::nullopt;
        }
    }

    static constexpr SDL_FingerID NO_FINGER = -1;

    Application& m_application;
    FramePacer m_pacer;
    bool m_inBackground = false;
    SDL_Scancode m_switchKeyDown = SDL_SCANCODE_UNKNOWN;
    std::vector<SDL_FingerID> m_fingers = std::vector(5, NO_FINGER);
};

EventPump::EventPump(Application& application) : m_handler(std::make_unique<Handler>(application)) {}

EventPump::~EventPump() = default;

void EventPump::run() {
    display().comeToFrontIfAsked();
    for (SDL_Event event; SDL_PollEvent(&event);) m_handler->handle(event);
}

FramePacer& EventPump::pacer() { return m_handler->pacer(); }

bool FramePacer::drawsAt(double seconds) {
    // A little early rather than a frame late, since the loop wakes on the frame interval.
    constexpr double EARLY = 0.004;
    const bool exposed = m_uncovered = std::exchange(m_exposed, false);
    const bool due = !m_hasDrawn || isWatched() || exposed || seconds - m_lastDrawn >= UNWATCHED_INTERVAL - EARLY;
    if (due) m_lastDrawn = seconds, m_hasDrawn = true;
    return due;
}

float FramePacer::stepFor(float dt, bool drawn) {
    m_unstepped += dt;
    return drawn ? std::exchange(m_unstepped, 0.f) : 0;
}

bool runFrame(EventPump& pump, float dt, double now) {
    pump.run();
    if (stage().isPaused()) return false;
    const bool draws = pump.pacer().drawsAt(now);
    if (const float seconds = pump.pacer().stepFor(dt, draws); seconds > 0) stage().step(seconds);
    if (!draws) return false;
    if (pump.pacer().wasUncovered()) canvas().invalidate();
    stage().draw();
    // The same picture as the window shows was not sent, and the window keeps what it was last given.
    if (canvas().changedWindow()) display().present();
    return true;
}

namespace {

void runFrames(Application& application) {
    using Clock = std::chrono::steady_clock;
    using Seconds = std::chrono::duration<float>;
    EventPump pump(application);
    const auto start = Clock::now();
    for (auto last = start; !stage().isQuitting();) {
        const auto now = Clock::now();
        const float dt = std::min(Seconds(now - std::exchange(last, now)).count(), LONGEST_FRAME);
        runFrame(pump, dt, std::chrono::duration<double>(now - start).count());
        // A little short of the interval, so that a display that refreshes at that rate sets the pace.
        std::this_thread::sleep_for(Seconds(stage().frameInterval() * 0.95f) - (Clock::now() - now));
    }
}

}  // namespace

void openStorage(const std::string& packagedFolder, const std::string& writableFolder) {
    files().setFolders(packagedFolder, writableFolder);
    settings().open(files().writablePath() + "settings.txt");
}

bool runApplication(Application& application, const std::string& title, int width, int height) {
    if (!display().open(title, width, height, application.contextAttributes())) {
        log("There is no display to open a window on: %s", display().error());
        return false;
    }
    audio().open();
    if (!application.onStart()) return false;
    runFrames(application);
    return true;
}

bool hasBackgroundWork() { return http().isBusy() || textures().isBusy(); }

void shutDown() {
    http().cancelAll();
    stage().clear();
    animations().clear();
    frames().clear();
    textures().clear();
    Ref::drainPool();
    audio().close();
    display().close();
}

}  // namespace engine
