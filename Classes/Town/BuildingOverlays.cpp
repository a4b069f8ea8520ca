// What a building shows over and under itself: selection, title, time bar, produce and hints.
#include <algorithm>

#include "Common/Common.h"
#include "Common/GameCfg.h"
#include "Common/LStrings.h"
#include "Data/GameData.h"
#include "Town/Bubbles.h"
#include "Town/BuildingBase.h"
#include "Town/OperationMenu.h"
#include "engine/action/Actions.h"

using namespace engine;

namespace {

constexpr float LABEL_SIZE = 24;
constexpr float TIME_BAR_OVERLAP = 10;  // under its icon
constexpr int TIME_BAR_FRONT = 10;
constexpr int TIME_BAR_FADE_IN = 1, TIME_BAR_FADE_OUT = 2;  // action tags
constexpr int LAST_RESOURCE_ICON = 999;

Text* makeLabel(Vec2 anchor) {
    auto* label = make<Text>("", LABEL_SIZE, WHITE);
    label->setFont(LStrings::getFontName());
    label->setOutline(BLACK, 1);
    label->setAnchor(anchor);
    return label;
}

bool isStorageFull(int produce) {
    const GameData* data = GameData::getInstance();
    return (produce == ResKind::Wood && data->m_woodFull) || (produce == ResKind::Stone && data->m_stoneFull) ||
           (produce == ResKind::Steel && data->m_steelFull);
}

// One good at its cap is enough. A cap of 0 is left out, because even an empty stock would reach
// it.
bool hasReachedACap(const _BuildInfo& storehouse) {
    const GameData* data = GameData::getInstance();
    const auto reached = [](int stock, int cap) { return cap > 0 && stock >= cap; };
    return reached(data->getWood(), storehouse.woodCap) || reached(data->getStone(), storehouse.stoneCap) ||
           reached(data->getSteel(), storehouse.steelCap);
}

}  // namespace

// Selection

void BuildingBase::makeSelectActions() {
    Action* rise = act::together({act::moveBy(0.1f, {0, 30}), act::scaleBy(0.1f, {1.1f, 1.1f})});
    // The pop takes 0.1 seconds up and 0.1 back, and only when it is over does the callback start
    // the endless blinking.
    m_pSelectAction = act::sequence({rise, rise->reversed(), act::call([this] { showSelectedAction(); })});
    m_pBlinkAction = act::repeat(act::sequence({act::fadeTo(0.8f, 150), act::fadeTo(0.8f, 255)}));
}

void BuildingBase::showSelectState(bool selected) {
    m_selected = selected;
    if (m_anim) {
        // Either action may be cut short halfway, so the scale and opacity that it was changing
        // are put back by hand before a new pop begins.
        m_anim->stopAction(m_pSelectAction);
        m_anim->stopAction(m_pBlinkAction);
        m_anim->setScale(1);
        m_anim->setOpacity(255);
        if (selected) m_anim->run(m_pSelectAction);
    }
    showUpgradeState(!selected);
    updateResourceTipsVisible();
    updateNameTextVisible();
    // Comes after updateNameTextVisible, because the text is only written while the title is
    // visible.
    updateNameText();
    doSetPos();
}

void BuildingBase::showSelectedAction() {
    m_posDirty = true;  // a drag that began during the pop has left the picture off its place
    if (m_anim) m_anim->run(m_pBlinkAction);
}

void BuildingBase::showBlink(float delay) {
    if (m_anim) m_anim->run(act::sequence({act::delay(delay), act::blink(1, 5)}));
}

void BuildingBase::setShowSubstrateGrid(SUBSTRATEGRIDSTATE state) {
    m_pSubstrateGridSprite.show(state != SUBSTRATE_HIDDEN);
    // This is also false while there is no sprite, so the frame below is set only on one that
    // exists. A green grid for a blockCount of 3 takes build_sg_3.png.
    if (!isShowSubstrateGrid()) return;
    m_pSubstrateGridSprite->setFrame(
        format(state == SUBSTRATE_GREEN ? "build_sg_%d.png" : "build_sr_%d.png", blockCount()));
}

bool BuildingBase::isShowSubstrateGrid() const { return m_pSubstrateGridSprite.isVisible(); }

void BuildingBase::setShowSubstrateArrow(bool show) {
    for (const auto& arrow : m_pArrowSprites) arrow.show(show);
}

// Title

std::string BuildingBase::getShowTitle() const {
    if (m_buildInfo.isOrnament()) return localName();
    return LStrings::format("S_BUILDINGINFODIALOGTITLE", localName(), m_buildInfo.level);
}

void BuildingBase::updateNameText() {
    if (m_pNameText.isVisible()) m_pNameText->setText(getShowTitle());
}

void BuildingBase::updateNameTextVisible() {
    if (!isMovable()) return;
    // The label is made when the building is first selected and kept from then on; later calls
    // only show or hide it.
    if (m_selected && !m_pNameText) {
        m_pNameText = makeLabel({0.5f, 0});
        m_pNameText->setName("selected_name");
        getRenderLayer()->addChild(m_pNameText, MapOrder::OVERLAY);
        updateNameText();
    }
    m_pNameText.show(m_selected);
}

// The time bar of a queued building

void BuildingBase::addUpgradeState(bool build, int64_t left) {
    // Any earlier bar goes first, so a second call starts the countdown afresh. If either picture
    // is missing, the building is left without a bar.
    removeUpgradeState();
    auto* icon = make<Sprite>(build ? "ui_b_smallbuild.png" : "ui_b_smallshengji.png");
    auto* bar = make<Sprite>("ui_b_tiao.png");
    if (!icon || !bar) return;
    icon->setAnchor({});
    bar->setAnchor({});
    // The bar begins 10 points inside the icon's right edge and is centred on its height. An icon
    // of 40 by 40 and a bar of 100 by 20 put the bar at (30, 10), and the node around both becomes
    // 130 by 40.
    bar->setPosition({icon->size().width - TIME_BAR_OVERLAP, (icon->size().height - bar->size().height) / 2});
    m_pTimeText = makeLabel(CENTER);
    m_pTimeText->setPosition(bar->size().center() + Vec2(TIME_BAR_OVERLAP, 0));
    bar->addChild(m_pTimeText, TIME_BAR_FRONT);

    m_pTimeBar = make<Node>();
    m_pTimeBar->addChild(icon, TIME_BAR_FRONT);
    m_pTimeBar->addChild(bar);
    m_pTimeBar->setSize({bar->bounds().right(), std::max(bar->size().height, icon->size().height)});
    m_pTimeBar->setAnchor({0.5f, 0});
    // It starts hidden, so that the next showUpgradeState(true) finds something to do and fades it
    // in.
    m_pTimeBar->setVisible(false);
    getRenderLayer()->addChild(m_pTimeBar, MapOrder::OVERLAY);

    m_timeBarLeft = left;
    // The remaining time is kept as a length and a starting moment, not counted down. With 90
    // seconds left at 1000, a clock at 1030 shows 60, however seldom the text is refreshed.
    m_timeBarStart = GameData::getTimeSecondNow();
    m_posDirty = true;
    updateUpgradeStateTime();
}

void BuildingBase::removeUpgradeState() {
    m_pTimeBar = nullptr;
    // Without this text updateUpgradeStateTime does nothing until the next addUpgradeState.
    m_pTimeText = nullptr;
    m_timeBarLeft = 0;
}

void BuildingBase::updateUpgradeStateTime() {
    if (!m_pTimeText) return;
    m_pTimeText->setText(
        Common::getTimeString(clampToInt(m_timeBarLeft + m_timeBarStart - GameData::getTimeSecondNow())));
}

void BuildingBase::showUpgradeState(bool show) {
    // This is asked for in every frame, so a fade that is under way is left to finish.
    const int tag = show ? TIME_BAR_FADE_IN : TIME_BAR_FADE_OUT;
    // Visibility alone is not enough to go by: during the 0.2 second delay of a fade-in the bar is
    // still hidden, and without the tag each frame would start the wait again. A bar that is
    // fading out still counts as visible, so a wish to show it waits until it has gone.
    if (!m_pTimeBar || m_pTimeBar->isVisible() == show || m_pTimeBar->actionByTag(tag)) return;
    // The other fade can still be running here in one case: a bar that has begun to fade in must
    // hide again.
    m_pTimeBar->stopAllActions();
    // Without this the bar would flash up at full strength when act::show makes it visible, before
    // the fade-in begins.
    if (show) m_pTimeBar->setOpacity(0);
    Action* fade = show ? act::sequence({act::delay(0.2f), act::show(), act::fadeIn(0.2f)})
                        : act::sequence({act::fadeOut(0.1f), act::hide()});
    m_pTimeBar->run(fade->tagged(tag));
}

// Produce

void BuildingBase::setHarvest() {
    const BuildData* data = record();
    if (!data) return;
    const int produce = data->getResourceType();
    // An id above 999 is looked up as an item to find its icon. An id up to 999, or one without an
    // item row, serves as the icon number itself.
    const _itemInfo* item = produce > LAST_RESOURCE_ICON ? GameCfg::getInstance()->getItemInfo(produce) : nullptr;
    const int icon = item ? item->icon : produce;
    if (m_pResourceTips) {
        m_pResourceTips->setIcon(icon);
    } else if ((m_pResourceTips = ResourceTips::create(icon))) {
        m_pResourceTips->m_buildingUid = m_id;
        m_pResourceTips->setPosition(position());
        getRenderLayer()->addChild(m_pResourceTips, MapOrder::OVERLAY);
    }
    // Raised before the update below, which reads this flag to show the bubble and hide the hints.
    m_resourceReady = true;
    updateResourceTipsVisible();
    m_posDirty = true;
}

void BuildingBase::resetResource() {
    m_resourceReady = false;
    updateResourceTipsVisible();
}

void BuildingBase::updateResourceTipsVisible() {
    // Bubble and hints shut each other out. A selected building shows neither, an unselected one
    // with produce ready shows the bubble, and otherwise the hints are shown.
    const bool produceShown = !m_selected && m_resourceReady;
    if (m_pResourceTips && m_pResourceTips.isVisible() != produceShown) m_posDirty = true;  // for the time bar's place
    m_pResourceTips.show(produceShown);
    if (m_pResourceTips.isVisible()) m_pResourceTips->setFullState(resourceStorageFull());
    // The action bar and the bubble stand in the hints' place, and would leave only scraps of them.
    for (const auto& hint : m_messages) hint.show(!m_selected && !m_resourceReady);
}

bool BuildingBase::resourceStorageFull() const {
    const BuildData* data = record();
    return data && isStorageFull(data->getResourceType());
}

// Hints

void BuildingBase::showMessage(const std::string& text, bool first, int action) {
    // The text is what identifies a hint. A repeat is dropped even if it asks for another place or
    // action, so checkCanDo can be called again and again without piling up copies.
    if (std::ranges::any_of(m_messages, [&](const auto& hint) { return hint->m_text == text; })) return;
    BuildingMsg* hint = BuildingMsg::create(text);
    if (!hint) return;
    hint->m_buildingUid = m_id;
    hint->m_action = action;
    (first ? m_messages.emplace_front() : m_messages.emplace_back()) = hint;
    getRenderLayer()->addChild(hint, MapOrder::HINT);
    // Gives the new hint its visibility at once: it must not appear over a building that is
    // selected or has produce ready.
    updateResourceTipsVisible();
    m_posDirty = true;
}

void BuildingBase::clearAllMessage() { m_messages.clear(); }

// Its hint says that a store is full only while one is: the stores fill and empty without the storehouse's changing.
void BuildingBase::followStores() {
    const BuildData* data = record();
    if (m_buildInfo.id != BuildingType::Storehouse || !data) return;
    const std::string text = LStrings::get("S_BUILDINGMESSAGE_3");
    const bool full = hasReachedACap(*data->m_info);
    const auto shown = std::ranges::find_if(m_messages, [&](const auto& hint) { return hint->m_text == text; });
    if (full && shown == m_messages.end()) showMessage(text, true);
    // The order of the test matters: when `full` is true, showMessage may just have changed the
    // list, and `shown` must not be looked at any more. Past this line no store is full but the
    // hint still stands, so it is taken down.
    if (full || shown == m_messages.end()) return;
    // It is put first; the others come again at their next check.
    shown == m_messages.begin() ? m_messages.pop_front() : clearAllMessage();
    updateResourceTipsVisible();
    m_posDirty = true;
}

// Puts up the hint that the building's type calls for. Except for a storehouse it takes none down,
// so a caller whose state has changed clears the old ones first, as PlantBase does.
void BuildingBase::checkCanDo() {
    const BuildData* data = record();
    if (!data) return;
    const bool idle = m_state == BUILD_STATE_NORMAL;
    // Each names the button that it stands for.
    const auto hintIf = [this](bool due, const char* key, OPERATIONMENUITEM action) {
        if (due) showMessage(LStrings::get(key), true, action);
    };
    switch (m_buildInfo.id) {
        case BuildingType::Broadcast: {
            // The station keeps the time of its last broadcast where a plot keeps its seed.
            // Signed, because the client's clock can be a second behind the one that noted it.
            const int64_t sinceLast = int64_t{GameData::getTimeSecondNow()} - data->m_seed;
            // The cooldown must be exceeded, not just met. With 3600 seconds and a last broadcast
            // at 1000, the hint is due from 4601 on. A clock one second behind gives -1, which is
            // not due, where an unsigned difference would wrap to a huge number and be due.
            return hintIf(idle && sinceLast > m_buildInfo.broadcastCooldown(), "S_BUILDINGMESSAGE_2", MENU_BROADCAST);
        }
        case BuildingType::Storehouse: return followStores();
        case BuildingType::Research: return hintIf(idle && data->m_seed <= 0, "S_BUILDINGMESSAGE_4", MENU_PRODUCE);
        // The seed is read from the record, not from PlantBase's m_seed, so the record must be up
        // to date before this is called.
        case BuildingType::CropPlot: return hintIf(idle && data->m_seed <= 0, "S_BUILDINGMESSAGE_5", MENU_PLANT);
    }
}
