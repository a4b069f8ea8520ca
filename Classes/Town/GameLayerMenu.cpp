// The action bar: which actions a building offers, and the requests to the HUD that they become.
#include "Common/GameCfg.h"
#include "Common/GameMessage.h"
#include "Common/MusicManager.h"
#include "Scenes/MainScene.h"
#include "Town/BuildingKinds.h"
#include "Town/GameLayer.h"
#include "Town/OperationMenu.h"
#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/scene/Stage.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Chooses a building's actions from its state and kind, shows them on the bar, and turns a tap
// into an event for the HUD. setOperationMenu fills the bar from itemsOf, while separate methods
// place it and fade it. Taps on the bar and calls to pressAction meet in doAction, but a building
// still being placed goes its own way, since its yes and no buy or remove it. Changes of content
// and presses both set m_opMenuDirty.
constexpr float MENU_GAP = 30;            // for the title, between the building and the bar
constexpr float MENU_GAP_BELOW = 8;       // between the title and a bar under the building
constexpr float LEAST_MENU_SCALE = 0.7f;  // on the screen, so that its buttons can be hit from far out
constexpr int LAST_LEVEL_WITHOUT_PLANT_ALL = 5;

using Items = std::vector<OPERATIONMENUITEM>;

Items itemsOfPlot(const BuildingBase& building) {
    const auto* plot = dynamic_cast<const PlantBase*>(&building);
    // A seed of 0 already counts as planted, so only a negative one leaves the plot open for
    // planting.
    if (plot && plot->m_seed >= 0) return {MENU_CLEAR};
    // At level 5 a bare plot offers planting alone; from level 6 it offers planting all as well.
    if (GameData::getInstance()->m_stdData.m_level <= LAST_LEVEL_WITHOUT_PLANT_ALL) return {MENU_PLANT};
    return {MENU_PLANT, MENU_PLANT_ALL};
}

Items itemsOf(const BuildingBase& building) {
    // The order matters: being placed comes first, then work in progress, then the kind. A
    // workshop that is being upgraded thus offers to finish now, and not to produce.
    if (building.m_id == NEW_BUILDING_UID) return {MENU_NO, MENU_YES};
    if (building.getState() == BUILD_STATE_BUILDING) return {MENU_BUILDING_ICON, MENU_TIME_BAR, MENU_FINISH_NOW};
    if (building.getState() == BUILD_STATE_UPGRADING) return {MENU_UPGRADING_ICON, MENU_TIME_BAR, MENU_FINISH_NOW};
    switch (building.m_buildInfo.id) {
        case BuildingType::Base: return {MENU_INFO, MENU_UPGRADE};
        case BuildingType::Broadcast: return {MENU_BROADCAST, MENU_UPGRADE};
        case BuildingType::Workshop:
        case BuildingType::Research: return {MENU_PRODUCE, MENU_UPGRADE};
        case BuildingType::CropPlot: return itemsOfPlot(building);
        case BuildingType::AdBoard: return {MENU_AD, MENU_CLEAR};
    }
    // What cannot be moved, and ornaments, can only be cleared; this comes after the switch, so
    // the kinds named there keep their own actions.
    if (!building.isMovable() || building.m_buildInfo.isOrnament()) return {MENU_CLEAR};
    return building.nextLevel() ? Items{MENU_INFO, MENU_UPGRADE} : Items{MENU_INFO};
}

// A toast over the building in hand would hide what the player is placing or has just built, and its action bar.
[[maybe_unused]] const bool TOASTS_KEEP_CLEAR_OF_THE_SELECTION = [] {
    // Registered during static initialisation, before there is a scene, so the function looks up
    // the scene, town and selection anew on each call and returns no areas when one of them is
    // missing.
    GameMessage::keepClearOf("the selection", [] {
        std::vector<Rect> areas;
        const auto* main = dynamic_cast<const MainScene*>(stage().runningScene());
        const GameLayer* town = main ? main->m_gameLayer : nullptr;
        const BuildingBase* selected = town ? town->m_selectedBuilding : nullptr;
        if (!selected || !town->isShown()) return areas;
        for (const Node* part :
             std::initializer_list<const Node*>{selected->m_anim.get(), selected->m_pNameText.get()}) {
            if (part && part->isShown()) areas.push_back(part->worldBounds());
        }
        if (town->m_opMenu && town->m_opMenu->isShown()) areas.push_back(town->m_opMenu->shownBounds());
        return areas;
    });
    return true;
}();

}  // namespace

void GameLayer::setOperationMenu() {
    // Set before the early return, so the change is noted even when there is no bar or selection
    // to fill.
    m_opMenuDirty = true;
    if (!m_selectedBuilding || !m_opMenu) return;
    m_reveal = std::max(m_reveal, REVEAL_IN_SIGHT);
    // Items are only switched on below, so those of the previous selection or state must go first.
    m_opMenu->hideAllItem();
    for (const OPERATIONMENUITEM item : itemsOf(*m_selectedBuilding)) m_opMenu->setShowItem(item, true, false);

    const BuildData* record = getStationData()->getBuildData(m_selectedBuilding->m_id);
    if (!record || !m_selectedBuilding->isUnderConstruction()) return;
    const int64_t left = record->getBuildingTime();
    log("building %u in state %d since %d, %d s left", record->m_uid, record->m_state, record->m_stateTime, left);
    m_opMenu->setBuildTimeValue(left);
}

void GameLayer::updateOperationMenuPosition() {
    if (!m_opMenu || !m_selectedBuilding) return;
    // The bar shrinks and grows with the map, so its own scale makes up for a far view: at a map
    // scale of 0.5 it becomes 0.7 / 0.5 = 1.4, which is 0.7 on the screen. From 0.7 upwards it
    // stays 1.
    m_opMenu->setScale(std::max(1.f, LEAST_MENU_SCALE / scale()));
    m_selectedBuilding->setTitleBelow(m_opMenuBelow, m_selectionShift);
    m_opMenu->setAnchor({0.5f, 0});
    const float halfHeight = m_opMenu->bounds().size.height / 2;
    if (m_opMenuBelow) {
        // The title goes just under the footprint, and the bar under the title.
        const Text* title = m_selectedBuilding->m_pNameText;
        // The title's bounds already contain the selection's shift, which is added to the whole
        // place below. With a bottom at 80 and a shift of 20, 60 is used here, or the shift would
        // count twice.
        const float titleBottom = title && title->isVisible()
                                      ? title->bounds().bottom() - m_selectionShift.y
                                      : m_selectedBuilding->position().y - m_selectedBuilding->footDepth();
        const Vec2 place{m_selectedBuilding->position().x, titleBottom - MENU_GAP_BELOW - halfHeight};
        m_opMenu->setPosition(place + m_selectionShift);
        return;
    }
    const Vec2 top = m_selectedBuilding->position() + m_selectedBuilding->getTopPos();
    m_opMenu->setPosition(top + Vec2(0, halfHeight + MENU_GAP) + m_selectionShift);
}

// Gives world rectangles of the title and the bar, leaving out a hidden title and an empty bar;
// without a selection or a bar the list is empty.
std::vector<Rect> GameLayer::selectionBoxes() const {
    std::vector<Rect> boxes;
    if (!m_selectedBuilding || !m_opMenu) return boxes;
    if (const Text* title = m_selectedBuilding->m_pNameText; title && title->isVisible())
        boxes.push_back(title->worldBounds());
    if (const Rect bar = m_opMenu->shownBounds(); !bar.isEmpty()) boxes.push_back(bar);
    return boxes;
}

void GameLayer::updateOperationMenuVisible() {
    if (!m_opMenu) return;
    // A fade cut short would leave the bar half transparent, so the opacity is reset along with
    // it. A bar caught while fading out and wanted again is still visible, and so simply stays at
    // full strength.
    m_opMenu->stopAllActions();
    m_opMenu->setOpacity(255);
    if (!m_selectedBuilding || m_draggingBuilding || isAwaitingPurchase()) {
        if (m_opMenu->isVisible()) m_opMenu->run(act::sequence({act::fadeOut(0.01f), act::hide()}));
    } else if (!m_opMenu->isVisible()) {
        // Transparent before it is shown, or it would flash at full opacity ahead of the fade.
        m_opMenu->setOpacity(0);
        m_opMenu->run(act::sequence({act::show(), act::fadeIn(0.3f)}));
    }
}

void GameLayer::onOperationMenuClick(Ref* sender) {
    const auto* button = dynamic_cast<Button*>(sender);
    // Holds a reference of its own, because the action may remove the building and clear the
    // selection while this still runs.
    const RefPtr<BuildingBase> building = m_selectedBuilding;
    if (!button || !building) return;
    MusicManager::getInstance()->playEff("button");
    m_opMenuDirty = true;
    if (building == m_newBuilding) return onOperationMenuClick_newbuilding(button->tag());
    doAction(*building, button->tag());
}

bool GameLayer::pressAction(BuildingBase& building, int item) {
    const Items offered = itemsOf(building);
    // The item must be among those offered at this moment, so a request that no longer fits the
    // building's state is refused without sound or event. A building being placed is refused
    // whatever the item.
    if (building.m_id == NEW_BUILDING_UID || std::ranges::find(offered, item) == offered.end()) return false;
    MusicManager::getInstance()->playEff("button");
    m_opMenuDirty = true;
    doAction(building, item);
    return true;
}

void GameLayer::doAction(BuildingBase& building, int item) {
    // Each request carries the building's id first; the second value is its type, the plant-all
    // flag or 0, depending on the event.
    const auto ask = [&](int eventId, int p2 = 0) { hx::raise(&building, eventId, building.m_id, p2); };
    const int type = building.m_buildInfo.id;
    // The icons and the time bar are items too, but have no case here, so pressing them raises
    // nothing.
    switch (item) {
        case MENU_INFO:
        case MENU_BROADCAST: return ask(EVT_MENU_INFO, type);
        case MENU_PRODUCE: return ask(EVT_MENU_PRODUCE, type);
        case MENU_UPGRADE: return ask(EVT_MENU_UPGRADE, type);
        case MENU_FINISH_NOW: return ask(EVT_MENU_SPEEDUP);
        case MENU_PLANT:
        case MENU_PLANT_ALL: return ask(EVT_MENU_PLANT, item == MENU_PLANT_ALL);
        case MENU_CLEAR: return ask(EVT_MENU_CLEAR);
        case MENU_AD: return ask(EVT_MENU_AD);
    }
}

void GameLayer::onOperationMenuClick_newbuilding(int item) {
    if (item == MENU_NO && m_newBuilding) removeBuilding(NEW_BUILDING_UID);
    if (item != MENU_YES) return;
    // With two builds allowed, one under way still lets the purchase start; with two under way
    // only the busy event is raised, and the new building is not removed here.
    const bool hasBuilder = GameData::getInstance()->getUpgradingBuildDataCount() < GameCfg::allowBuildCount;
    hasBuilder ? doBuyNewBuilding() : hx::raise(this, EVT_BUILDER_BUSY);
}
