/*
 * Grows the world map outward from the home town along the links in the town table, then keeps it
 * in step with the game's events. Each town is entered in m_towns as it is placed, and that map is
 * what ends the walk, since links may lead back. Markers of suggested players hang at offsets from
 * home, so home has to be there before them. While the layer is on stage, a pass in each step
 * decides which labels have room, and a timer of one second refreshes the guard times. Event
 * results change a town's state first and the tips panel after, because the panel is chosen by
 * that state.
 */
#include "UI/WorldMapLayer.h"

#include "Common/MusicManager.h"
#include "Common/TalkIds.h"
#include "Dialogs/Battle/FightQuestion.h"
#include "Dialogs/Battle/FightWarning.h"
#include "Dialogs/Framework/DialogTools.h"
#include "Town/MapCover.h"
#include "UI/WorldMapScene.h"
#include "UI/WorldMapUILayer.h"
#include "engine/scene/Stage.h"

using namespace engine;

namespace {

constexpr int PLAYER_FOUND = 0;
constexpr float LABEL_MARGIN = 2;  // as on the town's map
// Shared by schedule in onEnter and unschedule in onExit; the timer is found again only by the
// same key.
constexpr const char* COUNT_GUARDS_KEY = "WorldMapLayer::countGuardsDown";

// Every code without a case of its own, -2 among them, gets the text that explore() shows when the
// radar's level is too low.
const char* exploreRefusal(int result) {
    switch (result) {
        case -1: return "S_EXPLORED_TOWN_0";
        case -3: return "S_EXPLORED_TOWN_3";
        case -4: return "S_EXPLORED_TOWN_4";
        default: return "S_EXPLORED_TOWN_2";
    }
}

// Codes from -4 to -1 choose the text of their number, so -3 gives "S_ATTACK_TOWN_3"; anything
// else, such as -5 or 7, falls back to "S_ATTACK_TOWN_0".
std::string attackRefusal(int result) { return format("S_ATTACK_TOWN_%d", result >= -4 && result < 0 ? -result : 0); }

// Null means that the player's data holds no entry for the town, and callers then fall back on the
// table's values. The pointer leads into m_towns of GameData, so use it at once and don't keep it.
const GameData::_townData* recordOf(int townId) {
    const auto& records = GameData::getInstance()->m_towns;
    const auto found = records.find(townId);
    return found == records.end() ? nullptr : &found->second;
}

}  // namespace

bool WorldMapLayer::init() {
    load();
    addTouchEventListener();
    addEventListeners({EVT_FIGHT_ODDS, EVT_EXPLORE_TOWN_RESULT, EVT_ATTACK_TOWN_RESULT, EVT_TOWN_STATE_CHANGED, EVT_FIND_PLAYER_RESULT,
                       EVT_TOWN_DATA, EVT_FRIEND_CHANGED, EVT_FRIEND_ASKED});
    return true;
}

// The order matters: addMarker makes nothing until the home town is shown, and the towns and
// decorations widen the box that the view stays in.
void WorldMapLayer::load() {
    refreshViewTowns();
    loadNewFriends();
    moveToCenter();
}

void WorldMapLayer::refreshViewTowns() {
    const GameCfg& tables = *GameCfg::getInstance();
    showTown(tables.getTownInfo(Town::HOME_ID));
    for (const _townInfo& row : tables.m_decorTowns) {
        widenView(mapPointOf(row));
        if (Sprite* decoration = make<Sprite>(worldMapFrame(row.type))) {
            decoration->setPosition(mapPointOf(row));
            addChild(decoration, Z_DECORATION);
        }
    }
}

void WorldMapLayer::showTown(const _townInfo* row) {
    if (!row || shownTown(row->id)) return;
    Town* town = Town::create(row->id, row->type);
    if (!town) return;

    const GameData::_townData* record = recordOf(row->id);
    // A record without a positive level still gives the town its state, but the monster id then
    // comes from the table and the protection is 0.
    const bool hasLevel = record && record->monLevel > 0;
    town->setTownName(row->name);
    town->m_monId = hasLevel ? record->monLevel : row->monGenId;
    town->m_protect = hasLevel ? record->protect : 0;
    // With no record, home counts as held and every other town as unexplored.
    town->setState(record ? record->state : int{row->id == Town::HOME_ID ? TOWN_HELD : TOWN_UNEXPLORED});
    town->setPosition(mapPointOf(*row));
    widenView(town->position());
    addChild(town, Z_TOWN);
    // Must come before showNeighbours, which leads back into showTown. If towns 1 and 2 link to
    // each other, showing 1 shows 2, and 2 then finds 1 here and stops; entered later, the two
    // would call each other without end.
    m_towns[row->id] = town;
    showNeighbours(*row);
}

void WorldMapLayer::showNeighbours(const _townInfo& row) {
    for (const int id : row.links) {
        if (shownTown(id)) continue;
        const _townInfo* neighbour = id < 0 ? nullptr : GameCfg::getInstance()->getTownInfo(id);
        // A negative id is never looked up; it is logged like an id that the table lacks, and the
        // remaining links are still followed.
        if (!neighbour) {
            log("town.csv配置问题：%d", id);
            continue;
        }
        drawLine(mapPointOf(row), mapPointOf(*neighbour));
        showTown(neighbour);
    }
}

Town* WorldMapLayer::shownTown(int id) const {
    const auto found = m_towns.find(id);
    return found == m_towns.end() ? nullptr : found->second;
}

void WorldMapLayer::loadNewFriends() {
    for (const auto& suggestion : GameData::getInstance()->m_localNewFriends) addMarker(suggestion, Z_MARKER);
}

void WorldMapLayer::addMarker(const GameData::_localNewFriendData& suggestion, int zOrder) {
    const Town* home = shownTown(Town::HOME_ID);
    NewFriendShow* marker = home ? NewFriendShow::create(suggestion.chrId, suggestion.name) : nullptr;
    if (!marker) return;
    // The suggestion's x and y are an offset from home, not a point of the map.
    marker->setPosition(home->position() + Vec2{static_cast<float>(suggestion.x), static_cast<float>(suggestion.y)});
    marker->showAsked(GameData::getInstance()->hasAskedToBeFriends(suggestion.chrId));
    addChild(marker, zOrder);
    // The new marker takes the player's place in the map, and the one that stood there before is
    // handed back to be taken off the layer, so a player never has two.
    removeChild(std::exchange(m_newFriends[marker->m_playerId], marker));
}

// A scene that a transition still held may go without leaving the stage first.
WorldMapLayer::~WorldMapLayer() {
    stage().stopSettling(this);
    // The badges' pictures belong to the atlases of this visit; the next map loads its own.
    Town::forgetBadges();
}

void WorldMapLayer::onEnter() {
    Layer::onEnter();
    // The callback holds a bare pointer to this layer, which is why both onExit and the destructor
    // stop it.
    stage().settleEachStep(this, [this] { arrangeLabels(); });
    schedule(COUNT_GUARDS_KEY, 1, [this](float) { countGuardsDown(); });
    MusicManager::getInstance()->pauseBGMusic();
    // The id is kept so that onExit can stop this very sound before the background music resumes.
    m_effectId = MusicManager::getInstance()->playEff("jidi");
}

void WorldMapLayer::onEnterFinished() {
    Layer::onEnterFinished();
    scheduleOnce("WorldMapLayer::onStartedCallback", 0, [this](float) { onStartedCallback(); });
}

void WorldMapLayer::onStartedCallback() { hx::raise(this, EVT_HELP_TALK, TALK_WORLD_MAP); }

void WorldMapLayer::onExit() {
    stage().stopSettling(this);
    unschedule(COUNT_GUARDS_KEY);
    MusicManager::getInstance()->stopEffect(m_effectId);
    MusicManager::getInstance()->resumeBGMusic();
    Layer::onExit();
}

void WorldMapLayer::countGuardsDown() {
    for (const auto& [id, town] : m_towns) {
        if (town->m_state != TOWN_HELD || !town->badge()) continue;
        Widgets(town->badge()).setText("txt_protect", guardTimeText(id));
    }
    const Town* selected = shownTown(m_selectedTownId);
    // The panel gets a time only while it is visible and the selected town has a record, the same
    // condition under which fillGuardTips writes one.
    if (m_tips2 && m_tips2->isVisible() && selected && recordOf(selected->m_id)) {
        Widgets(m_tips2).setText("txt_protect", guardTimeText(selected->m_id));
    }
}

// A name or a count seen between the HUD's buttons reads as neither, and one that the window's edge cuts reads as a
// fault, so each waits until the map is moved.
void WorldMapLayer::arrangeLabels() {
    const auto* scene = dynamic_cast<const WorldMapScene*>(parent());
    if (!scene || !scene->m_uiLayer) return;
    std::vector<Rect> cover;
    collectCover(*scene->m_uiLayer, cover);
    const Rect window = stage().visibleRect();
    const auto makeRoom = [&](Node* label) {
        if (!label || !label->isVisible()) return;
        // The margin is counted on every side: with the window's left edge at 0, a label that
        // starts at 1 has a box from -1 and is held back, though it is not cut itself.
        const Rect box = drawnBounds(*label).grown(LABEL_MARGIN);
        const bool whole = box.left() >= window.left() && box.right() <= window.right() &&
                           box.bottom() >= window.bottom() && box.top() <= window.top();
        label->setHeldBack(!whole || std::ranges::any_of(cover, [&](const Rect& area) { return area.overlaps(box); }));
    };
    for (const auto& [id, marker] : m_newFriends) makeRoom(marker);
    for (const auto& [id, town] : m_towns) makeRoom(town->badge());
    keepTipsClear();
}

void WorldMapLayer::handleEvent(void*, const hx::_Event& event) {
    // Only the town events carry a town in p1. For the others it is a result, a kind of fight or a
    // player, so their cases read p1 afresh.
    const int townId = static_cast<int>(event.p1);
    switch (event.id) {
        case EVT_EXPLORE_TOWN_RESULT: handleEventExplored(townId, event.p2); return updateTips();
        case EVT_ATTACK_TOWN_RESULT:
            if (event.p2 == ATTACK_WARNED) {
                // A warning is a question, not a refusal: if the player confirms, the attack is
                // sent again. The callback captures just the town's id, so it doesn't depend on
                // this layer or on the selection at that time.
                return confirmFightWarning(dialogParent(),
                                           [townId] { GameData::getInstance()->attackTown(townId, false); });
            }
            if (event.p2 != RESULT_OK) toastText(attackRefusal(event.p2));
            return;
        case EVT_TOWN_STATE_CHANGED:
            if (Town* town = shownTown(townId)) town->setState(event.p2);
            return updateTips();
        case EVT_FIND_PLAYER_RESULT:
            if (event.p1 == PLAYER_FOUND) handleEventPlayerFound(event.p2);
            return;
        case EVT_TOWN_DATA: return handleEventTownData(townId);
        case EVT_FIGHT_ODDS:
            // The odds may arrive after another town was tapped; they are written only if they are
            // for the town that is selected now.
            if (event.p1 == FIGHT_TOWN && event.p2 == m_selectedTownId && m_tips1) {
                const FightOdds& odds = GameData::getInstance()->m_fightOdds;
                Widgets(m_tips1).setText("txt_odds", fightOddsWords(odds)).setTextColor("txt_odds", fightOddsColor(odds));
            }
            return;
        case EVT_FRIEND_CHANGED:
            if (event.p1 >= 0) removeMarker(event.p2);  // a friend now, and no longer a suggestion
            return;
        case EVT_FRIEND_ASKED:
            if (const auto marker = m_newFriends.find(static_cast<int>(event.p1)); marker != m_newFriends.end()) {
                marker->second->showAsked(true);
            }
            return;
    }
}

// A refusal leaves the town as it was and only shows a text. On success the town turns to
// TOWN_MONSTERS here, before handleEvent calls updateTips, so the panel changes from exploring to
// attacking.
void WorldMapLayer::handleEventExplored(int townId, int result) {
    Town* town = shownTown(townId);
    if (!town) return;
    if (result != RESULT_OK) return toastText(exploreRefusal(result));
    town->setState(TOWN_MONSTERS);
    if (const _townInfo* row = GameCfg::getInstance()->getTownInfo(townId)) showNeighbours(*row);
}

void WorldMapLayer::handleEventTownData(int townId) {
    const _townInfo* row = townId < 0 ? nullptr : GameCfg::getInstance()->getTownInfo(townId);
    if (!row) return;
    // Does nothing for a town that is already on the map, so the record is applied to it
    // separately below.
    showTown(row);
    Town* town = shownTown(townId);
    if (const GameData::_townData* record = recordOf(townId); town && record) {
        town->setState(record->state);
        town->setMonId(record->monLevel);
        town->setProtect(record->protect);
    }
    if (townId == m_selectedTownId) updateTips();
}

void WorldMapLayer::handleEventPlayerFound(int playerId) {
    const auto* suggestion = GameData::getInstance()->getLocalNewFriendData(playerId);
    // A player who already has a marker keeps it, so finding the same one twice changes nothing.
    if (suggestion && !m_newFriends.contains(playerId)) addMarker(*suggestion, Z_DECORATION);
}
