// How the map follows the game state.
#include "Common/Common.h"
#include "Common/GameMessage.h"
#include "Common/LStrings.h"
#include "Common/MusicManager.h"
#include "Dialogs/Framework/DialogTools.h"
#include "Town/Bubbles.h"
#include "Town/BuildingKinds.h"
#include "Town/Effects.h"
#include "Town/GameLayer.h"
#include "engine/scene/Stage.h"

using namespace engine;

namespace {

constexpr Vec2 FLY_UP_OFFSET{0, 60};  // from a building's position
// Codes from -1 down to this one have a text of their own. A new refusal text at the end of that
// row needs this bound moved with it.
constexpr int LAST_PURCHASE_REFUSAL = -9;

// Turns a refusal code into the player's text by building the string's key from the code. For
// example, -3 reads S_BUYNEWBUILDING_FAIL_3, while 0, 7 or -12 fall outside the row and read
// S_BUYNEWBUILDING_FAIL_5. The code itself is passed to the text as its argument in both cases.
std::string purchaseRefusalText(int code) {
    if (code >= 0 || code < LAST_PURCHASE_REFUSAL) return LStrings::format("S_BUYNEWBUILDING_FAIL_5", code);
    return LStrings::format(format("S_BUYNEWBUILDING_FAIL_%d", -code), code);
}

}  // namespace

void GameLayer::listenToEvents() {
    // These are subscribed to only in the player's own town, so on a visit this layer does not ask
    // for them at all.
    if (isHome())
        addEventListeners(
            {EVT_BOX_COUNT_CHANGED, EVT_RES_DELTA, EVT_ITEM_DELTA, EVT_SELECT_BUILDING, EVT_BROADCAST_RESULT});
    // Subscribed to in every town. The building events among them still have no effect on a visit,
    // because handleEvent passes them on only at home.
    addEventListeners({EVT_USE_ITEM_RESULT,
                       EVT_BUILDING_NEW,
                       EVT_BUILDING_NEW_FAIL,
                       EVT_BUILDING_STATE_CHANGED,
                       EVT_LEVEL_CHANGED,
                       EVT_BUILDING_RES_READY,
                       EVT_BUILDING_HARVESTED,
                       EVT_PLANT_STAGE,
                       EVT_GUEST_COME,
                       EVT_GUEST_LEAVE,
                       EVT_RESERVED_1026,
                       EVT_ROLE_HIRE_RESULT,
                       EVT_ROLE_FIRED,
                       EVT_ROLE_DATA,
                       EVT_PLACE_BUILDING,
                       EVT_DROP_ITEM,
                       EVT_BATTLE_RETREAT,
                       EVT_BUILDING_DATA,
                       EVT_BUILDING_REMOVED,
                       EVT_NEED_GOLD,
                       EVT_MOVE_VIEW_TO,
                       EVT_SHOW_UPGRADABLE,
                       EVT_SHOW_PROWLERS,
                       EVT_MAIL_NEW,
                       EVT_MAIL_OPEN_RESULT,
                       EVT_ROLE_DEATH,
                       EVT_ROLE_DELETED,
                       EVT_PLANT_RESULT,
                       EVT_BOX_CHANGED,
                       EVT_RES_FULL_CHANGED,
                       EVT_ATTACK_MON_COUNT_CHANGED,
                       EVT_BUILDING_LEVEL_CHANGED,
                       EVT_SURVIVOR_LEAVE});
}

void GameLayer::handleEvent(void* sender, const hx::_Event& event) {
    // The own town's timers run on during a visit, and its uids may also be those of the buildings that are shown.
    if (isHome()) handleBuildingEvent(sender, event);
    // No event id has a case both here and in handleBuildingEvent, so running the two switches one
    // after the other handles nothing twice. An id added to both would be acted on twice at home.
    switch (event.id) {
        case EVT_GUEST_LEAVE:
        case EVT_GUEST_COME:
        case EVT_ROLE_HIRE_RESULT:
        case EVT_ROLE_DATA:
        case EVT_ROLE_FIRED:
        case EVT_SURVIVOR_LEAVE:
        case EVT_ROLE_DELETED: return handleEventSurvitor(sender, event);
        case EVT_BROADCAST_RESULT: return handleBrodcastsendResult(sender, event);
        case EVT_ATTACK_MON_COUNT_CHANGED: return onAttackTownMon();
        case EVT_DROP_ITEM: return handleEventDropItem(sender, event);
        case EVT_BATTLE_RETREAT: return handleEventBattleRetreet(sender, event);
        case EVT_USE_ITEM_RESULT: return handleUseItemResult(sender, event);
        case EVT_ROLE_DEATH: return shock();  // raised for the player's own people only
        case EVT_NEED_GOLD: return toast(LStrings::get("S_NEEDGOLD"));
        case EVT_MOVE_VIEW_TO: return moveViewToPos({event.p1, event.p2});
        case EVT_SHOW_UPGRADABLE: return moveViewToCanUpgrade();
        case EVT_SHOW_PROWLERS: return moveViewToProwlers();
        case EVT_MAIL_NEW:
        case EVT_MAIL_OPEN_RESULT: return handleEventFriendMail(sender, event);
        case EVT_BOX_CHANGED: return handleBoxChanged(event);
        // The difference of the two values is what gets scattered: with 5 and 3, two boxes.
        case EVT_BOX_COUNT_CHANGED: return scatterBoxes(event.p1 - event.p2);
    }
}

void GameLayer::handleBuildingEvent(void* sender, const hx::_Event& event) {
    switch (event.id) {
        case EVT_BUILDING_NEW:
        case EVT_BUILDING_NEW_FAIL:
        case EVT_PLACE_BUILDING:
        case EVT_BUILDING_DATA:
        case EVT_BUILDING_REMOVED: return handleEventBuyBuilding(sender, event);
        // Falls through because a building's new state can also change which buildings can be
        // upgraded, so the check below has to run after the state is set.
        case EVT_BUILDING_STATE_CHANGED: handleEventBuildStateChanged(sender, event); [[fallthrough]];
        case EVT_LEVEL_CHANGED: return checkBuildingCanUpgrade();
        case EVT_BUILDING_LEVEL_CHANGED: return handleEventBuildLevelChanged(sender, event);
        case EVT_BUILDING_RES_READY:
        case EVT_BUILDING_HARVESTED:
        case EVT_PLANT_STAGE: return handleEventProduce(event);
        case EVT_SELECT_BUILDING: return handleBuildingSelect(sender, event);
        case EVT_RES_FULL_CHANGED: return handleEventResourceFulled(sender, event);
        case EVT_RES_DELTA: return handleResChangeEff(sender, event);
        case EVT_ITEM_DELTA: return handleItemChangeEff(sender, event);
        case EVT_PLANT_RESULT:
            if (event.p1 == RESULT_OK) MusicManager::getInstance()->playEff("plant");
            return;
    }
}

void GameLayer::handleEventBuyBuilding(void*, const hx::_Event& event) {
    // p1 is a uid for only some of these events. For a refusal it is a negative code, and for a
    // placement it is passed on as a plain int, so those cases read p1 afresh and leave this value
    // alone.
    const auto uid = static_cast<uint32_t>(event.p1);
    switch (event.id) {
        case EVT_PLACE_BUILDING: buyNewBuilding(static_cast<int>(event.p1), event.p2 == 1); break;
        case EVT_BUILDING_NEW: confirmPurchase(uid); break;
        case EVT_BUILDING_NEW_FAIL:
            toast(purchaseRefusalText(static_cast<int>(event.p1)));
            // The event brings a refusal code and no uid, so the building that was waiting for the
            // answer is found by its provisional uid.
            removeBuilding(NEW_BUILDING_UID);
            break;
        case EVT_BUILDING_DATA: addNewBuilding(getStationData()->getBuildData(uid)); break;
        case EVT_BUILDING_REMOVED: removeBuilding(uid); break;
    }
    // Runs after every case, since each of them may add, remove or confirm a building that the bar
    // depends on.
    setOperationMenu();
}

void GameLayer::handleEventBuildStateChanged(void* sender, const hx::_Event&) {
    // The sender arrives untyped and the cast checks nothing, so whoever raises this event must
    // pass a BuildData or null. Null, or a record whose building is not on the map, is ignored.
    const auto* record = static_cast<BuildData*>(sender);
    BuildingBase* building = record ? getBuilding(record->m_uid) : nullptr;
    if (!building) return;
    building->setState(record->m_state);
    setOperationMenu();
}

void GameLayer::handleEventBuildLevelChanged(void* sender, const hx::_Event&) {
    const auto* record = static_cast<BuildData*>(sender);
    BuildingBase* building = record ? getBuilding(record->m_uid) : nullptr;
    if (!building) return;
    building->setLevel();
    if (building == m_selectedBuilding) setOperationMenu();
}

void GameLayer::handleEventProduce(const hx::_Event& event) {
    BuildingBase* building = getBuilding(static_cast<uint32_t>(event.p1));
    if (!building) return;
    auto* plot = dynamic_cast<PlantBase*>(building);
    // Returns before the steps at the end, so goods becoming ready neither restack the plots nor
    // rebuild the bar.
    if (event.id == EVT_BUILDING_RES_READY) return building->setHarvest();
    if (event.id == EVT_BUILDING_HARVESTED) {
        building->resetResource();
        if (plot) m_harvestSteps = 0;
    } else if (plot) {
        plot->setPlantLevel(event.p2, event.p3, event.p4);
    }
    // Reached by plots after a harvest or a new growth stage, once the plot's own state has been
    // updated.
    if (plot) stackPlots();
    if (building == m_selectedBuilding) setOperationMenu();
}

void GameLayer::handleBuildingSelect(void*, const hx::_Event& event) {
    BuildingBase* building = getBuilding(static_cast<uint32_t>(event.p1));
    if (!building) return;
    // Both branches can change what is selected, which is why the hint below compares with
    // m_selectedBuilding again. A hint thus presses its action only if its building really is the
    // selected one by then.
    if (building != m_selectedBuilding) {
        event.p2 == BUBBLE_RESOURCE ? collectOrSelect(*building) : doSelectedBuilding(building);
    } else if (building->canCollect()) {
        getResource(building);
    }
    // A hint that names an action does it, as the button of that name in the bar over the building does.
    if (event.p2 == BUBBLE_HINT && building == m_selectedBuilding) pressAction(*building, event.p3);
}

void GameLayer::handleEventResourceFulled(void*, const hx::_Event&) {
    for (const auto& [uid, building] : m_buildings) building->updateResourceTipsVisible();
}

// Gains

void GameLayer::flyUp(int kindOrItem, int count, Vec2 point) {
    // A count below 1 creates no effect, so losses and zero gains show nothing.
    GetItemEffect* stack = count < 1 ? nullptr : GetItemEffect::create(Common::getIconOfId(kindOrItem), count, 0);
    if (!stack) return;
    stack->setPosition(point);
    m_buildNode->addChild(stack, MapOrder::FLY_UP);
    // A gain near the top or a side of the window starts lower or further in, so that it stays whole as it rises.
    const Rect reach = stack->toWorldTransform().bounds(stack->reach());
    const Rect window = stage().visibleRect();
    // Zero when the effect stays under the top edge, otherwise negative: with the window's top at
    // 640 and the reach up to 700, it starts 60 lower. If the effect sticks out on both sides, the
    // left edge wins.
    Vec2 shift{0, std::min(0.f, window.top() - reach.top())};
    if (reach.left() < window.left()) {
        shift.x = window.left() - reach.left();
    } else if (reach.right() > window.right()) {
        shift.x = window.right() - reach.right();
    }
    // The shift is measured on the screen, so it is added in world coordinates and only then
    // converted back. At a map scale of 0.5, 60 points on the screen are 120 in the node.
    stack->setPosition(m_buildNode->toLocal(stack->toWorld({}) + shift));
}

void GameLayer::handleResChangeEff(void* sender, const hx::_Event& event) {
    if (event.p3 != GAIN_SOURCE_MONSTER) return handleItemChangeEff(sender, event);
    // An x of 0 means that no tap is remembered. The exchange spends the position, so one tap
    // serves one gain, and a second gain before the next tap shows nothing.
    if (m_monTapPos.x != 0) flyUp(static_cast<int>(event.p1), event.p2, std::exchange(m_monTapPos, {}));
}

void GameLayer::handleItemChangeEff(void*, const hx::_Event& event) {
    // Gains from anything but a building, or from one that is no longer on the map, end here
    // without an effect. Resource gains also come through here from handleResChangeEff, hence the
    // check of the event id before the toast.
    const BuildingBase* source = event.p3 == GAIN_SOURCE_BUILDING ? getBuilding(event.p4) : nullptr;
    if (!source) return;
    flyUp(static_cast<int>(event.p1), event.p2, source->position() + FLY_UP_OFFSET);
    // Gold, the materials and a plot's own crop are known by their pictures; a thing from a bubble is named too.
    if (event.id == EVT_ITEM_DELTA && source->m_id == m_collectedUid && !source->isCropPlot())
        toastGot(static_cast<int>(event.p1), event.p2);
}
