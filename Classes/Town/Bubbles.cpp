#include "Town/Bubbles.h"

#include "Common/Common.h"
#include "Common/EventDispatcher.h"

using namespace engine;

namespace {

constexpr const char* PRODUCE_FRAME = "ui_b_ziyuan.png";
constexpr const char* FULL_FRAME = "ui_b_ziyuanman.png";
constexpr Vec2 ICON_PLACE{0, 10};
constexpr float ICON_SCALE = 0.6f;  // icons are drawn for the dialogs

constexpr const char* HINT_LABEL = "txt_buildmsg";
constexpr Color HINT_COLOR{96, 53, 12};
constexpr float HINT_SCALE = 0.8f;  // a grown town shows many at once
constexpr float HINT_MARGIN = 4;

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
    auto* button = make<Button>("ui_b_finish.png");
    button->setAnchor({0.5f, 0});
    button->onTap([this](Widget* sender) { handleBtnClick(sender); });
    addChild(button);

    auto* label = make<Text>("", 20, HINT_COLOR);
    label->setName(HINT_LABEL);
    label->setOutline(WHITE, 1);
    label->setWidthLimit(button->size().width - 2 * HINT_MARGIN);
    label->setPosition(button->size().center());
    button->addChild(label);
    setScale(HINT_SCALE);
    setString(text);
    return true;
}

void BuildingMsg::setString(const std::string& text) {
    m_text = text;
    if (auto* label = dynamic_cast<Text*>(Common::seekNodeByName(this, HINT_LABEL))) label->setText(text);
}

void BuildingMsg::handleBtnClick(Ref*) { hx::raise(this, EVT_SELECT_BUILDING, m_buildingUid, BUBBLE_HINT); }
