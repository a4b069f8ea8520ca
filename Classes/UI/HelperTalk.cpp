#include "UI/HelperTalk.h"

#include "Common/LStrings.h"
#include "Common/MusicManager.h"
#include "Dialogs/Framework/Dialog.h"
#include "engine/scene/Input.h"

using namespace engine;

namespace {
constexpr const char* LAYOUT = "ui/dlg_gamehelper.csb";
}

bool HelperTalk::init() {
    m_rootNode = loadLayout(LAYOUT);
    if (!m_rootNode) return false;
    setName("helper_talk");
    addChild(m_rootNode);
    Dialog::setTextStyle(m_rootNode);
    listeners().touch.began = [](const Touch&) { return true; };
    listeners().escapeKey = [] { return false; };  // a dialog under it keeps its taps, and so its Esc
    Widgets(m_rootNode).onSilentTap("btn_continue", [this] { onBtnClick(); });
    return true;
}

void HelperTalk::show(const _talkInfo* talk) {
    m_talk = talk ? *talk : _talkInfo{};
    m_lineIndex = 0;
    m_closing = false;
    showMsg();
}

void HelperTalk::onEnter() {
    centerLayout();
    ViewLayer::onEnter();
}

void HelperTalk::onViewResized() {
    centerLayout();
    ViewLayer::onViewResized();
}

void HelperTalk::centerLayout() { m_rootNode->setPosition({stage().visibleSize().width / 2, 0}); }

void HelperTalk::onBtnClick() {
    if (m_closing) return;
    ++m_lineIndex;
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
    Widgets(m_rootNode)
        .setText("text_msg", line.starts_with("S_") ? LStrings::get(line) : line)
        .setPicture("img_npc", "ui_b_talk_me.png");
}

void HelperTalk::doClose() {
    if (m_timeline) m_timeline->onLastFrame(nullptr);
    removeFromParent();
}
