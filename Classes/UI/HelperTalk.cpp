#include "UI/HelperTalk.h"

#include "Common/LStrings.h"
#include "Common/MusicManager.h"
#include "Dialogs/Framework/Dialog.h"
#include "engine/scene/Input.h"

#include <ranges>

using namespace engine;

namespace {

constexpr const char* LAYOUT = "ui/dlg_gamehelper.csb";
constexpr float MARGIN = 16;       // between the card, the window's edge and the dialog
constexpr float BANNER_ROOM = 40;  // a dialog's title banner stands above its frame
/// Its opening: a tap before then was aimed at what lay under it, and goes there rather than past her first line.
constexpr float SEEN_AFTER_SECONDS = 0.6f;
constexpr const char* SEEN_KEY = "HelperTalk::seen";

Dialog* newestOpenDialog() {
    for (Dialog* dialog : Dialog::m_openDialogs | std::views::reverse) {
        if (dialog->isOpen()) return dialog;
    }
    return nullptr;
}

}  // namespace

bool HelperTalk::init() {
    m_rootNode = loadLayout(LAYOUT);
    if (!m_rootNode) return false;
    setName("helper_talk");
    addChild(m_rootNode);
    Dialog::setTextStyle(m_rootNode);
    listeners().touch.began = [this](const Touch&) { return m_seen; };
    // Under every dialog in Esc's order, though it stands over them: Esc ends the talk. One that ends takes the key.
    closeOnEscape(*this, [this] { return endTalk(), true; }, EscapeOrder::Guide);
    const Widgets widgets(m_rootNode);
    widgets.onSilentTap("btn_continue", [this] { onBtnClick(); });
    m_continue = widgets.get("btn_continue");
    m_speech = widgets.get("speech");
    m_npc = widgets.get("img_npc");
    m_card = widgets.get("card");
    return true;
}

void HelperTalk::show(const _talkInfo* talk) {
    m_talk = talk ? *talk : _talkInfo{};
    m_lineIndex = 0;
    m_closing = false;
    showMsg();
    if (!parent()) return;
    m_seen = false;
    m_continue->setTouchEnabled(false);
    scheduleOnce(SEEN_KEY, SEEN_AFTER_SECONDS, [this](float) {
        m_seen = true;
        m_continue->setTouchEnabled(true);
    });
}

bool HelperTalk::goOnWith(const _talkInfo& talk) {
    if (m_closing) return false;
    m_talk.lines.insert(m_talk.lines.end(), talk.lines.begin(), talk.lines.end());
    return true;
}

void HelperTalk::onEnter() {
    ViewLayer::onEnter();
    centerLayout();
}

void HelperTalk::onViewResized() {
    ViewLayer::onViewResized();
    centerLayout();
}

void HelperTalk::centerLayout() {
    m_rootNode->setPosition({stage().visibleSize().width / 2, 0});
    placeTalk();
}

void HelperTalk::visit(Canvas& canvas, const Transform& parentToWorld, Color inherited) {
    placeTalk();  // a dialog may open, close or move while the talk is up
    ViewLayer::visit(canvas, parentToWorld, inherited);
}

// A child of the layout's root where it stands in the world, whatever its animation does to its scale. The sums are
// done here because a move of the layer reaches the cached transforms only at the next drawing.
Rect HelperTalk::placeOf(const Node& node) const {
    const Vec2 corner =
        node.position() - Vec2(node.anchor().x * node.size().width, node.anchor().y * node.size().height);
    return {stage().visibleOrigin() + m_rootNode->position() + corner, node.size()};
}

// Below a dialog that leaves room there, as over the bare town; otherwise the narrow card stands on its left, and the
// dialog moves right as far as that needs and the window allows. A dialog too wide even then keeps the card over its
// left edge, where wide dialogs keep a picture rather than what they are for.
void HelperTalk::placeTalk() {
    Dialog* dialog = m_closing ? nullptr : newestOpenDialog();
    if (m_shifted && m_shifted != dialog) m_shifted->shiftFromMiddle(0);
    if (m_shifted != dialog) m_shifted = nullptr;

    bool wide = true;
    Rect frame;
    if (dialog) {
        frame = dialog->frameBounds();
        frame.size.height += BANNER_ROOM;
        wide = !placeOf(*m_speech).overlaps(frame) && !placeOf(*m_npc).overlaps(frame);
    }
    m_speech->setVisible(wide);
    m_npc->setVisible(wide);
    m_card->setVisible(!wide);
    if (wide) return;

    const Rect window = stage().visibleRect();
    const float shifted = m_shifted ? m_shift : 0, needed = m_card->size().width + 2 * MARGIN;
    // The bands beside the dialog where it would stand in the middle.
    const float left = frame.left() - shifted - window.left(), right = window.right() - (frame.right() - shifted);
    const float shift = std::clamp(needed - left, 0.f, std::max(0.f, right - MARGIN / 2));
    if (m_shifted != dialog || shift != m_shift) {
        m_shifted = dialog;
        m_shift = shift;
        dialog->shiftFromMiddle(shift);
    }
    const Vec2 middle{window.left() + MARGIN + m_card->size().width / 2, window.center().y};
    m_card->setPosition(middle - stage().visibleOrigin() - m_rootNode->position());
}

void HelperTalk::onBtnClick() {
    if (m_closing) return;
    ++m_lineIndex;
    showMsg();
}

void HelperTalk::endTalk() {
    if (m_closing) return;
    m_lineIndex = static_cast<int>(m_talk.lines.size());
    showMsg();
}

void HelperTalk::showLayer() {
    Scene* scene = stage().runningScene();
    // A talk is shown only once, so it must not vanish with a transition.
    if (const auto* transition = dynamic_cast<Transition*>(scene)) scene = transition->incoming();
    if (scene && !parent()) scene->addChild(this, Z_ORDER);
}

void HelperTalk::showMsg() {
    if (m_lineIndex >= std::ssize(m_talk.lines)) {
        if (!m_timeline) return doClose();
        m_closing = true;
        m_timeline->onLastFrame([this] { doClose(); });
        return m_timeline->play(m_rootNode, "animation1");
    }

    showLayer();
    if (m_lineIndex == 0 && (m_timeline = Timeline::load(LAYOUT))) m_timeline->play(m_rootNode, "animation0");
    MusicManager::getInstance()->playEff("talk");
    const std::string& line = m_talk.lines[m_lineIndex];
    const std::string shown = line.starts_with("S_") ? LStrings::get(line) : line;
    Widgets(m_rootNode)
        .setText("text_msg", shown)
        .setText("text_card", shown)
        .setPicture("img_npc", "ui_b_talk_me.png");
}

void HelperTalk::doClose() {
    if (m_timeline) m_timeline->onLastFrame(nullptr);
    if (m_shifted) m_shifted->shiftFromMiddle(0);
    m_shifted = nullptr;
    removeFromParent();
}
