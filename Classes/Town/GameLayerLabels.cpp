// The map's texts and bubbles when they crowd: what matters less waits until it has room.

#include <algorithm>

#include "Town/Animal.h"
#include "Town/BattleLabels.h"
#include "Town/Bubbles.h"
#include "Town/BuildingBase.h"
#include "Town/Effects.h"
#include "Town/MailTips.h"
#include "Town/MapCover.h"
#include "Town/OperationMenu.h"
#include "engine/scene/Stage.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {

/// From what matters most. The action bar stays whatever is in its way; titles and time bars make room only for what
/// is drawn over the map; the others wait for room. What rises (gains, the spoils of a fight, damage numbers) is there
/// for a moment, and so goes before what stands.
enum Rank : int { RANK_MENU, RANK_FIXED, RANK_GAIN, RANK_NUMBER, RANK_HINT, RANK_PRODUCE, RANK_SPEECH, RANK_NAME };

constexpr float LABEL_MARGIN = BattleLabels::MARGIN;

struct MapLabel {
    Node* node;
    Rect box;
    Rank rank;
    const Node* owner;  // the labels of one owner are stacked by it, and leave each other alone
    double age;         // of two crowding labels the older one stays, so that neither flickers
};

struct Taken {
    Rect box;
    const Node* owner;      // null for what is drawn over the map
    bool isTarget = false;  // the body of a walker whose tap does something
};

/// A hint and a produce bubble are buttons, which take a tap before the map hears it. The other labels pass it on: a
/// title, a time bar or what rises to what lies under it, and a walker's words and name to a body under them first.
bool takesTaps(Rank rank) { return rank == RANK_HINT || rank == RANK_PRODUCE; }

}  // namespace

void GameLayer::arrangeLabels() {
    if (!m_buildNode) return;
    // Those off the screen too: they wait there, and a move of the camera arranges them again.
    std::vector<MapLabel> labels;
    const auto add = [&](Node* node, Rank rank, const Node& owner, double age) {
        if (node && node->isVisible() && node->opacity() > 0) {
            labels.push_back({node, drawnBounds(*node).grown(LABEL_MARGIN), rank, &owner, age});
        }
    };
    // A unit's id counts up as units arrive, so the smaller one is the older.
    const auto addOf = [&](Node* node, Rank rank, const Unit& owner) { add(node, rank, owner, -double(owner.m_id)); };
    for (const auto& [uid, building] : m_buildings) {
        addOf(building->m_pNameText, RANK_FIXED, *building);
        addOf(building->m_pTimeBar, RANK_FIXED, *building);
        // One hint over a building at a time: a pile of them would stand over its neighbours.
        bool hinted = false;
        for (const auto& hint : building->m_messages) {
            if (hinted) hint.get()->setHeldBack(true);
            if (hinted || !hint.isVisible() || hint->opacity() == 0) continue;
            addOf(hint, RANK_HINT, *building);
            hinted = true;
        }
        addOf(building->m_pResourceTips, RANK_PRODUCE, *building);
    }
    if (m_opMenu && m_selectedBuilding) addOf(m_opMenu, RANK_MENU, *m_selectedBuilding);
    const auto addWalker = [&](const Animal& unit) {
        addOf(unit.m_sayText, RANK_SPEECH, unit);
        addOf(unit.m_nameText, RANK_NAME, unit);
    };
    for (const auto& [id, unit] : m_roles) addWalker(*unit);
    for (const Animal* monster : m_attackMons) addWalker(*monster);
    // Gains join the layer as they start, so the earlier child is the older one.
    double gainAge = 0;
    for (Node* child : m_buildNode->children()) {
        if (auto* number = dynamic_cast<BloodEffect*>(child)) add(number, RANK_NUMBER, *number, number->age());
        if (dynamic_cast<GetItemEffect*>(child)) add(child, RANK_GAIN, *child, --gainAge);
    }
    std::ranges::sort(labels, [](const MapLabel& a, const MapLabel& b) {
        return a.rank != b.rank ? a.rank < b.rank : a.age > b.age;
    });

    // What is drawn after the map stands in front of all of it.
    std::vector<Taken> taken;
    if (Node* scene = parent()) {
        const auto& layers = scene->children();
        const auto self = std::ranges::find(layers, this, [](const RefPtr<Node>& layer) { return layer.get(); });
        std::vector<Rect> cover;
        for (auto layer = self; layer != layers.end(); ++layer) {
            if (layer != self) collectCover(**layer, cover);
        }
        for (const Rect& box : cover) taken.push_back({box, nullptr});
    }
    // The selected building, or the one being placed, is pressed and dragged by its ground: the others' hints, bubbles
    // and walkers' words wait off it, or a press there would reach them instead.
    if (m_selectedBuilding) {
        taken.push_back({m_buildNode->toWorldTransform().bounds(m_selectedBuilding->footprintBounds()), m_selectedBuilding});
    }
    // Those that take taps wait off the body of a prowler or a guest at the gate too: it is tapped where it is seen.
    const auto addTarget = [&](const Animal& unit) {
        if (unit.isTapTarget() && unit.m_anim && isSeen(*unit.m_anim)) {
            taken.push_back({drawnBounds(*unit.m_anim), &unit, true});
        }
    };
    for (const auto& [id, unit] : m_roles) addTarget(*unit);
    for (const Animal* monster : m_attackMons) addTarget(*monster);
    // A label that the window's edge cuts reads as a fault, and the camera brings it in whole soon enough.
    const Rect window = stage().visibleRect();
    const auto isCut = [&](const Rect& box) {
        return box.left() < window.left() || box.right() > window.right() || box.bottom() < window.bottom() ||
               box.top() > window.top();
    };
    // The letter stands over the other labels, and waits for the HUD and the window's edge as they do.
    if (m_mailTips && m_mailTips->isVisible()) {
        const Rect box = drawnBounds(*m_mailTips).grown(LABEL_MARGIN);
        const bool crowded =
            isCut(box) || std::ranges::any_of(taken, [&](const Taken& other) { return other.box.overlaps(box); });
        m_mailTips->setHeldBack(crowded);
        if (!crowded) taken.push_back({box, nullptr});
    }

    const auto crowds = [&](const MapLabel& label, const Taken& other) {
        if (label.rank == RANK_MENU || other.owner == label.owner) return false;
        if (other.isTarget && !takesTaps(label.rank)) return false;
        return (label.rank != RANK_FIXED || !other.owner) && other.box.overlaps(label.box);
    };
    for (const MapLabel& label : labels) {
        const bool crowded = (label.rank != RANK_MENU && isCut(label.box)) ||
                             std::ranges::any_of(taken, [&](const Taken& other) { return crowds(label, other); });
        label.node->setHeldBack(crowded);
        if (!crowded) taken.push_back({label.box, label.owner});
    }
}
