#pragma once

#include <stdexcept>

#include "engine/ui/Layout.h"
#include "tests/support/EngineTest.h"

/// Works the running scene as a player would. What cannot be done throws, which fails the test and says why.
class UiTest : public EngineTest {
public:
    /// A node, its name, or a path of names, each anywhere under the one before: "dlg/lv_items/#2/btn_get". "#2" is a
    /// list's third row and "@17" the node tagged 17. Of several matches it means the first that is not covered.
    struct Target {
        Target(const char* path) : path(path) {}
        Target(std::string path) : path(std::move(path)) {}
        Target(engine::Node* node) : path(node ? node->name() : "(null)"), under(node), isNode(true) {}
        Target(engine::Node* under, std::string path) : path(std::move(path)), under(under) {}

        std::string path;
        engine::Node* under = nullptr;
        bool isNode = false;
    };

    template <class T = engine::Widget>
    T* widget(const Target& target) {
        if (T* found = dynamic_cast<T*>(lookUp(target))) return found;
        throw std::runtime_error("there is no \"" + target.path + "\" of that class");
    }
    /// False, too, when there is no such node.
    bool isShown(const Target& target);
    /// Of a text, a button's title or a field.
    std::string textOf(const Target& target);
    /// Every text and title that is shown, in drawing order.
    std::vector<std::string> shownTexts();

    /// Through the real touch path, followed by a frame. It scrolls lists to the target, and waits up to three seconds
    /// of game time for one that is missing, hidden, disabled, covered or off screen.
    void tap(const Target& target);
    /// Taps where a widget is that has to be disabled.
    void tapDisabled(const Target& target);
    /// Whether a tap would reach it as things stand, and if not, why.
    testing::AssertionResult canTap(const Target& target);
    void scrollTo(const Target& target);
    /// From the target's middle.
    void dragBy(const Target& target, engine::Vec2 distance, float seconds = 0.2f);
    engine::Vec2 centerOf(const Target& target) { return widget<engine::Node>(target)->worldBounds().center(); }

    /// To whatever has the keyboard; '\b' deletes and '\n' is the enter key.
    void type(std::string_view text);
    /// Taps the field and replaces its text.
    void typeInto(const Target& field, std::string_view text);

    /// Gives dialogs a quarter of a second to open, saves screens/<language>/<name>.png, and expects no faults.
    void saveScreen(const std::string& language, const std::string& name);
    /// What was logged as missing, and shown texts that hold a raw key or a printf mark, are cut short, or leave their
    /// box, their panel or the screen. Texts in lists and on maps may be off screen.
    std::vector<std::string> screenFaults();
    /// For screens that show overlong player texts on purpose.
    bool allowCutTexts = false;
    /// The part of `screenFaults` that a running game can be held to at any settled moment: a shown text that
    /// overlaps another node's text or a HUD widget with no plate between them to hide it, a plate or strip made to
    /// carry words that shows none, a name in a HUD's badge that is cut (whatever `allowCutTexts` says), and a button the
    /// player may need that leaves the window or lies under the HUD.
    std::vector<std::string> layoutFaults();

protected:
    /// The guide's boxes on screen and what they must leave clear: the words, pictures and buttons of the dialog on
    /// top, once it has opened, and what she points at. None, unless a fixture says so.
    struct GuideView {
        std::vector<const engine::Node*> boxes;
        const engine::Node* dialog = nullptr;
        engine::Rect dialogFrame;  // its pictures as large as a third of this are its backdrop
        std::vector<engine::Rect> pointedAt;
        /// What the test sees of what she names or points at, found apart from her own reckoning: the figures of the
        /// visitors and the buildings of the kind that her line speaks of.
        std::vector<std::pair<std::string, engine::Rect>> spokenOf;
    };
    virtual GuideView guideView() { return {}; }
    /// What her box must not meet: the dialog's words, pictures, buttons, lists and panels, and what she
    /// names or points at.
    static std::vector<std::pair<std::string, engine::Rect>> keptClearOfTheGuide(const GuideView& guide);
    /// Whether a node belongs to a HUD that stands over the scene. None does, unless a fixture says so.
    virtual bool isHud(const engine::Node& /*node*/) const { return false; }
    /// Whether a node on a map is one the player needs to see and reach now; the rest may lie anywhere on the map.
    virtual bool isNeededOnMap(const engine::Node& /*node*/) const { return false; }
    /// Whether a text on a map stands wherever its owner is, cut by the window's edge or not. The others wait until
    /// they fit wholly inside the window, or are placed so that they do.
    virtual bool standsAnywhereOnMap(const engine::Node& /*node*/) const { return false; }
    /// Faults that a fixture knows its game by, found along with the layout's.
    virtual std::vector<std::string> gameFaults() { return {}; }

private:
    engine::Node* lookUp(const Target& target);
    std::vector<engine::Node*> drawingOrder();
};
