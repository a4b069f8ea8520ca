// What a click on the world map hits, the selected town's panel, and what its button does.

#include <algorithm>
#include <array>
#include <limits>
#include <tuple>

#include "Common/Common.h"
#include "Common/Kinds.h"
#include "Dialogs/Battle/FightQuestion.h"
#include "Dialogs/Framework/DialogTools.h"
#include "Dialogs/Framework/DialogUseGold.h"
#include "Dialogs/Social/NewFriendDialog.h"
#include "Town/MapCover.h"
#include "UI/WorldMapLayer.h"
#include "UI/WorldMapScene.h"
#include "UI/WorldMapUILayer.h"
#include "engine/scene/Stage.h"

using namespace engine;

namespace {

void addReward(ListView* list, int kindOrItem, int count) {
    if (list) Widgets(list->addRow()).setIcon("img_icon", kindOrItem).setNumber("txt_count", count);
}

ListView* emptied(ListView* list) {
    if (list) list->removeAllRows();
    return list;
}

constexpr Color OUT_OF_RANGE_COLOR{181, 52, 42};  // the dialogs' warning red
constexpr float CLEARANCE = 8;    // between a panel and the window's edge or the HUD
constexpr float TAIL_INSET = 40;  // the tail keeps this far from a panel's side
constexpr float TAIL_HANG = 3;    // how far the tail's middle lies outside the panel
constexpr float SHIFT_STEP = 20;
// What a placement costs besides the distance that the map glides: a panel reads best standing on its town.
constexpr float BELOW_COST = 120;
constexpr float SHIFT_COST = 0.5f;
constexpr float ZOOM_FOLLOWED = 0.001f;  // a change of zoom smaller than this leaves the panel as it is
constexpr float COVER_SLACK = 1;          // square points of a panel hidden that count as none
constexpr float GLIDE_SLACK = 1;          // points of a glide that count as none
constexpr float PIN_GLIDE_SLACK = 80;    // points more of a glide that a new panel may take to spare a pin

/// The lowest edge of what the node and everything shown under it draw, in `space`.
float lowestEdge(const Node& node, const Transform& space) {
    float lowest = space.bounds(node.worldBounds()).bottom();
    for (const Node* child : node.children()) {
        if (child->isShown()) lowest = std::min(lowest, lowestEdge(*child, space));
    }
    return lowest;
}

/// How far below its middle the town and its badge reach, in points of the map.
float reachBelow(const Town& town) {
    return town.size().height / 2 - lowestEdge(town, town.toWorldTransform().inverse());
}

/// How much of the panel lies off the window or under the HUD: 0 for a clean place.
float coverOf(const Rect& panel, const Rect& window, const std::vector<Rect>& hud) {
    float covered = panel.area() - panel.intersection(window).area();
    for (const Rect& area : hud) covered += panel.intersection(area.grown(CLEARANCE)).area();
    return covered;
}

/// How much of the other towns' badges and the players' pins the panel would hide.
float hiddenPins(const Rect& panel, const std::vector<Rect>& pins) {
    float hidden = 0;
    for (const Rect& pin : pins) hidden += panel.intersection(pin).area();
    return hidden;
}

/// Ways to move the panel that might take it clear: the nearest clean place, if there is one, has each edge of the
/// panel on an edge of the window or the HUD, or where it is.
std::vector<Vec2> waysToTry(const Rect& panel, const Rect& window, const std::vector<Rect>& hud) {
    const Rect inside = window.grown(-CLEARANCE);
    std::vector<float> xs{panel.left(), inside.left(), inside.right() - panel.size.width};
    std::vector<float> ys{panel.bottom(), inside.bottom(), inside.top() - panel.size.height};
    for (const Rect& area : hud) {
        const Rect obstacle = area.grown(CLEARANCE);
        xs.insert(xs.end(), {obstacle.left() - panel.size.width, obstacle.right()});
        ys.insert(ys.end(), {obstacle.bottom() - panel.size.height, obstacle.top()});
    }
    std::vector<Vec2> ways;
    for (const float x : xs) {
        for (const float y : ys) ways.push_back(Vec2{x, y} - panel.origin);
    }
    return ways;
}

}  // namespace

void WorldMapLayer::onTouchClick(const Touch& touch) {
    if (onUIClick(touch) || clickMarker(touch.location)) return;
    for (const auto& [id, town] : m_towns) {
        if (town->hitTest(touch.location)) return onTownClick(town);
    }
    onTownClick(nullptr);
}

// A marker stays until its player is a friend, so that a request can be sent later, or is seen to have gone.
bool WorldMapLayer::clickMarker(Vec2 point) {
    const auto hit = std::ranges::find_if(
        m_newFriends, [point](const auto& entry) {
            return entry.second->isShown() && Common::hitTestOfNode(entry.second, point, false);
        });
    if (hit == m_newFriends.end()) return false;

    const RefPtr<NewFriendShow> marker = hit->second;
    if (GameData::getInstance()->getLocalNewFriendData(marker->m_playerId)) {
        showNew<NewFriendDialog>(dialogParent(), marker->m_playerId, marker->m_name);
    } else {
        removeMarker(marker->m_playerId);
    }
    return true;
}

void WorldMapLayer::removeMarker(int playerId) {
    const auto found = m_newFriends.find(playerId);
    if (found == m_newFriends.end()) return;
    found->second->removeFromParent();
    m_newFriends.erase(found);
}

// The panel of a town tapped is placed anew, gliding the map as far as that needs, whichever was shown before.
void WorldMapLayer::onTownClick(Town* town) {
    m_selectedTownId = town ? town->m_id : NO_TOWN;
    if (town) town->onClick();
    for (Widget* tips : {m_tips0, m_tips1, m_tips2}) {
        if (tips) tips->setVisible(false);
    }
    updateTips();
}

void WorldMapLayer::loadTips() {
    Widget* layout = loadLayout("ui_townMenu.csb");
    if (!layout) return;
    Dialog::setTextStyle(layout);
    const auto take = [&](const char* name) {
        Widget* tips = Widgets(layout).get(name);
        if (!tips) return tips;
        tips->setVisible(false);
        addChild(tips, Z_TIPS);
        if (Widget* button = Widgets(tips).get("btn_do")) {
            button->onTouch([this](Widget* sender, TouchPhase phase) { onTipsClick(sender, phase); });
        }
        return tips;
    };
    m_tips0 = take("tips0");
    m_tips1 = take("tips1");
    m_tips2 = take("tips2");
    Widgets(m_tips1).prepareList("lv_std");
    Widgets(m_tips1).prepareList("lv_res");
}

const Widget* WorldMapLayer::shownTips() const {
    for (const Widget* tips : {m_tips0, m_tips1, m_tips2}) {
        if (tips && tips->isShown()) return tips;
    }
    return nullptr;
}

Widget* WorldMapLayer::tipsOf(int state) const {
    switch (state) {
        case TOWN_UNEXPLORED: return m_tips0;
        case TOWN_MONSTERS: return m_tips1;
        case TOWN_HELD: return m_tips2;
        default: return nullptr;
    }
}

void WorldMapLayer::updateTips() {
    if (!m_tips0) loadTips();
    const Town* town = m_selectedTownId > Town::HOME_ID ? shownTown(m_selectedTownId) : nullptr;
    const _townInfo* row = town ? GameCfg::getInstance()->getTownInfo(town->m_id) : nullptr;
    Widget* shown = row ? tipsOf(town->m_state) : nullptr;
    // The panel of a town tapped may glide the map to its town; another one for the same town, such as the taller
    // one of a town just explored, moves it only as far as it must to be seen; the same one stays where the player
    // has moved the view.
    const bool isNew = shown && !shown->isVisible();
    const bool replaces = std::ranges::any_of(std::array{m_tips0, m_tips1, m_tips2},
                                              [](const Widget* tips) { return tips && tips->isVisible(); });
    for (Widget* tips : {m_tips0, m_tips1, m_tips2}) {
        if (tips) tips->setVisible(tips == shown);
    }
    if (!shown) return;

    switch (town->m_state) {
        case TOWN_UNEXPLORED: fillExploreTips(*row); break;
        case TOWN_MONSTERS: fillAttackTips(*row, *town); break;
        case TOWN_HELD: fillGuardTips(*row); break;
    }
    placeTips(*shown, *row, *town, !isNew ? Glide::None : replaces ? Glide::AsNeeded : Glide::SparingPins);
}

void WorldMapLayer::placeTips(Widget& tips, const _townInfo& row, const Town& town, Glide allowed) {
    const Rect window = stage().visibleRect();
    const std::vector<Rect> hud = hudAreas();
    m_tipsPlacedBy = hud;
    const Vec2 resting = restingPosition();
    // By the row, since the town itself may be in the middle of a bounce.
    const Vec2 point = mapPointOf(row);
    const float townHalf = town.size().height / 2;
    const float townBelow = reachBelow(town);
    // The panel keeps its size on the screen at every zoom, so that its words stay readable: on the map it is that
    // much larger.
    const float keep = 1 / scale();
    tips.setScale(keep);
    const Size size = tips.size() * keep;
    const float widest = std::max(0.f, size.width / 2 - TAIL_INSET);
    const auto onScreen = [&](const Rect& onMap, Vec2 mapAt) {
        return Rect{mapAt + onMap.origin * scale(), {onMap.size.width * scale(), onMap.size.height * scale()}};
    };

    // Where the other towns' badges and the players' pins will stand once the map rests; a panel that hides one
    // hides a neighbour, so it stands elsewhere when there is room.
    std::vector<Rect> pins;
    const auto addPin = [&](Node* pin) {
        if (pin && pin->isVisible() && pin->parent() && pin->parent()->isVisible()) {
            pins.push_back(drawnBounds(*pin).shifted(resting - position()));
        }
    };
    for (const auto& [id, other] : m_towns) {
        if (other != &town) addPin(other->badge());
    }
    for (const auto& [id, marker] : m_newFriends) addPin(marker);

    struct Choice {
        bool below = false;
        float shift = 0;
        Vec2 glide;
        float cover = 0, hidden = 0, cost = 0;
        bool glidesFurther = false;  // than the shortest way that shows as much
        auto rank() const { return std::tuple{cover, glidesFurther, hidden, cost}; }
    };
    // The town, too, is to be seen: the panel points at it.
    const Rect townThere =
        onScreen({point - Vec2{town.size().width / 2, townBelow}, {town.size().width, townHalf + townBelow}}, resting);
    std::vector<float> shifts{0};
    for (float step = SHIFT_STEP; step <= widest; step += SHIFT_STEP) shifts.insert(shifts.end(), {step, -step});

    const bool moveMap = allowed != Glide::None;
    std::vector<Choice> choices;
    for (const bool below : {false, true}) {
        for (const float shift : shifts) {
            const Rect onMap{
                {point.x + shift - size.width / 2, below ? point.y - townBelow - size.height : point.y + townHalf},
                size};
            const Rect there = onScreen(onMap, resting);
            for (const Vec2 way : moveMap ? waysToTry(there.united(townThere), window, hud) : std::vector<Vec2>{{}}) {
                const Vec2 glide = limited(resting + way) - resting;
                const float cover =
                    coverOf(there.shifted(glide), window, hud) + coverOf(townThere.shifted(glide), window, hud);
                choices.push_back({below, shift, glide, cover, hiddenPins(there.shifted(glide), pins),
                                   glide.length() + (below ? BELOW_COST : 0) + std::abs(shift) * SHIFT_COST});
            }
        }
    }
    if (moveMap) {
        // Nothing else is worth a longer way: not the panel standing on its town, and for a new panel a pin spared only
        // within a short way more, so that a tap on a town never throws the view across the map.
        const float leastCover = std::ranges::min(choices, {}, &Choice::cover).cover;
        float shortest = std::numeric_limits<float>::max();
        for (const Choice& choice : choices) {
            if (choice.cover <= leastCover + COVER_SLACK) shortest = std::min(shortest, choice.glide.length());
        }
        const float slack = allowed == Glide::AsNeeded ? GLIDE_SLACK : PIN_GLIDE_SLACK;
        for (Choice& choice : choices) choice.glidesFurther = choice.glide.length() > shortest + slack;
    }
    const Choice* best = &*std::ranges::min_element(choices, {}, &Choice::rank);

    tips.setPosition({point.x + best->shift, best->below ? point.y - townBelow - size.height : point.y + townHalf});
    if (Node* tail = Widgets(&tips).optional().get<Node>("img_tail")) {
        tail->setPosition({tips.size().width / 2 - best->shift / keep,
                           best->below ? tips.size().height + TAIL_HANG : -TAIL_HANG});
        tail->setScaleXY({1, best->below ? -1.f : 1.f});
    }
    if (!moveMap) return;
    glideTo(resting + best->glide);
    m_tipsPlacedFor = {limited(resting + best->glide), scale()};
}

bool WorldMapLayer::tipsStandAsPlaced() const {
    return !isGliding() && m_tipsPlacedFor == std::pair{position(), scale()};
}

void WorldMapLayer::keepTipsClear() {
    const Town* town = m_selectedTownId > Town::HOME_ID ? shownTown(m_selectedTownId) : nullptr;
    Widget* tips = town ? tipsOf(town->m_state) : nullptr;
    const _townInfo* row = town ? GameCfg::getInstance()->getTownInfo(town->m_id) : nullptr;
    if (!tips || !row || !tips->isShown()) return;
    // A zoom keeps the panel at its size on the screen, beside its town.
    if (std::abs(tips->scale() * scale() - 1) > ZOOM_FOLLOWED) placeTips(*tips, *row, *town, Glide::None);
    std::vector<Rect> hud = hudAreas();
    if (hud == m_tipsPlacedBy) return;
    const Rect panel = tips->worldBounds();
    const Rect window = stage().visibleRect();
    const bool isCut = panel.intersection(window).area() < panel.area();
    const bool isCovered = isCut || std::ranges::any_of(hud, [&](const Rect& area) { return area.overlaps(panel); });
    m_tipsPlacedBy = std::move(hud);
    if (isCovered) placeTips(*tips, *row, *town, Glide::AsNeeded);
}

std::vector<Rect> WorldMapLayer::hudAreas() const {
    if (const auto* scene = dynamic_cast<const WorldMapScene*>(parent()); scene && scene->m_uiLayer) {
        return scene->m_uiLayer->coveredAreas();
    }
    return {};
}

// Out of the radar's range, the button is off before it is pressed, and the radar that it needs is said in red.
void WorldMapLayer::fillExploreTips(const _townInfo& row) {
    const BuildData* radar = GameData::getInstance()->m_station.getBuildDataWithType(BuildingType::Radar);
    const bool inRange = radar && radar->m_level >= row.needLevel;
    const Widgets tips(m_tips0);
    auto* need = tips.get<Text>("txt_title");
    if (!m_rangeColor) m_rangeColor = need->style().color;
    need->setTextColor(inRange ? *m_rangeColor : OUT_OF_RANGE_COLOR);
    tips.get("btn_do")->setEnabled(inRange);
    tips.setText("txt_title", LStrings::format("S_TOWNTIPS_NEEDLEVEL", row.needLevel))
        .setText("txt_name", LStrings::get(row.name))
        .setText("txt_btn_town_title", LStrings::get("S_TOWNTIPS_BTN_TXT0"))
        .setNumber("txt_price", row.price);
}

void WorldMapLayer::fillAttackTips(const _townInfo& row, const Town& town) {
    const Widgets tips(m_tips1);
    tips.setText("txt_town", LStrings::get(row.name))
        .setText("txt_title", LStrings::format("S_TOWNTIPS_MONLEVEL", town.m_monId))
        .setText("txt_name", LStrings::get("S_TOWNTIPS_GETRESOURCES"))
        .setText("txt_btn_town_title", LStrings::get("S_TOWNTIPS_BTN_TXT1"));
    if (std::exchange(m_oddsAskedFor, row.id) != row.id) {
        tips.setText("txt_odds", "");
        GameData::getInstance()->askFightOdds(FIGHT_TOWN, row.id);
    }

    ListView* resources = emptied(tips.get<ListView>("lv_std"));
    const std::pair<int, int> rewards[] = {{ResKind::Gold, row.rewardGold},
                                           {ResKind::Wood, row.rewardWood},
                                           {ResKind::Stone, row.rewardStone},
                                           {ResKind::Steel, row.rewardSteel}};
    for (const auto& [kind, amount] : rewards) {
        if (amount > 0) addReward(resources, kind, amount);
    }
    ListView* drops = emptied(tips.get<ListView>("lv_res"));
    for (const auto& [item, count] : GameCfg::getInstance()->getDropItemListWithMonGenID(town.m_monId)) {
        addReward(drops, item, count);
    }
}

void WorldMapLayer::fillGuardTips(const _townInfo& row) {
    const GameData& data = *GameData::getInstance();
    Widgets(m_tips2).setText("txt_town", LStrings::get(row.name));
    const auto record = data.m_towns.find(row.id);
    if (record == data.m_towns.end()) return;
    Widgets(m_tips2)
        .setText("txt_protect", guardTimeText(row.id))
        .setNumber("txt_tax", int64_t{data.m_worldMapTaxRate} * record->second.monLevel);
}

void WorldMapLayer::onTipsClick(Widget*, TouchPhase phase) {
    if (phase != TouchPhase::Ended) return;
    playButtonSound();
    const Town* town = m_selectedTownId > Town::HOME_ID ? shownTown(m_selectedTownId) : nullptr;
    if (!town) return;
    const int townId = town->m_id;
    const Dialog* before = Dialog::shownOnTop();
    switch (town->m_state) {
        case TOWN_UNEXPLORED: explore(townId); break;
        case TOWN_MONSTERS: askToAttack(townId); break;
        case TOWN_HELD: hx::raise(this, EVT_PROTECT_TOWN_REQUEST, townId); break;
    }
    // The dialog that the button opened carries on from the panel: backing out of it goes back to the map, and the
    // panel stays only to show what was done.
    const Dialog* opened = Dialog::shownOnTop();
    if (!opened || opened == before) return;
    const auto dialog = std::ranges::find(Dialog::m_openDialogs, opened, &RefPtr<Dialog>::get);
    if (dialog == Dialog::m_openDialogs.end()) return;
    (*dialog)->onBackedOut([map = RefPtr<WorldMapLayer>(this), townId] {
        if (map->parent() && map->m_selectedTownId == townId) map->onTownClick(nullptr);
    });
}

void WorldMapLayer::askToAttack(int townId) {
    const _townInfo* row = GameCfg::getInstance()->getTownInfo(townId);
    if (!row) return;
    askBeforeFight(dialogParent(), FIGHT_TOWN, townId, LStrings::get(row->name),
                   [townId] { GameData::getInstance()->attackTown(townId, false); });
}

void WorldMapLayer::explore(int townId) {
    GameData& data = *GameData::getInstance();
    const GameCfg& tables = *GameCfg::getInstance();
    const _townInfo* row = tables.getTownInfo(townId);
    const BuildData* radar = data.m_station.getBuildDataWithType(BuildingType::Radar);
    if (!row || !radar || radar->m_level < row->needLevel) return toastText("S_EXPLORED_TOWN_2");

    if (const int64_t shortfall = int64_t{row->price} - static_cast<uint32_t>(data.getGold()); shortfall > 0) {
        DialogUseGold::showShared(dialogParent(), diamondPrice(shortfall, tables.gamegold2goldval), true,
                                  LStrings::format("S_EXPLORED_TOWN_1", row->price), LStrings::get("S_TITLE_INFO"),
                                  [this](int result) { handleDialogUseGoldExplor(result); });
    } else {
        data.exploredTown(townId, false);
    }
    updateTips();
}

void WorldMapLayer::handleDialogUseGoldExplor(int result) {
    if (result == DialogUseGold::ACCEPTED) GameData::getInstance()->exploredTown(m_selectedTownId, true);
}

void WorldMapLayer::handleDialogUseGoldAttack(int result) {
    if (result == DialogUseGold::ACCEPTED) GameData::getInstance()->attackTown(m_selectedTownId, true);
}

// On the map itself a dialog would be zoomed with it, and lie under the HUD.
Node* WorldMapLayer::dialogParent() {
    if (const auto* scene = dynamic_cast<WorldMapScene*>(parent())) return scene->m_uiLayer;
    return this;
}
