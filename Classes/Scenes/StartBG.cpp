#include "Scenes/StartBG.h"

#include "Common/Common.h"
#include "Common/LStrings.h"
#include "Dialogs/Framework/Dialog.h"
#include "engine/core/Random.h"
#include "engine/scene/Stage.h"
#include "engine/ui/Layout.h"

using namespace engine;

namespace {

constexpr const char* LAYOUT = "ui/start_bg.csb";
constexpr float TEXT_MARGIN = 20;

std::string randomTip() {
    std::string tip = " ";
    if (const int count = LStrings::getIntVal("GAMETIPS_COUNT", 0); count > 0) {
        LStrings::getvalue(format("GAMETIPS_STR_%d", randomInt(0, count - 1)), tip);
    }
    return tip;
}

}  // namespace

bool StartBG::init() {
    m_root = loadLayout(LAYOUT);
    if (!m_root) return true;
    Dialog::setTextStyle(m_root);
    addChild(m_root);
    for (const char* animation : {"animation1", "flutter"}) {
        if (Timeline* timeline = Timeline::load(LAYOUT)) timeline->loop(m_root, animation);
    }

    m_logo = findNode(m_root, "ui_logo");
    if (auto* tips = find<Text>(m_root, "text_tips")) tips->setText(randomTip());
    std::string rights;
    LStrings::getvalue("S_COPY_RIGHT", rights);
    if (auto* notice = find<Text>(m_root, "text_copyright")) notice->setText(rights);
    fitToView();
    return true;
}

void StartBG::onViewResized() {
    Node::onViewResized();
    fitToView();
}

void StartBG::fitToView() {
    const Node* picture = Common::seekNodeByName(m_root, "ui_loading_bg");
    if (!picture) return;
    const Size view = stage().visibleSize();
    const Vec2 middle(view.width / 2, view.height / 2);
    const float scale = std::min(view.width / picture->size().width, view.height / picture->size().height);
    m_root->setScale(scale);
    m_root->setPosition(middle);

    const Transform toRoot = m_root->toParentTransform().inverse();
    if (m_logo) m_logo->setPosition(toRoot(middle));
    for (const auto& [name, x] : {std::pair("text_tips", TEXT_MARGIN), {"text_copyright", view.width - TEXT_MARGIN}}) {
        if (Node* text = findNode(m_root, name)) text->setPosition(toRoot(Vec2(x, TEXT_MARGIN)));
    }
}
