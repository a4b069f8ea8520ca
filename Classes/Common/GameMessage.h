#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Common/EventDispatcher.h"
#include "engine/scene/Scene.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

/// The one toast layer. It moves into the running scene with each message, and also shows the server's alerts.
///
/// Each line stands on a plate of its own, which carries it: the two pop in, climb and fade as one, so that no plate
/// is ever left without its words. The lines keep near the middle, but stand aside from the words and pictures of
/// the dialog on top, its frame and banner, and the HUD's resource bars, where the window has room for them elsewhere.
///
/// A line belongs to the screen that made it: the dialog on top at the end of the frame in which it came, or the scene
/// itself when none was open, or when it is news of the scene (`showNews`). It goes when that dialog goes, and waits
/// out of sight while a dialog that it does not belong to stands over its own screen, to come back for its full time.
class GameMessage : public engine::Layer, private hx::EventListener {
public:
    /// In the scene. Dialogs open on layers below it, so their backdrop does not hide the refusals that they report.
    static constexpr int Z_ORDER = 99999;

    /// What the lines should keep clear of, in world points: the dialog framework and the HUDs tell, each under a name
    /// of its own. Telling again under that name takes the place of the last; null stops it. Edges, such as frames,
    /// banners and resource bars, are kept clear of even where no place is clear of the words and pictures.
    using Obstacles = std::function<std::vector<engine::Rect>()>;
    static void keepClearOf(const std::string& teller, Obstacles obstacles, bool isEdge = false);
    /// The screens open over the scene, from the lowest to the one drawn on top, by the dialog framework's keys.
    using Screens = std::function<std::vector<const void*>()>;
    static void followScreens(Screens screens);

    static GameMessage* getInstance();
    static void freeInstance();

    GameMessage();
    bool init();

    /// The text must be translated already. A line that shows the same text gives way to it.
    void showMessage(const std::string& text);
    /// News of the scene itself, such as a harvest or a finished building, and not an answer to what the player did
    /// on a dialog: it waits while any dialog is open.
    void showNews(const std::string& text);
    /// A line that waits for the answer to a request, such as "Binding this device...": the answer takes its place.
    /// A second wait for the same request takes the place of the first.
    void showWaiting(const std::string& request, const std::string& text);
    /// Puts the answer in the place of the request's waiting line, or shows it as a new line when none is waiting.
    /// An empty answer only takes the waiting line away.
    void answer(const std::string& request, const std::string& text);
    /// Any thread may call this on an instance that the main thread got.
    void showMessage_threadSafe(std::string text);

    /// On screen, oldest first. Each is its plate's only child.
    const std::deque<engine::RefPtr<engine::Text>>& lines() const { return m_lines; }
    /// Those that wait for a dialog over their screen to go, oldest first.
    std::vector<engine::Text*> waitingLines() const;
    /// Where the newest line's foot stands once the layer has moved where it wants.
    engine::Vec2 restingPlace() const { return m_target; }
    /// No line is shown, or the lines have come to their place.
    /// Whether the stack stands where it is to stand: lines that came or went since its last update move it.
    bool isAtRest() const { return m_lines.empty() || (!m_targetStale && position() == m_target); }

    void onExit() override;
    void update(float dt) override;

private:
    /// The screen that a line belongs to: null for the scene itself.
    struct Owner {
        const void* screen = nullptr;
        bool known = false;  // worked out at the end of the frame in which the line came
    };
    struct Waiting {
        engine::RefPtr<engine::Image> plate;
        Owner owner;
        std::string request;
    };

    void handleEvent(void* sender, const hx::_Event& event) override;
    engine::Text* addLine(const std::string& text, Owner owner);
    /// Takes away the lines whose screen has gone, and puts those that a dialog covers out of sight, or back.
    void followOwners();
    /// At that place in the stack, counted from the oldest.
    void putInStack(engine::Image* plate, Owner owner, std::string request, float popIn, std::size_t at);
    void dropShown(const std::string& text);
    void removeLineCallBack(engine::Text* line);
    void restack();
    void showMessage_threadSafe_callback_mainThread();
    /// For the newest lines of the stack.
    std::optional<engine::Vec2> placeClearOf(const std::vector<engine::Rect>& obstacles, std::size_t newest) const;
    engine::Vec2 settledPlace();

    static GameMessage* _instance;

    std::deque<engine::RefPtr<engine::Text>> m_lines;
    std::deque<std::string> m_requests;  // beside each line: the request whose answer it waits for, or ""
    std::deque<Owner> m_owners;          // beside each line
    std::vector<Waiting> m_waiting;
    std::vector<std::string> m_pendingTexts;
    std::mutex m_pendingMutex;
    engine::Vec2 m_target;
    bool m_targetStale = false;  // lines came or went since the target was last worked out
};

/// The requests whose answers take the place of their waiting lines.
namespace WaitingFor {
inline constexpr const char* BATTLE_RESULT = "battle result";
inline constexpr const char* DEVICE_BINDING = "device binding";
inline constexpr const char* PAYMENT = "payment";
}  // namespace WaitingFor

/// Shows a text that is translated already, as in `toast(LStrings::get("S_NEEDGOLD"))`.
inline void toast(const std::string& text) { GameMessage::getInstance()->showMessage(text); }
/// Shows news of the scene itself, which waits while a dialog is open.
inline void newsToast(const std::string& text) { GameMessage::getInstance()->showNews(text); }
