#include "Dialogs/Framework/Dialog.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <ranges>
#include <vector>

#include "Common/GameMessage.h"
#include "Common/LStrings.h"
#include "Data/GameData.h"
#include "Dialogs/Framework/DialogManage.h"
#include "engine/action/Actions.h"
#include "engine/core/Forever.h"
#include "engine/core/Scheduler.h"
#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Stage.h"
#include "engine/ui/ScrollView.h"

using namespace engine;

namespace {

constexpr Size BACKGROUND_SIZE{3000, 3000};
constexpr Color BACKGROUND_COLOR{28, 28, 28};
constexpr int BACKGROUND_OPACITY = 229;

/// How soon after it shows a dialog is taken to have been seen.
constexpr float SEEN_AFTER_SECONDS = 0.35f;
constexpr const char* SEEN_KEY = "Dialog::seen";
/// How often a dialog that waits for a message to be answered looks again.
constexpr float ANSWER_INTERVAL = 0.1f;
constexpr const char* ANSWER_KEY = "Dialog::answer";

constexpr const char* OPENING = "animation0";
constexpr const char* CLOSING = "animation1";
constexpr int BUILT_IN_ANIMATION_TAG = Dialog::Z_ORDER;

struct KeptDialog {
    RefPtr<Dialog> dialog;
    std::function<void()> forget;
};

/// The pictures of what a node and its visible children show.
void collectShownTextures(Node& node, std::vector<Texture*>& out) {
    if (!node.isVisible()) return;
    const auto* framed = dynamic_cast<const Framed*>(&node);
    const auto* sprite = framed ? nullptr : dynamic_cast<const Sprite*>(&node);
    if (SpriteFrame* frame = framed ? framed->frame() : sprite ? sprite->frame() : nullptr) out.push_back(frame->texture.get());
    for (Node* child : node.children()) collectShownTextures(*child, out);
}

Panel* addTouchCatcher(Node* parent, const char* name, int zOrder) {
    auto* panel = make<Panel>();
    panel->setName(name);
    panel->setSize(BACKGROUND_SIZE);
    panel->setAnchor(CENTER);
    panel->setTouchEnabled(true);
    parent->addChild(panel, zOrder);
    return panel;
}

std::string translated(const std::string& text) { return text.starts_with("S_") ? LStrings::get(text) : text; }

void styleButton(Button& button) {
    Text* title = button.titleLabel();
    title->setFont(LStrings::getFontName());
    if (title->style().color == WHITE) title->setOutline(BLACK, 1);
    button.setTitle(translated(button.title()));
}

void styleText(Text& text) {
    text.setText(translated(text.text()));
    if (text.name() == "textdialogtitle") {
        text.setOutline(BLACK, 1);
        text.setShadow(BLACK, {2, -1});
    } else if (text.style().font == "bd.ttf") {
        text.setFont(LStrings::getFontName());
    }
}

/// A finger that is already down, or the enter key, would get past the shield.
void dropInputUnder(Node* node) {
    if (auto* widget = dynamic_cast<Widget*>(node)) widget->cancelPress();
    if (auto* field = dynamic_cast<TextField*>(node)) field->blur();
    for (Node* child : node->children()) dropInputUnder(child);
}

/// Whether `a` is drawn after `b`, and so over it where they meet. One inside the other is drawn after it.
bool isDrawnAfter(const Node& a, const Node& b) {
    const auto pathOf = [](const Node& node) {
        std::vector<const Node*> path;
        for (const Node* around = &node; around; around = around->parent()) path.push_back(around);
        std::ranges::reverse(path);
        return path;
    };
    const std::vector<const Node*> first = pathOf(a), second = pathOf(b);
    std::size_t common = 0;
    while (common < first.size() && common < second.size() && first[common] == second[common]) ++common;
    if (common == 0) return false;  // in different trees
    if (common == first.size() || common == second.size()) return first.size() > second.size();
    const auto& siblings = first[common - 1]->children();  // in the order they are drawn
    const auto placeOf = [&](const Node* node) {
        return std::ranges::find_if(siblings, [node](const auto& sibling) { return sibling.get() == node; });
    };
    return placeOf(first[common]) > placeOf(second[common]);
}

bool liesIn(const Node* node, const Node* ancestor) {
    return node->parent() && (node->parent() == ancestor || liesIn(node->parent(), ancestor));
}

/// The timber of a dialog's frame, from its outer edge to the parchment (ui_window.png).
constexpr float FRAME_WIDTH = 26;

/// The four sides of a frame, as far in as its timber reaches: a line that stands across one looks dropped on it.
void addFrameSides(const Rect& frame, std::vector<Rect>& out) {
    const float width = std::min({FRAME_WIDTH, frame.size.width / 2, frame.size.height / 2});
    out.push_back({frame.origin, {frame.size.width, width}});
    out.push_back({{frame.left(), frame.top() - width}, {frame.size.width, width}});
    out.push_back({frame.origin, {width, frame.size.height}});
    out.push_back({{frame.right() - width, frame.bottom()}, {width, frame.size.height}});
}

/// The frames and title banners under `node`, whatever their size: a line may stand on the page or beside the
/// dialog, but not across its frame or over its banner.
void addFramesAndBanners(const Node& node, const std::function<Rect(Rect)>& place, std::vector<Rect>& out) {
    if (!node.isVisible() || node.opacity() == 0) return;
    const auto* framed = dynamic_cast<const Framed*>(&node);
    if (framed && framed->frameName() == "ui_window.png") addFrameSides(place(node.worldBounds()), out);
    if (node.name() == "title_banner") out.push_back(place(node.worldBounds()));
    for (const Node* child : node.children()) addFramesAndBanners(*child, place, out);
}

/// A picture this large is the dialog's backdrop rather than something to look at.
constexpr float BACKDROP_SHARE = 0.4f;
constexpr float PANEL_SHARE = 0.1f;  // of a framed panel, such as a card or a banner

/// Adds what `node` and the nodes under it show: its words, its buttons and fields whole, and its pictures but the
/// large ones. `place` takes a world rectangle to where it will stand, and `seen` is what clipping lets through.
void addWordsAndPictures(const Node& node, const std::function<Rect(Rect)>& place, const Rect& seen, float backdrop,
                         std::vector<Rect>& out) {
    if (!node.isVisible() || node.opacity() == 0) return;
    const auto add = [&](Rect world) {
        if (const Rect shown = place(world).intersection(seen); !shown.isEmpty()) out.push_back(shown);
    };
    if (const auto* text = dynamic_cast<const Text*>(&node)) {
        if (!text->text().empty()) add(text->toWorldTransform().bounds(text->textRect()));
        return;
    }
    if (dynamic_cast<const Button*>(&node) || dynamic_cast<const TextField*>(&node)) return add(node.worldBounds());
    // Cards and banners count as pictures too, but a larger framed panel is a part of the page that may have room.
    const auto* framed = dynamic_cast<const Framed*>(&node);
    if ((framed && framed->frame()) || dynamic_cast<const Sprite*>(&node)) {
        const bool isPanel = dynamic_cast<const Panel*>(&node);
        if (place(node.worldBounds()).area() < backdrop * (isPanel ? PANEL_SHARE / BACKDROP_SHARE : 1))
            add(node.worldBounds());
    }
    const Rect within = node.isClipping() ? seen.intersection(place(node.worldBounds())) : seen;
    for (const Node* child : node.children()) addWordsAndPictures(*child, place, within, backdrop, out);
}

/// The lists and the framed panels under `node`, but those as large as the page.
void addListsAndPanels(const Node& node, const std::function<Rect(Rect)>& place, const Rect& seen, float page,
                       std::vector<Rect>& out) {
    if (!node.isVisible() || node.opacity() == 0) return;
    const auto* framed = dynamic_cast<const Framed*>(&node);
    const bool isList = dynamic_cast<const ListView*>(&node);
    const bool isPlate = dynamic_cast<const Panel*>(&node) && framed->frame() && framed->frameName() != "ui_window.png";
    if (isList || isPlate) {
        const Rect area = place(node.worldBounds());
        if (const Rect shown = area.intersection(seen); !shown.isEmpty() && area.area() < page) out.push_back(shown);
    }
    for (const Node* child : node.children()) addListsAndPanels(*child, place, seen, page, out);
}

// The toasts ask the dialogs what to keep clear of, since they know nothing of dialogs themselves.
[[maybe_unused]] const bool TOASTS_KEEP_CLEAR = [] {
    GameMessage::keepClearOf("dialogs", &Dialog::wordsAndPicturesOnTop);
    GameMessage::keepClearOf("dialog frames", &Dialog::framesAndBannersOnTop, true);
    GameMessage::followScreens(&Dialog::openInDrawingOrder);
    return true;
}();

}  // namespace

std::list<RefPtr<Dialog>> Dialog::m_openDialogs;
int Dialog::dialogShowCount = 0;

Dialog* Dialog::createWithCSBFile(const std::string& csbPath) {
    auto* dialog = construct<Dialog>();
    return dialog->initWithCSBFile(csbPath) ? dialog : nullptr;
}

void Dialog::setTextStyle(Node* root) {
    if (!root) return;
    for (Node* child : root->children()) {
        if (auto* button = dynamic_cast<Button*>(child)) styleButton(*button);
        if (auto* text = dynamic_cast<Text*>(child)) styleText(*text);
        if (auto* field = dynamic_cast<TextField*>(child)) field->setPlaceholder(translated(field->placeholder()));
        setTextStyle(child);
    }
}

bool Dialog::init() {
    if (m_touchBG) return true;
    m_touchBG = addTouchCatcher(this, "Panel_TouchBG", 0);
    m_touchBG->setFill(BACKGROUND_COLOR);
    m_touchBG->setOpacity(BACKGROUND_OPACITY);
    m_touchBG->onTouch(std::bind_front(&Dialog::onBGTouch, this));
    closeOnEscape(*this, [this] { return onEscapeKey(); });
    pressOnEnter(*this, [this] { return onEnterKey(); });
    m_inputShield = addTouchCatcher(this, "closing_shield", std::numeric_limits<int>::max());
    m_inputShield->setVisible(false);
    return true;
}

bool Dialog::initWithCSBFile(const std::string& csbPath) {
    if (!init()) return false;
    {
        // A picture that the dialog hides until later, such as another page's, is read from its file only when it
        // is first drawn, and so is not paid for in the opening.
        TextureCache::Decoding& decoding = textures().decoding;
        const auto was = std::exchange(decoding, decoding == TextureCache::Decoding::AtLoad
                                                     ? TextureCache::Decoding::AtFirstDrawing
                                                     : decoding);
        m_rootNode = loadLayout(csbPath);
        decoding = was;
    }
    if (!m_rootNode) return false;
    m_csbFile = csbPath;
    if (m_autoCenter) {
        m_rootNode->setAnchor(CENTER);
        m_rootNode->setPosition({});
    }
    addChild(m_rootNode);

    const Widgets optional = ui().optional();
    if (const Node* body = optional.get<Node>("Panel_body")) setSize(body->size());
    if (Widget* button = optional.get("button_close")) {
        button->onTouch(std::bind_front(&Dialog::onBGTouch, this));
        m_closeButton = button;
    }
    m_timeline = Timeline::load(csbPath);
    setTextStyle(m_rootNode);
    return true;
}

// Showing

void Dialog::show(Node* parent, Callback callback, void* userData) {
    if (!parent) return;
    if (const Dialog* message = standingMessage(); message && message != this && !isOpen())
        return waitForAnswer(parent, std::move(callback), userData);
    keepForFrame();
    ++m_showings;
    m_backedOut = false;
    m_backedOutCallback = nullptr;
    undoClosing();
    moveTo(parent);
    m_shift = 0;
    center();
    setVisible(true);
    holdPressesUntilSeen();
    onShow();
    if (m_showings == 1) {
        // What the first drawing shows of its new pictures is read at once, side by side.
        std::vector<Texture*> shown;
        collectShownTextures(*this, shown);
        textures().decode(shown);
    }
    if (!m_closing) playOpening();
    // Shown again while it closed, it is still a child, and enters nothing: the crosses under it hide once more.
    showCloseButtonsOnlyOnTop();
    m_callback = std::move(callback);
    m_userData = userData;
    m_showTime = GameData::getTimeSecondNow();
    log("dialog shown: %s", m_csbFile);
}

void Dialog::delayShow(Node* parent, Callback callback, void* userData) {
    m_delayParent = parent;
    m_callback = std::move(callback);
    m_userData = userData;
    DialogManage::getInstance()->push(this);
}

void Dialog::doDelayShow() { show(m_delayParent, m_callback, m_userData); }

void Dialog::moveTo(Node* newParent) {
    if (parent() == newParent) return;
    // The queue must not take the move for the dialog's end.
    auto closedCallback = std::exchange(m_closedCallback, nullptr);
    removeFromParent();
    m_closedCallback = std::move(closedCallback);
    newParent->addChild(this, Z_ORDER);
}

void Dialog::center() {
    if (m_autoCenter && parent()) setPosition(parent()->toLocal(stage().visibleRect().center() + Vec2(m_shift, 0)));
}

void Dialog::shiftFromMiddle(float x) {
    m_shift = x;
    center();
}

// The built-in opening and closing scale the dialog itself about its middle.
Rect Dialog::atRest(Rect world) const {
    const float scaled = scale() > 0 ? scale() : 1;
    const Vec2 middle = toWorld({});
    return {middle + (world.origin - middle) / scaled, world.size / scaled};
}

Rect Dialog::frameBounds() const { return atRest(m_rootNode->worldBounds()); }

// The one drawn over the others, of those open and shown in the running scene: one left open on a scene that is not
// running, or hidden, is not what the toasts stand over. It is mostly the newest, but not always: a question that a
// window opens on itself stays under a dialog that the window opened beside itself in the same moment.
std::vector<Rect> Dialog::listsAndPanelsOnTop() {
    const Dialog* top = shownOnTop();
    if (!top) return {};
    const Dialog& dialog = *top;
    const Rect frame = dialog.frameBounds();
    std::vector<Rect> found;
    addListsAndPanels(*dialog.m_rootNode, [&](Rect world) { return dialog.atRest(world); }, stage().visibleRect(),
                      frame.area() / 2, found);
    return found;
}

const Dialog* Dialog::shownOnTop() {
    const Dialog* top = nullptr;
    for (const Dialog* dialog : m_openDialogs) {
        if (!dialog->isOpen() || !dialog->isRunning() || !dialog->isShown() || !dialog->m_rootNode) continue;
        if (!top || isDrawnAfter(*dialog, *top)) top = dialog;
    }
    return top;
}

std::vector<const void*> Dialog::openInDrawingOrder() {
    std::vector<const Dialog*> open;
    for (const Dialog* dialog : m_openDialogs) {
        if (dialog->isOpen() && dialog->isRunning() && dialog->m_rootNode) open.push_back(dialog);
    }
    std::ranges::stable_sort(open, [](const Dialog* a, const Dialog* b) { return isDrawnAfter(*b, *a); });
    return {open.begin(), open.end()};
}

std::vector<Rect> Dialog::wordsAndPicturesOnTop() {
    const Dialog* top = shownOnTop();
    if (!top) return {};
    const Dialog& dialog = *top;
    const auto place = [&](Rect world) { return dialog.atRest(world); };
    std::vector<Rect> found;
    const Rect frame = dialog.frameBounds();
    addWordsAndPictures(*dialog.m_rootNode, place, stage().visibleRect().united(frame), BACKDROP_SHARE * frame.area(),
                        found);
    return found;
}

std::vector<Rect> Dialog::framesAndBannersOnTop() {
    const Dialog* top = shownOnTop();
    if (!top) return {};
    const Dialog& dialog = *top;
    const auto place = [&](Rect world) { return dialog.atRest(world); };
    std::vector<Rect> found;
    addFramesAndBanners(*dialog.m_rootNode, place, found);
    return found;
}

// A dialog that pops up as the player presses, such as a level-up notice, was not seen by that press: what begins
// on it in its first moment is swallowed, and reaches neither its buttons nor what is under it.
void Dialog::holdPressesUntilSeen() {
    m_inputShield->setVisible(true);
    m_unseen = true;
    scheduleOnce(SEEN_KEY, SEEN_AFTER_SECONDS, [this](float) {
        m_unseen = false;
        if (m_closing) return;
        m_inputShield->setVisible(false);
        log("dialog ready: %s", m_csbFile);
    });
}

const Dialog* Dialog::standingMessage() {
    for (const RefPtr<Dialog>& dialog : m_openDialogs) {
        if (dialog->isMessage() && dialog->isOpen() && dialog->isRunning() && dialog->isShown()) return dialog.get();
    }
    return nullptr;
}

// Opened over a message, a dialog would leave it under two veils, answered by nobody: it waits, and opens where it
// was to open once the message has been answered, unless that place has gone meanwhile.
void Dialog::waitForAnswer(Node* parent, Callback callback, void* userData) {
    // Never destroyed: a dialog that still waits as the game ends is let go of with the rest of the process.
    std::vector<RefPtr<Dialog>>& waiting = forever<std::vector<RefPtr<Dialog>>>();
    if (!m_waitingShow) waiting.emplace_back(this);
    m_waitingShow = WaitingShow{parent, std::move(callback), userData};
    scheduler().schedule(this, ANSWER_KEY, ANSWER_INTERVAL, [this](float) {
        if (standingMessage()) return;
        scheduler().unschedule(this, ANSWER_KEY);
        const RefPtr<Dialog> self(this);
        std::erase(forever<std::vector<RefPtr<Dialog>>>(), self);
        auto [place, callback, userData] = *std::exchange(m_waitingShow, std::nullopt);
        if (place->isRunning()) Dialog::show(place.get(), std::move(callback), userData);
    });
}

bool Dialog::isAnyUnseen() {
    return std::ranges::any_of(m_openDialogs, [](const RefPtr<Dialog>& dialog) {
        return dialog->m_unseen && !dialog->m_closing && dialog->isRunning() && dialog->isShown();
    });
}

void Dialog::playOpening() {
    if (hasAnimation(OPENING)) {
        m_timeline->onLastFrame(nullptr);
        return m_timeline->play(m_rootNode, OPENING);
    }
    setOpacity(0);
    setScale(0.6f);
    stopAllActions();
    run(act::together({act::fadeIn(0.1f), act::scaleTo(0.2f, 1.f)->eased(ease::bounceInOut)})
            ->tagged(BUILT_IN_ANIMATION_TAG));
}

bool Dialog::isAnimating() const {
    if (!isRunning()) return false;
    const bool opening = m_timeline && m_timeline->isPlaying() && m_timeline->current() == OPENING;
    return m_closing || opening || actionByTag(BUILT_IN_ANIMATION_TAG);
}

// Closing

void Dialog::onBGTouch(Widget* sender, TouchPhase phase) {
    if (phase != TouchPhase::Began || (sender == m_touchBG && !m_closeOnTouchBG)) return;
    playButtonSound();
    m_backedOut = true;
    close();
}

bool Dialog::onEscapeKey() {
    // One that is closing already takes the key, as its shield takes a tap.
    if (isOpen() && m_closeOnEscape) {
        playButtonSound();
        m_backedOut = true;
        onEscape();
    }
    return true;
}

void closeOnEscape(Node& node, std::function<bool()> close, EscapeOrder order) {
    node.listeners().escapeKey = std::move(close);
    node.listeners().keyRank = static_cast<int>(order);
}

void pressOnEnter(Node& node, std::function<bool()> press, EscapeOrder order) {
    node.listeners().enterKey = std::move(press);
    node.listeners().keyRank = static_cast<int>(order);
}

// Enter

namespace {

/// Shown or not, but for those of a dialog that is shown on this one.
void collectButtons(Node& node, std::vector<Button*>& out) {
    if (dynamic_cast<Dialog*>(&node)) return;
    if (auto* button = dynamic_cast<Button*>(&node); button && button->name() != "button_close") out.push_back(button);
    for (Node* child : node.children()) collectButtons(*child, out);
}

bool canPress(const Button* button) { return button->isShown() && button->isTouchEnabled() && button->isUsable(); }

}  // namespace

Button* Dialog::mainButton() const {
    std::vector<Button*> buttons;
    if (m_rootNode && isShown()) collectButtons(*m_rootNode, buttons);
    std::vector<Button*> marked;
    std::ranges::copy_if(buttons, std::back_inserter(marked), [](Button* button) { return button->isMain() && canPress(button); });
    if (!marked.empty()) return marked.size() == 1 ? marked.front() : nullptr;
    const bool only = buttons.size() == 1 && !buttons.front()->isMarkedNotMain();
    return only && canPress(buttons.front()) ? buttons.front() : nullptr;
}

bool Dialog::onEnterKey() {
    // Like Esc, the key stops at the top dialog, whether it has a button to press or not.
    if (Button* button = isOpen() ? mainButton() : nullptr) button->tapInPlace();
    return true;
}

void Dialog::closeWith(int result) {
    if (!isOpen()) return;
    m_result = result;
    m_backedOut = false;
    close();
}

void Dialog::close() {
    if (!isOpen()) return;
    m_userData = nullptr;
    m_showTime = GameData::getTimeSecondNow();

    const unsigned showing = m_showings;
    m_closing = true;  // already for the hook, whose callbacks may ask again
    const bool allowed = onClose();
    if (showing != m_showings) return;
    m_closing = allowed;
    if (allowed) playClosing();
    showCloseButtonsOnlyOnTop();
}

void Dialog::playClosing() {
    m_inputShield->setVisible(true);
    dropInputUnder(this);
    if (hasAnimation(CLOSING)) {
        m_timeline->onLastFrame([this] { doClose(); });
        return m_timeline->play(m_rootNode, CLOSING);
    }
    stopActionByTag(BUILT_IN_ANIMATION_TAG);
    run(act::sequence({act::together({act::fadeOut(0.1f), act::scaleTo(0.1f, 0.8f)}), act::call([this] { doClose(); })})
            ->tagged(BUILT_IN_ANIMATION_TAG));
}

void Dialog::doClose() {
    log("dialog closed: %s", m_csbFile);
    keepForFrame();
    const unsigned showing = m_showings;
    // A dialog shown on this one would stop in mid-animation, and swallow every touch when this one is shown again.
    for (const RefPtr<Dialog>& inner : std::list(m_openDialogs)) {
        if (liesIn(inner, this)) inner->m_closing ? inner->doClose() : inner->removeFromParent();
    }
    if (showing != m_showings) return;
    // Copies, because either may show the dialog again, which replaces them.
    if (const Callback callback = m_callback) callback(this, m_result);
    if (const auto closed = m_closedCallback; closed && showing == m_showings) closed(this);
    if (const auto backedOut = m_backedOutCallback; backedOut && m_backedOut && showing == m_showings) backedOut();
    if (showing == m_showings) removeFromParent();
}

/// Takes back what a closing animation, finished or not, has done.
void Dialog::undoClosing() {
    if (!std::exchange(m_closing, false)) return;
    m_inputShield->setVisible(false);
    if (hasAnimation(CLOSING)) {
        m_timeline->onLastFrame(nullptr);
        m_timeline->rewind(m_rootNode, CLOSING);
    } else {
        stopActionByTag(BUILT_IN_ANIMATION_TAG);
        setOpacity(255);
        setScale(1);
    }
}

// The scene

void Dialog::onEnter() {
    m_result = 0;
    Node::onEnter();
    ++dialogShowCount;
    m_openDialogs.emplace_back(this);
    showCloseButtonsOnlyOnTop();
}

void Dialog::onExit() {
    keepForFrame();
    std::erase(m_openDialogs, RefPtr<Dialog>(this));
    --dialogShowCount;
    showCloseButtonsOnlyOnTop();
    Node::onExit();
    // One that leaves with its scene never closes, and the queue would wait for it for good.
    if (const auto closed = m_closedCallback) closed(this);
}

void Dialog::onViewResized() {
    center();
    m_centerStale = true;  // the parent may yet move
    Node::onViewResized();
}

void Dialog::visit(Canvas& canvas, const Transform& parentToWorld, Color inherited) {
    if (std::exchange(m_centerStale, false)) center();
    showCloseOnlyOnTop();
    Node::visit(canvas, parentToWorld, inherited);
}

// Under another dialog, a close button would stand dimmed beside the one on top, which alone closes anything: two
// crosses side by side. It comes back when its dialog is on top again. One that the dialog hides itself stays hidden.
// It is judged again as dialogs come and go, and as each is drawn, for a dialog that is hidden or shown meanwhile.
void Dialog::showCloseButtonsOnlyOnTop() {
    for (const RefPtr<Dialog>& dialog : m_openDialogs) dialog->showCloseOnlyOnTop();
}

void Dialog::showCloseOnlyOnTop() {
    if (!m_closeButton) return;
    const bool covered = isOpen() && shownOnTop() != this;
    if (covered && m_closeButton->isVisible()) {
        m_closeButton->setVisible(false);
        m_closeCovered = true;
    } else if (!covered && std::exchange(m_closeCovered, false)) {
        m_closeButton->setVisible(true);
    }
}

void SharedDialogs::keep(Dialog* dialog, std::function<void()> forget) {
    forever<std::vector<KeptDialog>>().push_back({dialog, std::move(forget)});
}

void SharedDialogs::releaseAll() {
    for (const KeptDialog& kept : std::exchange(forever<std::vector<KeptDialog>>(), {})) kept.forget();
}
