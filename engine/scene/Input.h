#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

/// The keys that the game hears, by what they mean rather than where they lie on the keyboard.
enum class Key { Enter, Tab, Backspace, Delete, Left, Right, Home, End, A, C, V, X };

/// What is held with a key. `command` is Ctrl, or the Command key where that is the custom.
struct KeyMods {
    bool shift = false;
    bool command = false;
};

/// One finger, in world points. The mouse is finger 0.
struct Touch {
    int id = 0;
    Vec2 location, previous, start;

    Vec2 delta() const { return location - previous; }
};

/// What a node hears while it is shown in the running scene. The node drawn last hears first.
struct Listeners {
    /// Touches one by one. A node whose `began` returns true hears the rest of that touch, and if it swallows, nobody
    /// after it hears any of it. `swallows` is read after `began` has returned.
    struct {
        std::function<bool(const Touch&)> began;
        std::function<void(const Touch&)> moved, ended, cancelled;
        bool swallows = true;
    } touch;
    /// Afterwards, all the touches that nobody swallowed, at once.
    struct {
        std::function<void(std::span<const Touch>)> began, moved, ended, cancelled;
    } touches;
    /// Notches are positive away from the user. True ends the search; a turn that nobody takes reaches the
    /// all-at-once listeners as a pinch.
    std::function<bool(Vec2 location, float notches)> wheel;
    /// On release. Every listener hears it.
    std::function<void()> backKey;
    /// The desktop's Esc, on release. The listeners are asked by rank, the lowest first, and within a rank from
    /// front to back; the first that answers true takes the key. When none does, it goes on as the back key.
    std::function<bool()> escapeKey;
    /// The desktop's Enter, on press, when the keyboard's owner leaves it: asked in the same order as Esc. When
    /// nobody takes it, nothing happens.
    std::function<bool()> enterKey;
    /// Orders both keys.
    int keyRank = 0;
};

/// Whoever has the keyboard.
class TextTarget {
public:
    virtual void insertText(std::string_view utf8) = 0;
    /// An editing or moving key; true when the target took it. One that it leaves goes on to the screen.
    virtual bool keyPressed(Key key, KeyMods mods) = 0;
    void deleteBackward() { keyPressed(Key::Backspace, {}); }
    void submit() { keyPressed(Key::Enter, {}); }
    /// What an input method shows before it is confirmed, standing at the caret.
    virtual void setComposition(std::string_view /*utf8*/) {}
    /// Another target, or none, has taken the keyboard.
    virtual void focusLost() {}

protected:
    ~TextTarget() = default;
};

/// Routes input to the running scene. The window feeds it, and so do tests. It is deaf during a scene transition.
class Input {
public:
    void press(Vec2 location, int finger = 0);
    void move(Vec2 location, int finger = 0);
    void release(Vec2 location, int finger = 0);
    void cancelTouches();
    void wheel(Vec2 location, float notches);
    /// Two fingers about `center` whose distance changes by `factor`, for the all-at-once listeners.
    void pinch(Vec2 center, float factor);
    void backKey();
    void escapeKey();
    /// A key pressed: first the keyboard's owner's, then Enter goes to the `enterKey` listeners.
    void keyPressed(Key key, KeyMods mods = {});

    /// `area`, in world points, tells an input method where to put its window. A target clears itself before it dies.
    void setTextTarget(TextTarget* target, Rect area = {});
    TextTarget* textTarget() const { return m_textTarget; }

    /// Where the mouse stands over the window, pressed or not, as the window tells; none once it has left the window.
    /// A finger has no such place.
    std::optional<Vec2> pointer() const { return m_pointer; }
    void hover(Vec2 location) { m_pointer = location; }
    void pointerLeft() { m_pointer.reset(); }

    /// The shown nodes that have listeners, in the order in which they hear.
    std::vector<RefPtr<Node>> listeningNodes() const;

private:
    struct Finger {
        Touch touch;
        std::vector<RefPtr<Node>> claimers;
        std::vector<RefPtr<Node>> watchers;  // the all-at-once listeners; none when the touch was swallowed
    };
    enum class Phase { Moved, Ended, Cancelled };

    void deliver(const Finger& finger, Phase phase);
    /// Asks the listeners that have that key's callback, by rank; true when one took it.
    bool askByRank(std::function<bool()> Listeners::*key) const;

    std::vector<Finger> m_fingers;
    TextTarget* m_textTarget = nullptr;
    std::optional<Vec2> m_pointer;
};

Input& input();

/// The system's clipboard, as text. Without a window it is one kept in memory.
std::string clipboardText();
void setClipboardText(const std::string& text);

}  // namespace engine
