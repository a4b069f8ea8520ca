#pragma once

#include <functional>
#include <list>
#include <optional>
#include <string>
#include <vector>

#include "Dialogs/Framework/Widgets.h"

/// What Esc closes, in this order: the top dialog or popup, else the guide's box, else what the map holds (the selected
/// building, the one being placed). With none of these it is the back key, which asks whether to leave.
enum class EscapeOrder : int { Popup = 0, Guide = 1, Map = 2 };
/// Lets Esc reach a popup that is no dialog, in its place among the dialogs. `close` answers whether it took the key.
void closeOnEscape(engine::Node& node, std::function<bool()> close, EscapeOrder order = EscapeOrder::Popup);
/// Lets Enter reach it in the same order as Esc. `press` answers whether it took the key.
void pressOnEnter(engine::Node& node, std::function<bool()> press, EscapeOrder order = EscapeOrder::Popup);

/// The base of every dialog: one layout, shown modally on a dark background that swallows the touches below it.
///
///     bool DialogTask::init() {
///         if (!initWithCSBFile("ui/dlg_task.csb")) return false;
///         ui().onTap("btn_ok", [this] { closeWith(1); });
///         return true;
///     }
///     showNew<DialogTask>(hud);
class Dialog : public engine::Node {
public:
    using Callback = std::function<void(engine::Ref* sender, int result)>;
    static constexpr int Z_ORDER = 10000050;

    /// A plain dialog that shows the layout; null when it cannot be loaded.
    static Dialog* createWithCSBFile(const std::string& csbPath);
    /// Translates the "S_" texts under `root` and gives them the language's font.
    static void setTextStyle(engine::Node* root);

    /// Builds the touch background only; `initWithCSBFile` calls it.
    bool init();
    virtual bool initWithCSBFile(const std::string& csbPath);

    /// Runs as the closing starts; false keeps the dialog open.
    virtual bool onClose() { return true; }
    /// Runs inside `show`, before the opening animation.
    virtual void onShow() { m_result = 0; }
    /// Does nothing for a dialog that is closing already or is not shown.
    virtual void close();
    /// Cancels a close that is under way, even from inside that close's callbacks. `callback` gets `m_result` when the
    /// dialog has gone.
    virtual void show(engine::Node* parent, Callback callback = nullptr, void* userData = nullptr);

    /// Runs `then` once the dialog has gone, where the player backed out of it (its close button, a touch beside it,
    /// Esc) rather than answering it: what opened it, such as a popup, may go with it. A new show forgets it.
    void onBackedOut(std::function<void()> then) { m_backedOutCallback = std::move(then); }

    /// Shows it once the queued dialog before it has closed; never, if `parent` has left the scene by then.
    void delayShow(engine::Node* parent, Callback callback = nullptr, void* userData = nullptr);
    void closeWith(int result);

    bool isOpen() const { return parent() && !m_closing; }
    /// Whether its opening or closing animation is playing.
    bool isAnimating() const;
    /// The widgets of its layout, by name.
    Widgets ui() const { return Widgets(m_rootNode); }
    /// Where its frame stands in the world once the opening has ended.
    engine::Rect frameBounds() const;
    /// The words, buttons and pictures of the newest open dialog, where they stand once it has opened: what a toast
    /// should not cover where it can stand elsewhere.
    static std::vector<engine::Rect> wordsAndPicturesOnTop();
    /// Of the same dialog, in world points: the sides of its frame and its title banner, which a toast must not stand
    /// across.
    static std::vector<engine::Rect> framesAndBannersOnTop();
    /// Of the same dialog, in world points: each list whole, for its rows scroll into all of it, and each panel on its
    /// page that carries a frame of its own (a shelf, a card, a note), but the page itself. What the guide's box
    /// keeps clear of besides its words and pictures.
    static std::vector<engine::Rect> listsAndPanelsOnTop();
    /// Those open in the running scene, from the one drawn lowest to the one drawn on top: the screens that toasts
    /// belong to.
    static std::vector<const void*> openInDrawingOrder();
    /// The newest open dialog that the running scene shows; null when there is none.
    static const Dialog* shownOnTop();
    /// Whether a dialog has shown so lately that it swallows presses as not yet seen.
    static bool isAnyUnseen();
    /// A message or a question that stands open: a dialog shown meanwhile waits until it is answered.
    static const Dialog* standingMessage();
    /// Moves a centred dialog sideways by that many points, to make room beside it; 0 takes it back to the middle.
    void shiftFromMiddle(float x);
    /// What Enter presses while it is on top: of the buttons shown and usable, the one that its layout marks as main
    /// (the primary style does); or else the layout's only button besides the close button, while it can be pressed,
    /// unless the layout marks it as no main button.
    /// Null when that leaves none, or more than one.
    engine::Button* mainButton() const;

    void onEnter() override;
    void onExit() override;
    void onViewResized() override;
    void visit(engine::Canvas& canvas, const engine::Transform& parentToWorld, engine::Color inherited) override;

    /// The dialogs in the running scene, in the order in which they entered.
    static std::list<engine::RefPtr<Dialog>> m_openDialogs;
    static int dialogShowCount;
    /// The layout that it was made from, such as "ui/dlg_seed.csb".
    const std::string& layoutFile() const { return m_csbFile; }

protected:
    void doClose();
    void onBGTouch(engine::Widget* sender, engine::TouchPhase phase);
    /// Esc, while it is the top dialog: closes it, as its close button does, unless `m_closeOnEscape` is off. A dialog
    /// that asks is never passed by for the question whether to leave.
    virtual void onEscape() { close(); }
    /// A message or a question, which stays on top until it is answered.
    virtual bool isMessage() const { return false; }
    /// Grows with each `show`, so code that has called back can tell that the dialog was shown again meanwhile.
    unsigned showings() const { return m_showings; }

    int m_result = 0;
    Callback m_callback;
    engine::Panel* m_touchBG = nullptr;
    engine::Widget* m_rootNode = nullptr;
    std::string m_csbFile;
    engine::RefPtr<engine::Timeline> m_timeline;  // null when the layout has no animations
    void* m_userData = nullptr;
    bool m_autoCenter = true;
    bool m_closeOnTouchBG = true;
    bool m_closeOnEscape = true;  // off for one that must be answered, and whose closing would leave nothing
    int64_t m_showTime = 0;  // the server second of the last show or close

private:
    friend class DialogManage;

    void doDelayShow();
    bool onEscapeKey();
    bool onEnterKey();
    void moveTo(engine::Node* newParent);
    void center();
    bool hasAnimation(const char* name) const { return m_timeline && m_timeline->has(name); }
    static void showCloseButtonsOnlyOnTop();
    void showCloseOnlyOnTop();
    void holdPressesUntilSeen();
    void waitForAnswer(engine::Node* parent, Callback callback, void* userData);
    void playOpening();
    void playClosing();
    void undoClosing();

    engine::Node* m_delayParent = nullptr;  // the queue keeps it alive
    std::function<void(engine::Ref* sender)> m_closedCallback;
    std::function<void()> m_backedOutCallback;
    bool m_backedOut = false;  // the closing under way is the player's backing out
    engine::Widget* m_inputShield = nullptr;  // shown while it closes, and in its first moment
    bool m_unseen = false;
    struct WaitingShow {
        engine::RefPtr<engine::Node> parent;
        Callback callback;
        void* userData = nullptr;
    };
    std::optional<WaitingShow> m_waitingShow;  // for a message to be answered
    unsigned m_showings = 0;
    bool m_closing = false;
    bool m_centerStale = false;
    /// A rectangle of the world where it stands once the dialog's opening or closing no longer scales it.
    engine::Rect atRest(engine::Rect world) const;
    float m_shift = 0;
    engine::Widget* m_closeButton = nullptr;  // of the layout, if it has one
    bool m_closeCovered = false;              // hidden while another dialog stands over this one
};

/// Makes a T with `init()` and calls its `show(args...)`. Null when it cannot be made.
template <class T, class... Args>
T* showNew(Args&&... args) {
    T* dialog = engine::make<T>();
    if (dialog) dialog->show(std::forward<Args>(args)...);
    return dialog;
}

/// Holds the shared instances.
class SharedDialogs {
public:
    /// Lets go of them all, at a restart and at the end of the program.
    static void releaseAll();

protected:
    static void keep(Dialog* dialog, std::function<void()> forget);
};

/// A further base for a dialog of which one instance serves until the game restarts:
///
///     class WinDialog : public Dialog, public Shared<WinDialog>
///     WinDialog::showShared(hud, ...);
template <class T>
class Shared : private SharedDialogs {
public:
    /// Made on first use; null when it cannot be made.
    static T* shared() {
        if (!m_instance && (m_instance = engine::make<T>())) keep(m_instance, [] { m_instance = nullptr; });
        return m_instance;
    }

    /// Calls the instance's `show(args...)`.
    template <class... Args>
    static T* showShared(Args&&... args) {
        T* dialog = shared();
        if (dialog) dialog->show(std::forward<Args>(args)...);
        return dialog;
    }

    static inline T* m_instance = nullptr;
};
