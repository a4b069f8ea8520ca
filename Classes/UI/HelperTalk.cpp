#include "UI/HelperTalk.h"

#include "Common/Common.h"
#include "Common/LStrings.h"
#include "Common/MusicManager.h"
#include "Data/GameData.h"
#include "Dialogs/Framework/Dialog.h"
#include "Scenes/MainScene.h"
#include "Town/Animal.h"
#include "Town/BuildingBase.h"
#include "Town/GameLayer.h"
#include "Town/OperationMenu.h"
#include "UI/WorldMapLayer.h"
#include "UI/WorldMapScene.h"
#include "UI/WorldMapSprites.h"
#include "UI/WorldMapUILayer.h"
#include "engine/scene/Input.h"

#include <algorithm>
#include <limits>
#include <ranges>

using namespace engine;

namespace {

constexpr const char* LAYOUT = "ui/dlg_gamehelper.csb";
constexpr float EDGE = 8;   // between her box and the window's edge
constexpr float GAP = 6;    // between her box and what it keeps clear of
constexpr float STEP = 16;  // between the places tried
constexpr int WAIT_FRAMES = 15;
// The wide box, in the middle below, is where players look for her first; the short note holds long lines worst.
constexpr float FORM_COST[] = {0, 120, 240};
/// Its opening: a tap before then was aimed at what lay under it, and goes there rather than past her first line.
constexpr float SEEN_AFTER_SECONDS = 0.6f;
constexpr const char* SEEN_KEY = "HelperTalk::seen";

std::vector<HelperTalk*>& talksOnScreen() {
    static std::vector<HelperTalk*> talks;
    return talks;
}

Dialog* newestOpenDialog() {
    for (Dialog* dialog : Dialog::m_openDialogs | std::views::reverse) {
        if (dialog->isOpen()) return dialog;
    }
    return nullptr;
}

Rect restingRect(const Node& node, Vec2 position) {
    return {position - Vec2(node.anchor().x * node.size().width, node.anchor().y * node.size().height), node.size()};
}

/// Points along [from, to], STEP apart, with both ends.
std::vector<float> stops(float from, float to) {
    std::vector<float> out;
    for (float at = from; at < to; at += STEP) out.push_back(at);
    if (to >= from) out.push_back(to);
    return out;
}

/// The buttons and other controls of a HUD, but those of the dialogs that it holds.
void addControls(const Node& node, std::vector<Rect>& out) {
    if (!node.isVisible() || dynamic_cast<const Dialog*>(&node)) return;
    const auto* widget = dynamic_cast<const Widget*>(&node);
    const Rect area = node.worldBounds();
    if (widget && widget->isTouchEnabled() && area.area() < stage().visibleRect().area() / 8) {
        if (const Rect seen = area.intersection(stage().visibleRect()); !seen.isEmpty()) out.push_back(seen);
        return;
    }
    for (const Node* child : node.children()) addControls(*child, out);
}

}  // namespace

bool HelperTalk::init() {
    m_rootNode = loadLayout(LAYOUT);
    if (!m_rootNode) return false;
    setName("helper_talk");
    addChild(m_rootNode);
    Dialog::setTextStyle(m_rootNode);
    // Under every dialog in Esc's order, though it stands over them: Esc ends the talk. One that ends takes the key.
    closeOnEscape(*this, [this] { return endTalk(), true; }, EscapeOrder::Guide);
    // Enter turns her page as a click does, once her box has been seen; a dialog over her takes it first.
    pressOnEnter(*this, [this] {
        if (m_closing || !m_rootNode->isVisible()) return false;
        if (m_seen) onBtnClick();
        return true;
    }, EscapeOrder::Guide);
    const Widgets widgets(m_rootNode);
    m_wide = widgets.get("wide");
    m_speech = widgets.get("speech");
    m_npc = widgets.get("img_npc");
    m_card = widgets.get("card");
    m_note = widgets.get("note");
    m_taps = {widgets.in("speech").get("btn_continue"), widgets.in("card").get("btn_continue"),
              widgets.in("note").get("btn_continue"), m_npc};
    for (Widget* tap : m_taps) tap->onTap([this] { onBtnClick(); });
    return true;
}

void HelperTalk::show(const _talkInfo* talk) {
    m_talk = talk ? *talk : _talkInfo{};
    m_talk.terms.resize(m_talk.lines.size());
    m_talkIds = {m_talk.id};
    m_lineIndex = -1;
    m_closing = false;
    m_opened = false;
    nextLine();
    if (parent()) holdTapsAsSheComes();
}

void HelperTalk::holdTapsAsSheComes() {
    m_seen = false;
    for (Widget* tap : m_taps) tap->setTouchEnabled(false);
    scheduleOnce(SEEN_KEY, SEEN_AFTER_SECONDS, [this](float) {
        m_seen = true;
        if (!m_closing) {
            for (Widget* tap : m_taps) tap->setTouchEnabled(true);
        }
    });
}

bool HelperTalk::goOnWith(const _talkInfo& talk) {
    if (m_closing) return false;
    m_talk.lines.insert(m_talk.lines.end(), talk.lines.begin(), talk.lines.end());
    m_talk.terms.insert(m_talk.terms.end(), talk.terms.begin(), talk.terms.end());
    m_talk.terms.resize(m_talk.lines.size());
    m_talkIds.push_back(talk.id);
    return true;
}

bool HelperTalk::isTelling(int talkId) const {
    return !m_closing && std::ranges::find(m_talkIds, talkId) != m_talkIds.end();
}

bool HelperTalk::takesTouchAt(Vec2 point) {
    return std::ranges::any_of(talksOnScreen(), [&](const HelperTalk* talk) {
        return !talk->m_closing && talk->m_seen && std::ranges::any_of(talk->m_taps, [&](const Widget* tap) {
            return tap->isShown() && tap->worldBounds().contains(point);
        });
    });
}

std::vector<const Node*> HelperTalk::shownBoxes() {
    std::vector<const Node*> boxes;
    for (const HelperTalk* talk : talksOnScreen()) {
        // Her picture rises into place as she opens, and sinks as she closes.
        if (talk->m_closing || (talk->m_timeline && talk->m_timeline->isPlaying())) continue;
        for (const Node* box : {talk->m_speech, talk->m_npc, talk->m_card, talk->m_note}) {
            if (box->isShown()) boxes.push_back(box);
        }
    }
    return boxes;
}

std::vector<Rect> HelperTalk::pointedAt(const Node* scene) {
    std::vector<Rect> out;
    const bool noDialog = std::ranges::none_of(Dialog::m_openDialogs, &Dialog::isOpen);
    // On the world map she speaks of its HUD: the guarded towns and their tax, the way home; and of the town whose
    // panel is open, which is what the player is at.
    if (const auto* world = dynamic_cast<const WorldMapScene*>(scene); world && world->m_uiLayer && noDialog) {
        addControls(*world->m_uiLayer, out);
        std::ranges::move(townsNearHome(scene), std::back_inserter(out));
        if (const Widget* tips = world->m_mapLayer ? world->m_mapLayer->shownTips() : nullptr)
            out.push_back(tips->worldBounds());
        return out;
    }
    const auto* main = dynamic_cast<const MainScene*>(scene);
    const GameLayer* town = main ? main->m_gameLayer : nullptr;
    // A town that is still being laid out has no buildings to point at yet.
    if (!town || !town->isRunning() || !town->getBuildNode()) return out;
    const Transform toWorld = town->getBuildNode()->toWorldTransform();
    for (const BuildingBase* building : {town->m_selectedBuilding, town->m_newBuilding}) {
        if (!building) continue;
        out.push_back(toWorld.bounds(building->pictureAt(building->getMapIndex())));
        if (building->m_pNameText && building->m_pNameText->isShown())
            out.push_back(building->m_pNameText->worldBounds());
    }
    if (town->m_opMenu && town->m_opMenu->isShown()) out.push_back(town->m_opMenu->shownBounds());
    const Rect window = stage().visibleRect();
    for (const int subject : subjectsNow()) {
        for (const BuildingBase* building : town->getBuildingByDef(subject)) {
            const Rect picture = toWorld.bounds(building->pictureAt(building->getMapIndex()));
            if (!picture.intersection(window).isEmpty()) out.push_back(picture);
        }
    }
    // A figure is drawn by the picture that goes with it on the map, not by its own node, which has no size.
    for (const auto& [id, guest] : GameData::getInstance()->m_guests) {
        const Animal* visitor = town->getRole(id);
        if (!visitor || !visitor->isShown() || !visitor->m_anim) continue;
        out.push_back(visitor->m_anim->toWorldTransform().bounds(visitor->m_anim->drawnRect()));
    }
    // Over the bare town she also names the HUD's buttons: Build, People, "?".
    if (main->m_uiLayer && noDialog) addControls(*main->m_uiLayer, out);
    return out;
}

std::vector<int> HelperTalk::subjectsNow() {
    std::vector<int> out;
    for (const HelperTalk* talk : talksOnScreen()) {
        if (const int subject = TalkManager::subjectOf(talk->termsNow()); subject >= 0 && !talk->m_closing)
            out.push_back(subject);
    }
    return out;
}

bool HelperTalk::saysNow(const std::string& word) {
    return std::ranges::any_of(talksOnScreen(), [&](const HelperTalk* talk) {
        const std::vector<std::string> words = Common::split(talk->termsNow(), " ");
        return !talk->m_closing && std::ranges::find(words, word) != words.end();
    });
}

std::vector<Rect> HelperTalk::townsNearHome(const Node* scene) {
    constexpr std::size_t NEAR_TOWNS = 4;  // home and its three nearest: with more, the first view leaves her no room
    const auto* world = dynamic_cast<const WorldMapScene*>(scene);
    if (!world || !world->m_mapLayer || !saysNow("neartowns")) return {};
    const auto& towns = world->m_mapLayer->m_towns;
    const auto home = towns.find(Town::HOME_ID);
    if (home == towns.end()) return {};
    std::vector<const Town*> shown;
    for (const auto& [id, town] : towns) {
        if (town->isShown()) shown.push_back(town);
    }
    const Vec2 from = home->second->position();
    std::ranges::sort(shown, {}, [&](const Town* town) { return (town->position() - from).length(); });
    std::vector<Rect> out;
    for (const Town* town : shown | std::views::take(NEAR_TOWNS)) {
        if (const Rect seen = town->toWorldTransform().bounds(town->drawnRect()).intersection(stage().visibleRect());
            !seen.isEmpty())
            out.push_back(seen);
    }
    return out;
}

void HelperTalk::onEnter() {
    ViewLayer::onEnter();
    talksOnScreen().push_back(this);
    // A dialog may open or close, and a building be selected, anywhere in a frame: she takes her place once all of
    // it has happened, as the map's labels do.
    stage().settleEachStep(this, [this] { placeTalk(); });
    m_placed = false;
    placeTalk();
}

void HelperTalk::onExit() {
    stage().stopSettling(this);
    std::erase(talksOnScreen(), this);
    ViewLayer::onExit();
}

void HelperTalk::onViewResized() {
    ViewLayer::onViewResized();
    m_placed = false;
    placeTalk();
}

Rect HelperTalk::localBox(Form form) const {
    return form == WIDE ? m_wideBox : restingRect(form == CARD ? *m_card : *m_note, {});
}

Rect HelperTalk::boxAt(const Place& place) const {
    return localBox(place.form).shifted(stage().visibleOrigin() + place.origin);
}

float HelperTalk::coverAt(const Place& place, const std::vector<Rect>& clear) const {
    const Rect box = boxAt(place).grown(GAP);
    float covered = 0;
    for (const Rect& area : clear) covered += box.intersection(area).area();
    return covered;
}

void HelperTalk::moveTo(const Place& place) {
    m_place = place;
    m_placed = true;
    m_rootNode->setPosition(place.origin);
    m_wide->setVisible(place.form == WIDE);
    m_card->setVisible(place.form == CARD);
    m_note->setVisible(place.form == NOTE);
}

// Of the places where the box is whole in the window, the nearest to its home that covers nothing it must leave
// clear. It stays where it is while that stays clear, so that it does not wander under the pointer.
void HelperTalk::placeTalk() {
    if (m_closing || !m_rootNode) return;
    // The step that she asks for was done while she spoke, or what she speaks of has gone.
    if (m_lineIndex >= 0 && TalkManager::lineNow(termsNow()) == TalkManager::Line::Skip) {
        nextLine();
        if (m_closing) return;
    }
    if (TalkManager::lineNow(termsNow()) == TalkManager::Line::Wait) {
        m_rootNode->setVisible(false);
        m_placed = false;
        return;
    }
    m_wideBox = restingRect(*m_speech, m_speech->position()).united(restingRect(*m_npc, {m_npc->position().x, 0}));

    const Dialog* dialog = newestOpenDialog();
    std::vector<Rect> clear = pointedAt(parent());
    if (dialog) {
        std::ranges::move(Dialog::wordsAndPicturesOnTop(), std::back_inserter(clear));
        std::ranges::move(Dialog::listsAndPanelsOnTop(), std::back_inserter(clear));
    }
    const bool opened = dialog && !dialog->isAnimating();
    const bool sameScene = m_placed && dialog == m_placedBeside && opened == m_besideOpened;
    m_placedBeside = dialog;
    m_besideOpened = opened;

    const Rect window = stage().visibleRect().grown(-EDGE);
    const auto fits = [&](const Place& place) {
        const Rect box = boxAt(place);
        return box.left() >= window.left() - 0.5f && box.right() <= window.right() + 0.5f &&
               box.bottom() >= window.bottom() - 0.5f && box.top() <= window.top() + 0.5f;
    };
    if (sameScene && m_rootNode->isVisible() && fits(m_place) && coverAt(m_place, clear) == 0) return;
    // While she waits for room, a look now and then is enough.
    if (sameScene && !m_rootNode->isVisible() && ++m_waited % WAIT_FRAMES != 0) return;

    const Size visible = stage().visibleSize();
    const Vec2 origin = stage().visibleOrigin();
    const Place homes[] = {{WIDE, {visible.width / 2, 0}},
                           {CARD, {EDGE + 2 * GAP + m_card->size().width / 2, visible.height / 2}},
                           {NOTE, {visible.width / 2, EDGE + 2 * GAP + m_note->size().height / 2}}};
    Place best = homes[0];
    float bestCover = std::numeric_limits<float>::max(), bestCost = bestCover;
    for (const Place& home : homes) {
        const Rect local = localBox(home.form);
        // The root's origin, in the layer, that keeps the box inside the window.
        const float left = window.left() - origin.x - local.left(), right = window.right() - origin.x - local.right();
        const float low = window.bottom() - origin.y - local.bottom(), high = window.top() - origin.y - local.top();
        for (const float x : stops(left, right)) {
            for (const float y : stops(low, high)) {
                const Place place{home.form, {x, y}};
                const float cover = coverAt(place, clear);
                const float cost = (place.origin - home.origin).length() + FORM_COST[home.form];
                if (cover < bestCover || (cover == bestCover && cost < bestCost)) {
                    best = place;
                    bestCover = cover;
                    bestCost = cost;
                }
            }
        }
    }
    moveTo(best);
    // Where every place would cover something, she waits out of sight, with her talk kept, until there is room.
    // Out of sight until now, she comes as if anew: a tap at that moment was aimed at what lay there.
    const bool wasHidden = !m_rootNode->isVisible();
    m_rootNode->setVisible(bestCover == 0);
    if (wasHidden && m_rootNode->isVisible() && m_seen) holdTapsAsSheComes();
}

void HelperTalk::onBtnClick() {
    if (m_closing) return;
    nextLine();
}

void HelperTalk::nextLine() {
    const int count = static_cast<int>(m_talk.lines.size());
    do ++m_lineIndex;
    while (m_lineIndex < count && TalkManager::lineNow(m_talk.terms[m_lineIndex]) == TalkManager::Line::Skip);
    showMsg();
}

const std::string& HelperTalk::termsNow() const {
    static const std::string none;
    return m_lineIndex >= 0 && m_lineIndex < std::ssize(m_talk.terms) ? m_talk.terms[m_lineIndex] : none;
}

void HelperTalk::endTalk() {
    if (m_closing) return;
    m_lineIndex = static_cast<int>(m_talk.lines.size());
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
        // What she has said is over: from now on every touch goes to what lies under her box.
        m_closing = true;
        for (Widget* tap : m_taps) tap->setTouchEnabled(false);
        if (!m_timeline) return doClose();
        m_timeline->onLastFrame([this] { doClose(); });
        return m_timeline->play(m_rootNode, "animation1");
    }

    showLayer();
    if (!std::exchange(m_opened, true) && (m_timeline = Timeline::load(LAYOUT)))
        m_timeline->play(m_rootNode, "animation0");
    MusicManager::getInstance()->playEff("talk");
    const std::string& line = m_talk.lines[m_lineIndex];
    const std::string shown = line.starts_with("S_") ? LStrings::get(line) : line;
    Widgets(m_rootNode)
        .setText("text_msg", shown)
        .setText("text_card", shown)
        .setText("text_note", shown)
        .setPicture("img_npc", "ui_b_talk_me.png");
}

void HelperTalk::doClose() {
    if (m_timeline) m_timeline->onLastFrame(nullptr);
    removeFromParent();
}
