#include "UI/HudLayer.h"

#include <algorithm>

#include "Common/GameCfg.h"
#include "Common/GameMessage.h"
#include "Common/LStrings.h"
#include "Common/MusicManager.h"
#include "Data/GameData.h"
#include "Dialogs/Framework/Dialog.h"
#include "Dialogs/Framework/MessageDialog.h"
#include "Town/Effects.h"
#include "Town/MapCover.h"
#include "UI/HudTouches.h"
#include "engine/core/Forever.h"
#include "engine/scene/Stage.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

constexpr int LAYOUT_Z = 100;
constexpr float GAIN_MARGIN = 2;  // as much room as the map's labels keep around them

bool isGain(const Node& node) { return dynamic_cast<const GetItemEffect*>(&node) != nullptr; }

/// The lines of each text that a node and its shown children draw, such as a map's popup under the HUD.
void collectTexts(Node& node, std::vector<Rect>& out) {
    if (!isSeen(node)) return;
    if (dynamic_cast<const Text*>(&node)) {
        if (const Rect box = ownDrawing(node); !box.isEmpty()) out.push_back(box);
    }
    for (Node* child : node.children()) collectTexts(*child, out);
}

void collectGains(Node& node, std::vector<Node*>& out) {
    if (!node.isVisible()) return;
    if (isGain(node)) {
        out.push_back(&node);
        return;
    }
    for (Node* child : node.children()) collectGains(*child, out);
}
constexpr float EXP_BEFORE_LOADING = 86;

/// From this share of the storehouse's room on, a counter warns that the store is nearly full.
constexpr int NEARLY_FULL_PERCENT = 90;
// The counter's number on the dark pill: as it is, nearly full, and full.
constexpr Color COUNTER_WHITE{0xFF, 0xF6, 0xDF}, COUNTER_AMBER{0xFF, 0xC8, 0x4A}, COUNTER_RED{0xFF, 0x8A, 0x7A};

/// From 1, beaming, to 4, miserable: a face for each quarter of the scale.
int moodOf(int happiness) { return happiness > 75 ? 1 : happiness > 50 ? 2 : happiness > 25 ? 3 : 4; }

/// Puts a ring that fills clockwise in the picture's place.
Progress* turnIntoRing(Image* picture) {
    Progress* ring = picture ? make<Progress>(picture->frameName(), Progress::Fill::Clockwise) : nullptr;
    if (!ring) return nullptr;
    ring->setName(picture->name());
    ring->setAnchor(picture->anchor());
    ring->setPosition(picture->position());
    ring->setPercent(EXP_BEFORE_LOADING);
    picture->parent()->addChild(ring);
    picture->removeFromParent();
    return ring;
}

std::vector<HudLayer*>& enteredHuds() { return engine::forever<std::vector<HudLayer*>>(); }

// A toast over a resource bar would hide the number that it is often about. Under a dialog's veil the bars are not
// to be read, and the room over them is the toast's.
[[maybe_unused]] const bool TOASTS_KEEP_CLEAR_OF_BARS = [] {
    GameMessage::keepClearOf("resource bars", [] {
        std::vector<Rect> bars;
        if (std::ranges::any_of(Dialog::m_openDialogs, &Dialog::isOpen)) return bars;
        for (const HudLayer* hud : enteredHuds()) std::ranges::move(hud->resourceBars(), std::back_inserter(bars));
        return bars;
    }, true);
    return true;
}();

}  // namespace

std::vector<Rect> HudLayer::coveredAreas() {
    if (!m_rootNode || !m_rootNode->isShown()) return {};
    layoutTree(*m_rootNode);
    const std::vector<Rect> areas = hud::drawnAreas(*m_rootNode);
    // A picture on its plate adds nothing to the plate, and each area makes every search for a clear place longer.
    std::vector<Rect> outer;
    for (std::size_t i = 0; i < areas.size(); ++i) {
        const auto encloses = [&](std::size_t j) {
            const Rect& a = areas[j];
            const Rect& b = areas[i];
            const bool inside =
                a.left() <= b.left() && a.right() >= b.right() && a.bottom() <= b.bottom() && a.top() >= b.top();
            return j != i && inside && (a != b || j < i);
        };
        bool enclosed = false;
        for (std::size_t j = 0; j < areas.size() && !enclosed; ++j) enclosed = encloses(j);
        if (!enclosed) outer.push_back(areas[i]);
    }
    return outer;
}

void HudLayer::onEnter() {
    ViewLayer::onEnter();
    stage().settleEachStep(this, [this] { arrangeGains(); });
    enteredHuds().push_back(this);
}

void HudLayer::onExit() {
    std::erase(enteredHuds(), this);
    stage().stopSettling(this);
    ViewLayer::onExit();
}

// A bar is the panel that carries a resource's icon: the player's own, or on a visit the other town's.
std::vector<Rect> HudLayer::resourceBars() const {
    std::vector<Rect> bars;
    if (!isShown() || !m_rootNode) return bars;
    const std::function<void(const Node&)> find = [&](const Node& node) {
        for (const auto& child : node.children()) {
            if (!child->isVisible()) continue;
            if (child->name() == "ui_res_icon") bars.push_back(node.worldBounds());
            find(*child);
        }
    };
    find(*m_rootNode);
    return bars;
}

void HudLayer::arrangeGains() {
    std::vector<Node*> gains;
    collectGains(*this, gains);
    if (gains.empty()) return;
    std::vector<Rect> drawn;
    if (m_rootNode && m_rootNode->isShown()) {
        layoutTree(*m_rootNode);
        drawn = hud::drawnAreas(*m_rootNode, isGain);
    }
    // The words of what the HUD stands over, too; the town's labels, which make room for the gains, are not seen then.
    if (Node* scene = parent()) {
        for (Node* layer : scene->children()) {
            if (layer == this) break;
            collectTexts(*layer, drawn);
        }
    }
    for (Node* gain : gains) {
        const Rect box = drawnBounds(*gain).grown(GAIN_MARGIN);
        gain->setHeldBack(std::ranges::any_of(drawn, [&](const Rect& area) { return area.overlaps(box); }));
    }
}

bool HudLayer::initWithLayout(const std::string& file) {
    m_rootNode = loadLayout(file);
    if (!m_rootNode) return false;
    Dialog::setTextStyle(m_rootNode);
    addChild(m_rootNode, LAYOUT_Z);
    hud::takeTouchesOnWhatIsDrawn(*this, *m_rootNode);

    const Widgets parts = ui().optional();
    m_textLevel = parts.get("text_level");
    m_textLv = parts.get<Text>("text_lv");
    m_textName = parts.get<Text>("text_name");
    m_textHappiness = parts.get<Text>("text_happiness");
    m_imgHappiness = parts.get<Image>("img_happiness");
    m_expBar = turnIntoRing(parts.get<Image>("ui_l_exp"));
    m_btnTreatment = parts.get("btn_treatment");
    for (int kind = ResKind::Gold; kind <= ResKind::Heart; ++kind) {
        m_resSlots[kind] = parts.get(format("ui_res_%d", kind));
        if (m_resSlots[kind]) Widgets(m_resSlots[kind]).setPicture("ui_res_icon", Common::getItemIcon(kind));
    }
    return true;
}

void HudLayer::setPlayName(const std::string& name) {
    if (m_textName) m_textName->setText(name);
}

void HudLayer::setLevel(int level) {
    const _LevelUpInfo* row = GameCfg::getInstance()->getLevelUpInfo(level);
    if (row && m_textLevel && m_textLv) m_textLv->setText(LStrings::get(row->title));
}

void HudLayer::setExp(uint32_t exp, uint32_t need) {
    if (m_expBar) m_expBar->setPercent(need == 0 ? 0 : static_cast<float>(uint64_t{exp} * 100 / need));
}

void HudLayer::setHappiness(int happiness) {
    if (m_textHappiness) m_textHappiness->setText(std::to_string(happiness));
    if (m_imgHappiness) m_imgHappiness->setFrame(format("happy_%d.png", moodOf(happiness)));
}

void HudLayer::setResVal(int kind, uint32_t value) {
    if (kind < ResKind::Gold || kind > ResKind::Heart || !m_resSlots[kind]) return;
    Widgets(m_resSlots[kind]).setNumber("text_res_num", static_cast<int>(value));
    showStoreFill(kind, static_cast<int>(value));
}

void HudLayer::showStoreFill(int kind, int held) {
    if (kind < ResKind::Wood || kind > ResKind::Steel || !m_resSlots[kind]) return;
    const Widgets counter = Widgets(m_resSlots[kind]).optional();
    const int cap = GameData::getInstance()->getResourceCap(kind);
    auto* gauge = counter.get<Bar>("bar_store");
    auto* number = counter.get<Text>("text_res_num");
    if (!gauge || !number) return;
    gauge->setVisible(cap > 0);
    if (cap < 1) return number->setTextColor(COUNTER_WHITE);
    const int64_t percent = int64_t{std::max(held, 0)} * 100 / cap;
    const bool full = held >= cap, nearlyFull = percent >= NEARLY_FULL_PERCENT;
    gauge->setPercent(static_cast<float>(std::min<int64_t>(percent, 100)));
    gauge->setFrame(full ? "hud_gauge_red.png" : nearlyFull ? "hud_gauge_amber.png" : "hud_gauge_green.png");
    number->setTextColor(full ? COUNTER_RED : nearlyFull ? COUNTER_AMBER : COUNTER_WHITE);
}

void HudLayer::showStoreFills() {
    for (int kind = ResKind::Wood; kind <= ResKind::Steel; ++kind)
        showStoreFill(kind, GameData::getInstance()->getResource(kind));
}

void HudLayer::showOwnStats() {
    const GameData& data = *GameData::getInstance();
    setPlayName(data.m_stdData.m_chrName);
    setLevel(data.m_stdData.m_level);
    showOwnExp();
    for (int kind = ResKind::Gold; kind <= ResKind::Heart; ++kind) setResVal(kind, data.getResource(kind));
    setHappiness(data.m_stdData.m_happiness);
}

void HudLayer::showOwnExp() {
    const PlayerStdData& player = GameData::getInstance()->m_stdData;
    setExp(player.m_exp, GameCfg::getInstance()->getLevelUpNeedExp(player.m_level));
}

void HudLayer::updateTreatment() {
    showStoreFills();  // a storehouse that is built or pulled down changes the room
    if (!m_btnTreatment) return;
    GameData& data = *GameData::getInstance();
    const bool wounded = data.haveWounded();
    if (wounded && m_btnTreatment->isVisible()) {
        Widgets(m_btnTreatment)
            .setText("text_treatmenttime_top", Common::getTimeString(data.getRoleTreatmentTimeTop()));
    }
    m_btnTreatment->setVisible(wounded);
}

void HudLayer::handleEventResValue(const hx::_Event& event) {
    const int kind = static_cast<int>(event.p1);
    const int held = GameData::getInstance()->getResource(kind);
    switch (kind) {
        case ResKind::Gold:
        case ResKind::Diamonds:
            MusicManager::getInstance()->playEff(kind == ResKind::Gold ? "res_1" : "diamond");
            return setResVal(kind, event.p2);
        case ResKind::Wood:
        case ResKind::Stone:
        case ResKind::Steel:
            if (event.p4 < event.p2) MusicManager::getInstance()->playEff(format("res_%d", kind));
            return setResVal(kind, held);
        case ResKind::Heart: return setResVal(kind, held);
        case ResKind::Happiness: return setHappiness(held);
    }
}

void HudLayer::handleEventRequestGameGoldShop() {
    MessageDialog::showShared(this, LStrings::get("S_REQUESTGAMEGOLDSHOPTITLE"), LStrings::get("S_REQUESTGAMEGOLDSHOP"),
                              [this](int result) { onRequestGameGoldShop(result); });
}

void HudLayer::showGameGoldShop() { GameMessage::getInstance()->showMessage(LStrings::get("S_NO_DIAMOND_SALES")); }

void HudLayer::onRequestGameGoldShop(int result) {
    if (result == MessageDialog::CONFIRMED) showGameGoldShop();
}
