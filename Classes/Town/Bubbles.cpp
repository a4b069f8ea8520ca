#include "Town/Bubbles.h"

#include <algorithm>

#include "Common/Common.h"
#include "Common/EventDispatcher.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

constexpr const char* PRODUCE_FRAME = "ui_b_ziyuan.png";
constexpr const char* FULL_FRAME = "ui_b_ziyuanman.png";
constexpr Vec2 ICON_PLACE{0, 10};
constexpr float ICON_SCALE = 0.6f;  // icons are drawn for the dialogs

constexpr const char* HINT_LABEL = "txt_buildmsg";
constexpr Color HINT_COLOR{96, 53, 12};
constexpr float HINT_SCALE = 0.8f;  // a grown town shows many at once
constexpr float HINT_MARGIN = 14;   // between the words and the pill's round ends
constexpr float HINT_WIDEST = 260;  // a longer text is drawn smaller
constexpr const char* HINT_FRAME = "ui_b_finish.png";
constexpr const char* HINT_TAIL_FRAME = "ui_b_finish_tail.png";
constexpr float HINT_TAIL_BELOW = 6;    // the tail's tip is the hint's point
constexpr float HINT_TAIL_OVERLAP = 2;  // over the pill's lower edge

}  // namespace

bool ResourceTips::init(int icon) {
    m_button = make<Button>(PRODUCE_FRAME);
    m_icon = make<Sprite>(Common::getItemIcon(icon));
    if (!m_button || !m_icon) return false;
    m_button->onTap([this](Widget* sender) { hancleBtnClick(sender); });
    addChild(m_button);
    m_icon->setPosition(ICON_PLACE);
    m_icon->setScale(ICON_SCALE);
    addChild(m_icon);
    return true;
}

void ResourceTips::setFullState(bool full) {
    if (std::exchange(m_full, full) != full) m_button->setFrame(full ? FULL_FRAME : PRODUCE_FRAME);
}

void ResourceTips::setIcon(int icon) { m_icon->setFrame(Common::getItemIcon(icon)); }

void ResourceTips::hancleBtnClick(Ref*) { hx::raise(this, EVT_SELECT_BUILDING, m_buildingUid, BUBBLE_RESOURCE); }

bool BuildingMsg::init(const std::string& text) {
    m_pill = make<Button>(HINT_FRAME);
    m_pill->setAnchor({0.5f, 0});
    m_pill->setPosition({0, HINT_TAIL_BELOW});
    m_pill->onTap([this](Widget* sender) { handleBtnClick(sender); });
    addChild(m_pill);
    auto* tail = make<Image>(HINT_TAIL_FRAME);
    tail->setAnchor({0.5f, 1});
    tail->setPosition({0, HINT_TAIL_BELOW + HINT_TAIL_OVERLAP});
    addChild(tail);

    m_label = make<Text>("", 20, HINT_COLOR);
    m_label->setName(HINT_LABEL);
    m_label->setOutline(WHITE, 1);
    m_label->setWidthLimit(HINT_WIDEST);
    m_pill->addChild(m_label);
    setScale(HINT_SCALE);
    setString(text);
    return true;
}

// The pill grows with its words, which are drawn at their full size.
void BuildingMsg::setString(const std::string& text) {
    m_text = text;
    m_label->setText(text);
    const float shortest = m_pill->frame() ? m_pill->frame()->size.width : 0;
    m_pill->setSize({std::max(shortest, m_label->size().width + 2 * HINT_MARGIN), m_pill->size().height});
    m_label->setPosition(m_pill->size().center());
}

void BuildingMsg::handleBtnClick(Ref*) { hx::raise(this, EVT_SELECT_BUILDING, m_buildingUid, BUBBLE_HINT, m_action); }
