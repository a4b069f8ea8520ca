// Buying, moving, selecting and collecting from the buildings of the own town.
#include <algorithm>

#include "Common/GameCfg.h"
#include "Common/GameMessage.h"
#include "Common/LStrings.h"
#include "Common/MusicManager.h"
#include "Common/TalkIds.h"
#include "Dialogs/Framework/DialogTools.h"
#include "Net/GameNetMessage.h"
#include "Town/BuildingKinds.h"
#include "Town/GameLayer.h"
#include "Town/GameMapBG.h"
#include "Town/OperationMenu.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// Both finished states count as idle along with the normal one; a building in another state is not
// ready, whatever canUpgrade would say.
bool isReadyToUpgrade(const BuildingBase& building) {
    const int state = building.getState();
    const bool idle =
        state == BUILD_STATE_NORMAL || state == BUILD_STATE_BUILD_FINISHED || state == BUILD_STATE_UPGRADE_FINISHED;
    return idle && GameData::getInstance()->canUpgrade(building.m_buildInfo.id, building.m_buildInfo.level);
}

}  // namespace

// Returns null for a missing record, a uid already on the map, an unknown type or level, or a
// taken footprint. The grid and the table are written only once the building exists, so a refusal
// leaves both unchanged.
BuildingBase* GameLayer::addNewBuilding(BuildData* record) {
    if (!record || getBuilding(record->m_uid)) return nullptr;
    const _BuildInfo* row = GameCfg::getInstance()->getBuildInfo(record->m_id, record->getLevel());
    if (!row) return nullptr;
    if (!isCanBuilding({record->m_x, record->m_y}, record->m_uid, row->width, row->height)) {
        log("!!! no room for type %d at %d,%d, %d by %d", row->id, record->m_x, record->m_y, row->width, row->height);
        return nullptr;
    }
    BuildingBase* building = BuildingManager::createBuildingWithData(this, record);
    if (!building) return nullptr;
    setBuildingGridInfo(building->m_mapIndex, building->m_id, row->width, row->height);
    m_buildings[building->m_id] = building;
    m_opMenuDirty = true;
    return building;
}

void GameLayer::removeBuilding(uint32_t uid) {
    // Holds a reference of its own, because erasing the table's entry may drop the last other one
    // while the building is still needed below.
    const RefPtr<BuildingBase> building = getBuilding(uid);
    if (!building) return;
    if (building == m_newBuilding) m_newBuilding = nullptr;
    m_buildings.erase(uid);
    if (building == m_selectedBuilding) {
        m_selectedBuilding = nullptr;  // not put down: there is no move to report of a building that is gone
        m_draggingBuilding = false;
        hideFootprint(*building);
        setOperationMenu();
    }
    // A building still being bought has no confirmed cell and has claimed nothing on the grid, so
    // there is nothing to free.
    if (building->m_mapIndex != INVALID_CELL) {
        removeBuildingGridInfo(building->m_mapIndex, building->m_buildInfo.width, building->m_buildInfo.height);
    }
    building->leaveMap();
}

// Buying

bool GameLayer::isBuying() const { return m_buildings.contains(NEW_BUILDING_UID); }

// Opens a purchase, one at a time. The entry under NEW_BUILDING_UID marks it as open until
// confirmPurchase gives the building its real uid or the building is removed.
void GameLayer::buyNewBuilding(int type, bool useGold) {
    if (isBuying() || !m_mapData) return;
    BuildingBase* building =
        BuildingManager::createBuildingWithInfo(this, NEW_BUILDING_UID, GameCfg::getInstance()->getBuildInfo(type, 1));
    if (!building) return;
    const int size = building->m_buildInfo.width;
    Vec2 cell = findCanBuildSpace(*building);
    // With no good place found, it starts at the middle of the screen even if that is taken; the
    // footprint is then red until the player drags it elsewhere.
    if (cell == INVALID_CELL) cell = cellInMidScreen();
    fixBuildMapIndex(cell, size);

    // The table's entry is what owns the building; m_newBuilding and m_selectedBuilding are plain
    // pointers.
    m_buildings[NEW_BUILDING_UID] = building;
    // Only shows the building there. Its m_mapIndex stays INVALID_CELL, by which putDownBuilding
    // later knows that it has no place yet.
    building->setMapIndex(cell, false);
    m_newBuilding = building;
    m_newBuildingUseGold = useGold;
    doSelectedBuilding(building);
    showFootprint(*building);
    moveToMapIndex(cell + building->halfFootprint(), false);
}

void GameLayer::doBuyNewBuilding() {
    if (!m_newBuilding) return;
    // Checked anew at the press, because the colour of the footprint may lag behind a change next
    // to it.
    if (!canStandWhereShown(*m_newBuilding)) return toast(LStrings::get("S_CANTBUILDING_0"));
    // Clearing m_newBuilding makes a second press return at the top instead of sending a second
    // request. The table still holds the building, so isBuying stays true while the answer is
    // awaited.
    const BuildingBase* building = std::exchange(m_newBuilding, nullptr);
    const Vec2 cell = building->m_showMapIndex;
    GameNetMessage::getInstance()->reqBuildingNew(building->m_buildInfo.id, static_cast<int>(cell.x),
                                                  static_cast<int>(cell.y), m_newBuildingUseGold);
    m_opMenuDirty = true;
}

void GameLayer::confirmPurchase(uint32_t uid) {
    const RefPtr<BuildingBase> building = getBuilding(NEW_BUILDING_UID);
    if (!building) return;
    m_buildings.erase(NEW_BUILDING_UID);
    m_buildings[uid] = building;
    m_newBuilding = nullptr;
    // The real uid must be set before putDownBuilding, which takes NEW_BUILDING_UID for a building
    // still being placed and would not commit it. The building is still the selected one, since
    // doSelectedBuilding accepts no other during a purchase.
    building->m_id = uid;
    building->setState(BUILD_STATE_BUILDING);
    building->setStateTime(GameData::getTimeSecondNow());
    putDownBuilding();
}

// Moving

void GameLayer::putDownBuilding() {
    const bool dragged = std::exchange(m_draggingBuilding, false);
    BuildingBase* building = m_selectedBuilding;
    // Let go of under the HUD, it would be parked where it can be neither seen nor tapped.
    const bool underHud = dragged && building && isUnderHud(*building);
    // One still being bought is not committed here; at most it goes back to where the drag began.
    if (building && building->m_id == NEW_BUILDING_UID) {
        if (underHud && m_dragFrom != INVALID_CELL) {
            building->setMapIndex(m_dragFrom, false);
            showFootprint(*building);
            toast(LStrings::get("S_CANTBUILDING_0"));
        }
    } else if (building) {
        const bool hasPlace = building->m_mapIndex != INVALID_CELL;
        // A new one stands where the server has just accepted it.
        const bool fits = hasPlace ? !underHud && canStandWhereShown(*building)
                                   : isCanBuilding(building->m_showMapIndex, building->m_id,
                                                   building->m_buildInfo.width, building->m_buildInfo.height);
        const bool moved = building->m_showMapIndex != building->m_mapIndex;
        if (moved && fits) commitMove(*building);
        if (moved && !fits && hasPlace && dragged) toast(LStrings::get("S_CANTBUILDING_0"));
        // commitMove has already updated m_mapIndex, so this one line serves both outcomes.
        // Dragged from (4,4) to (8,6), a building that fits stays at (8,6), and one that does not
        // returns to (4,4).
        building->setMapIndex(hasPlace ? building->m_mapIndex : building->m_showMapIndex, true);
        hideFootprint(*building);
        if (building->isCropPlot()) stackPlots();
    }
    m_dragFrom = INVALID_CELL;
    if (dragged) m_reveal = REVEAL_ALWAYS;  // the bar comes back where it was put
    m_opMenuDirty = true;
}

void GameLayer::commitMove(BuildingBase& building) {
    const _BuildInfo& row = building.m_buildInfo;
    const Vec2 cell = building.m_showMapIndex;
    // The old cells are freed before the new ones are claimed, since the two footprints may
    // overlap: a building 4 wide that moves by 2 shares two columns with its old place, and
    // freeing last would clear them.
    if (building.m_mapIndex != INVALID_CELL) removeBuildingGridInfo(building.m_mapIndex, row.width, row.height);
    setBuildingGridInfo(cell, building.m_id, row.width, row.height);
    building.setMapIndex(cell, true);
    const auto x = static_cast<short>(cell.x), y = static_cast<short>(cell.y);
    GameNetMessage::getInstance()->reqBuildingMove(static_cast<int>(building.m_id), x, y);
    // The local data follows at once, without waiting for an answer to the request.
    GameData::getInstance()->buildingMoved(building.m_id, x, y);
    MusicManager::getInstance()->playEff("down");
}

void GameLayer::stackPlots() {
    std::vector<BuildingBase*> plots = getBuildingByDef(BuildingType::CropPlot);
    // Sorted by falling y and restacked in that order: of plots at y 10, 8 and 6, the one at 6
    // comes last and lies on top.
    std::ranges::sort(plots, std::greater(), [](const Unit* plot) { return plot->m_showMapIndex.y; });
    for (BuildingBase* plot : plots) {
        if (plot->m_showMapIndex != plot->m_mapIndex) continue;  // the one being bought or dragged
        plot->restack();
    }
}

bool GameLayer::footprintFits(const BuildingBase& building) const {
    // The HUD counts only during a drag; a footprint that merely lies under it after the view has
    // moved does not turn red for that.
    return canStandWhereShown(building) && !(m_draggingBuilding && isUnderHud(building));
}

void GameLayer::showFootprint(BuildingBase& building) {
    const Vec2 cell = building.m_showMapIndex;
    const bool fits = footprintFits(building);
    // Remembered with a fresh timer, so that recheckFootprint compares against what is really on
    // show.
    m_footprintFits = fits;
    m_footprintTimer = 0;
    building.setShowSubstrateGrid(fits ? SUBSTRATE_GREEN : SUBSTRATE_RED);
    m_mapGrid->setShow(static_cast<int>(cell.x), static_cast<int>(cell.y), building.m_buildInfo.width,
                       building.m_buildInfo.height);
}

void GameLayer::recheckFootprint(float dt) {
    constexpr float RECHECK_SECONDS = 0.25f;
    BuildingBase* shown = m_selectedBuilding;
    if (!shown || !shown->isShowSubstrateGrid() || m_touchState == HS_DRAGBUILDING) return;
    // Adds up frame times, so at 60 frames a second the footprint is judged about every 15 frames,
    // and redrawn only if the verdict has changed.
    if ((m_footprintTimer += dt) < RECHECK_SECONDS) return;
    m_footprintTimer = 0;
    if (footprintFits(*shown) != m_footprintFits) showFootprint(*shown);
}

void GameLayer::hideFootprint(BuildingBase& building) {
    building.setShowSubstrateGrid(SUBSTRATE_HIDDEN);
    m_mapGrid->setShow(false);
}

// Selecting

void GameLayer::doSelectedBuilding(BuildingBase* building) {
    // During a purchase this refuses null as well as other buildings, because confirmPurchase
    // relies on the bought one still being selected.
    if (isBuying() && building != getBuilding(NEW_BUILDING_UID)) return;
    if (m_selectedBuilding && m_selectedBuilding != building) {
        // Must run while m_selectedBuilding is still the old one, as that is the building it
        // settles or sends back.
        putDownBuilding();
        m_selectedBuilding->setShowSubstrateArrow(false);
        m_selectedBuilding->setTitleBelow(false);
        m_selectedBuilding->showSelectState(false);
    }
    // Selecting the same building again, or null, skips this block and only refreshes the menu.
    if (std::exchange(m_selectedBuilding, building) != building && building) {
        // The title and the bar first slide to fit the view where it stands; only where they cannot be whole there does
        // the view move, and by the least shift.
        m_reveal = REVEAL_SELECTED;
        m_opMenuBelow = false;
        m_selectionShift = {};
        // An empty view matches no real one, so the title and the bar are fitted afresh instead of
        // keeping the last selection's place.
        m_fittedView = {};
        building->setShowSubstrateArrow(building->isMovable());
        if (building->isShowSubstrateGrid() && !canStandWhereShown(*building)) showFootprint(*building);
        building->showSelectState(true);
        MusicManager::getInstance()->playEff("ui_71");
    }
    setOperationMenu();
}

// Collecting

void GameLayer::collectOrSelect(BuildingBase& building) {
    // Ripe produce comes first: such a tap collects and does not select. A full store gives a
    // message, but the building is selected all the same.
    if (building.canCollect()) return getResource(&building);
    if (building.resourceStorageFull()) {
        const BuildData* data = isHome() ? GameData::getInstance()->m_station.getBuildData(building.m_id) : nullptr;
        const int ready = data && data->m_resReady ? data->m_resCount : 0;
        const std::string text = storeFullText({{data ? data->getResourceType() : 0, 0, ready, building.m_buildInfo.name}});
        newsToast(text.empty() ? LStrings::get("S_GETRESOURCE_RESULT_3") : text);
    }
    doSelectedBuilding(&building);
}

void GameLayer::getResource(BuildingBase* building) {
    // A tap on one plot starts the round over all ripe ones. The set is cleared before
    // requestProduce, which enters the tapped plot in it.
    if (building->m_buildInfo.id == BuildingType::CropPlot) {
        m_harvestAll = true;
        m_harvestSteps = 0;
        m_harvestedPlots.clear();
    }
    requestProduce(*building);
}

void GameLayer::requestProduce(BuildingBase& building) {
    MusicManager::getInstance()->playEff("shou");
    // Overwritten by each request, so during a harvest round it names the latest plot asked for.
    m_collectedUid = building.m_id;
    GameNetMessage::getInstance()->reqBuildingGetRes(static_cast<int>(building.m_id));
    if (building.m_buildInfo.id != BuildingType::CropPlot) return;
    if (m_harvestAll) m_harvestedPlots.insert(building.m_id);
    hx::raise(this, EVT_HELP_TALK, TALK_HARVEST);
}

// Upgrades

BuildingBase* GameLayer::findUpgradingBuilding() const {
    // The table is unordered, so with several under construction any one of them may be returned.
    for (const auto& [uid, building] : m_buildings) {
        if (building->isUnderConstruction()) return building;
    }
    return nullptr;
}

BuildingBase* GameLayer::findCanUpgradeBuilding(bool needExp) const {
    for (const auto& [uid, building] : m_buildings) {
        // nextLevel() is read only after canUpgrade has agreed. With needExp, a building whose
        // next level has no exp is passed over.
        if (isReadyToUpgrade(*building) && (!needExp || building->nextLevel()->exp > 0)) return building;
    }
    return nullptr;
}

void GameLayer::checkBuildingCanUpgrade() {
    if (!isHome()) return;
    // Every ready building gets the message, unlike findCanUpgradeBuilding, which stops at the
    // first.
    for (const auto& [uid, building] : m_buildings) {
        if (isReadyToUpgrade(*building))
            building->showMessage(LStrings::get("S_BUILDINGMESSAGE_1"), false, MENU_UPGRADE);
    }
}
