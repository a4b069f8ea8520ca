/*
 * Runs the engine headless and drives it by hand, one frame at a time. The helpers move game time
 * through step(), while waiting for background work takes real time and frames of no length. Input
 * goes one of two ways: straight to the engine's input, or as SDL events that an EventPump hands
 * to the application. The constructor hooks the log and the sounds to this object, and the
 * destructor has to unhook them.
 */
#include "tests/support/EngineTest.h"

#include <SDL.h>

#include <filesystem>
#include <thread>

#include "engine/Application.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/Files.h"
#include "engine/scene/Input.h"

using namespace engine;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

TempFolder::TempFolder() : m_path(fs::temp_directory_path() / "brightmere-XXXXXX") {
    // mkdtemp writes the unique name over the X's in place, and they must be the last characters,
    // so the slash is added afterwards.
    if (!mkdtemp(m_path.data())) throw std::runtime_error("cannot make " + m_path);
    m_path += '/';
}

TempFolder::~TempFolder() {
    // With an error code, remove_all does not throw out of the destructor when a file cannot be
    // deleted.
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}

EngineTest::EngineTest() {
    setLogSink([this](std::string_view line) {
        const std::lock_guard lock(m_logMutex);
        m_log.emplace_back(line);
    });
    audio().onPlay = [this](const std::string& file, bool) { sounds.push_back(file); };
    seedRandom(1);
    openStorage(assetsBesideProgram(), writable.path());
    if (!display().openHeadless(1136, 640)) throw std::runtime_error(display().error());
}

EngineTest::~EngineTest() {
    // Goes first, while whatever is logged or played on the way out can still be recorded. The
    // hooks capture `this`, so they must be gone before the members are.
    shutDown();
    audio().onPlay = nullptr;
    setLogSink({});
    constexpr std::size_t LINES_SHOWN = 40;
    // Shows the last 40 lines of a failed test: of 100 it starts at index 60, of 10 at index 0,
    // where the min keeps the unsigned subtraction from wrapping.
    for (std::size_t i = m_log.size() - std::min(m_log.size(), LINES_SHOWN); HasFailure() && i < m_log.size(); ++i)
        std::printf("log: %s\n", m_log[i].c_str());
}

void EngineTest::step(float dt) {
    // The clock runs on through a pause; only the stage stands still.
    clock.advance(dt);
    if (!stage().isPaused()) stage().step(dt);
}

void EngineTest::play(float seconds) {
    for (long frames = std::lround(seconds / FRAME); frames > 0; --frames) step();
}

bool EngineTest::playUntil(const std::function<bool()>& condition, float seconds) {
    for (long frames = std::lround(seconds / FRAME); frames > 0; --frames) {
        // Background work is waited out before each frame, so a slow load costs real time and not
        // the allotted `seconds`. If a minute is not enough, the answer is false at once.
        if (!waitFor([&] { return condition() || !hasBackgroundWork(); })) return false;
        if (condition()) return true;
        step();
    }
    return condition();
}

bool EngineTest::waitFor(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + 1min;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(1ms);
        step(0);
    }
    return true;
}

// Pushes an empty scene if there is none, and makes the switch now, so the reference is to a scene
// that is already running.
Scene& EngineTest::scene() {
    if (!stage().topScene()) stage().pushScene(make<Scene>());
    if (!stage().runningScene()) {
        // Only the switch: a whole frame would free what the test has made but not yet added.
        stage().switchScenes();
    }
    return *stage().runningScene();
}

std::function<bool()>& EngineTest::isShowingUnseen() {
    // One function for the whole program, which a caller sets through the returned reference.
    // While it is empty, waitUntilSeen() does nothing.
    static std::function<bool()> unseen;
    return unseen;
}

void EngineTest::waitUntilSeen() {
    if (const auto& unseen = isShowingUnseen(); unseen && unseen()) {
        if (!playUntil([&] { return !unseen(); }, 2)) throw std::runtime_error("what the screen shows is never seen");
    }
}

void EngineTest::tapAt(Vec2 point) {
    waitUntilSeen();
    // Press and release get a frame each, so the scene lives through one with the finger down.
    input().press(point);
    step();
    input().release(point);
    step();
}

void EngineTest::clickInWindow(Application& application, Vec2 point, bool madeOfAFinger) {
    waitUntilSeen();
    const Vec2 pixel = display().worldToWindow(point);
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event event{};
        event.button.type = type;
        // SDL gives this id to the mouse events that it makes from touches.
        event.button.which = madeOfAFinger ? SDL_TOUCH_MOUSEID : 0;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = static_cast<int>(pixel.x);
        event.button.y = static_cast<int>(pixel.y);
        // One means queued. Zero, for an event that a filter dropped, counts as a failure too.
        if (SDL_PushEvent(&event) != 1) throw std::runtime_error(SDL_GetError());
        EventPump(application).run();
        step();
    }
}

// Only queues the event: it neither pumps nor steps, so the caller has to.
void EngineTest::sendWindowEvent(WindowEvent sent) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    switch (sent) {
        case WindowEvent::FocusLost: event.window.event = SDL_WINDOWEVENT_FOCUS_LOST; break;
        case WindowEvent::FocusGained: event.window.event = SDL_WINDOWEVENT_FOCUS_GAINED; break;
        case WindowEvent::PointerEntered: event.window.event = SDL_WINDOWEVENT_ENTER; break;
        case WindowEvent::PointerLeft: event.window.event = SDL_WINDOWEVENT_LEAVE; break;
        case WindowEvent::Exposed: event.window.event = SDL_WINDOWEVENT_EXPOSED; break;
        case WindowEvent::Minimised: event.window.event = SDL_WINDOWEVENT_MINIMIZED; break;
        case WindowEvent::Shown: event.window.event = SDL_WINDOWEVENT_SHOWN; break;
        // This and the key are not window events, so they replace the type set above.
        case WindowEvent::PointerMoved: event.type = SDL_MOUSEMOTION; break;
        case WindowEvent::Key:
            event.type = SDL_KEYDOWN;
            event.key.keysym.sym = SDLK_a;
            break;
    }
    if (SDL_PushEvent(&event) != 1) throw std::runtime_error(SDL_GetError());
}

void EngineTest::releaseEscape(Application& application) {
    SDL_Event event{};
    event.type = SDL_KEYUP;
    event.key.state = SDL_RELEASED;
    event.key.keysym.sym = SDLK_ESCAPE;
    event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    if (SDL_PushEvent(&event) != 1) throw std::runtime_error(SDL_GetError());
    EventPump(application).run();
    step();
}

namespace {

SDL_Keycode keycodeOf(Key key) {
    switch (key) {
        case Key::Enter: return SDLK_RETURN;
        case Key::Tab: return SDLK_TAB;
        case Key::Backspace: return SDLK_BACKSPACE;
        case Key::Delete: return SDLK_DELETE;
        case Key::Left: return SDLK_LEFT;
        case Key::Right: return SDLK_RIGHT;
        case Key::Home: return SDLK_HOME;
        case Key::End: return SDLK_END;
        case Key::A: return SDLK_a;
        case Key::C: return SDLK_c;
        case Key::V: return SDLK_v;
        case Key::X: return SDLK_x;
    }
    return SDLK_UNKNOWN;
}

void pumpOne(Application& application, SDL_Event& event) {
    if (SDL_PushEvent(&event) != 1) throw std::runtime_error(SDL_GetError());
    EventPump(application).run();
}

/// Pressed and let go of, each through the window's events.
void pressAndRelease(Application& application, SDL_Keycode key, Uint16 mods) {
    for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event event{};
        event.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = key;
        event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        event.key.keysym.mod = mods;
        pumpOne(application, event);
    }
}

}  // namespace

void EngineTest::pressKey(Application& application, WindowKey key) {
    // Any key but F11 is sent as Return, with Alt held only for AltEnter. Press and release are
    // both pumped before the one frame that follows.
    pressAndRelease(application, key == WindowKey::F11 ? SDLK_F11 : SDLK_RETURN,
                    key == WindowKey::AltEnter ? KMOD_LALT : KMOD_NONE);
    step();
}

void EngineTest::pressKey(Application& application, Key key, KeyMods mods, bool alt) {
    // Command is sent as the left Ctrl, so shift with command gives KMOD_LSHIFT | KMOD_LCTRL.
    const Uint16 held = (mods.shift ? KMOD_LSHIFT : 0) | (mods.command ? KMOD_LCTRL : 0) | (alt ? KMOD_LALT : 0);
    pressAndRelease(application, keycodeOf(key), held);
    step();
}

void EngineTest::typeInWindow(Application& application, const std::string& text) {
    sendText(application, text, false);
}

void EngineTest::composeInWindow(Application& application, const std::string& text) {
    sendText(application, text, true);
}

void EngineTest::sendText(Application& application, const std::string& text, bool composing) {
    SDL_Event event{};
    event.type = composing ? SDL_TEXTEDITING : SDL_TEXTINPUT;
    char* room = composing ? event.edit.text : event.text.text;  // both are as long
    // The field has 32 bytes and needs one for the closing zero, which the cleared event supplies,
    // so 31 pass and 32 throw. Bytes count here, not letters.
    if (text.size() >= sizeof(event.text.text)) throw std::runtime_error("too long for one event: " + text);
    std::ranges::copy(text, room);
    pumpOne(application, event);
    step();
}

void EngineTest::drag(Vec2 from, Vec2 to, float seconds) {
    waitUntilSeen();
    input().press(from);
    step();
    // At least one move is made, even for a drag of no time. With four frames the moves reach 1/4,
    // 1/2, 3/4 and the whole way, so the last one is at `to` before the release.
    const long frames = std::max(1L, std::lround(seconds / FRAME));
    for (long frame = 1; frame <= frames; ++frame) {
        input().move(from + (to - from) * (float(frame) / float(frames)));
        step();
    }
    input().release(to);
    step();
}

void EngineTest::savePicture(const std::string& name) {
    const fs::path path = fs::path(assetsBesideProgram()).parent_path() / "screens" / (name + ".png");
    fs::create_directories(path.parent_path());
    // Draws the present state without a step, so taking a picture does not move the game on.
    stage().draw();
    EXPECT_TRUE(display().capture().savePng(path)) << path;
}

Color EngineTest::colorAt(Vec2 point) {
    stage().draw();
    // The capture is addressed in pixels, so the world point is converted first, and the fraction
    // is cut off below.
    const Vec2 pixel = stage().worldToPixels()(point);
    return display().capture().at(int(pixel.x), int(pixel.y));
}

std::vector<std::string> EngineTest::logged(std::string_view part) const {
    const std::lock_guard lock(m_logMutex);
    std::vector<std::string> lines;
    // Copies are returned, so the caller can read them once the lock is gone. An empty `part`
    // matches every line.
    std::ranges::copy_if(m_log, std::back_inserter(lines),
                         [part](const auto& line) { return line.find(part) != line.npos; });
    return lines;
}
