#include "Town/BattleLabels.h"

#include <algorithm>
#include <limits>

#include "Town/Animal.h"
#include "Town/Effects.h"

using namespace engine;

namespace {

constexpr float GAP = 2;                 // points kept clear around every text, for its outline
constexpr float LOOK_AHEAD = 0.05f;      // seconds: a number moves on after the frame has been arranged
constexpr float SAMPLE_SECONDS = 0.05f;  // between the moments at which two numbers' ways are compared
constexpr int NUMBER_MET = 10;           // a number that would run into another counts for this many names

Rect widened(const Rect& area, float by) {
    return {area.origin - Vec2(by, by), {area.size.width + 2 * by, area.size.height + 2 * by}};
}

Rect spanning(const Rect& a, const Rect& b) {
    if (a.isEmpty()) return b;
    if (b.isEmpty()) return a;
    const Vec2 low{std::min(a.left(), b.left()), std::min(a.bottom(), b.bottom())};
    const Vec2 high{std::max(a.right(), b.right()), std::max(a.top(), b.top())};
    return {low, {high.x - low.x, high.y - low.y}};
}

Rect areaOf(const Text& text) { return widened(text.toParentTransform().bounds(text.textRect()), GAP); }

/// The "+count" labels of the spoils that fly up from fallen monsters, with their places on the layer.
std::vector<std::pair<Text*, Rect>> spoilsOn(const Node& layer) {
    std::vector<std::pair<Text*, Rect>> labels;
    for (Node* child : layer.children()) {
        if (!dynamic_cast<GetItemEffect*>(child)) continue;
        for (Node* part : child->children()) {
            if (auto* label = dynamic_cast<Text*>(part)) {
                const Transform toLayer = child->toParentTransform() * label->toParentTransform();
                labels.emplace_back(label, widened(toLayer.bounds(label->textRect()), GAP));
            }
        }
    }
    return labels;
}

std::vector<BloodEffect*> numbersOn(const Node& layer) {
    std::vector<BloodEffect*> numbers;
    for (Node* child : layer.children()) {
        if (auto* number = dynamic_cast<BloodEffect*>(child); number && number->isRunning()) numbers.push_back(number);
    }
    return numbers;
}

/// In a stable order, so that the same text wins a place in every frame.
std::vector<Animal*> unitsInTurn(const GameLayer::RoleTable& roles) {
    std::vector<Animal*> units;
    for (const auto& [id, unit] : roles) units.push_back(unit);
    std::ranges::sort(units, [](const Animal* a, const Animal* b) {
        return a->m_selected != b->m_selected ? a->m_selected : a->m_id < b->m_id;
    });
    return units;
}

/// How badly a number starting at `start` would run into the numbers and names already there.
int clashesFrom(const BloodEffect& number, Vec2 start, const std::vector<BloodEffect*>& others,
                const std::vector<Rect>& names) {
    int clashes = 0;
    for (const BloodEffect* other : others) {
        for (float later = 0; later < BloodEffect::LIFE; later += SAMPLE_SECONDS) {
            const Rect theirs = other->areaAt(later);
            if (theirs.isEmpty()) break;
            if (widened(number.areaFrom(start, later), GAP).overlaps(widened(theirs, GAP))) clashes += NUMBER_MET;
        }
    }
    const Rect way =
        widened(spanning(number.areaFrom(start, 0), number.areaFrom(start, BloodEffect::LIFE - 0.01f)), GAP);
    clashes += static_cast<int>(std::ranges::count_if(names, [&](const Rect& name) { return way.overlaps(name); }));
    return clashes;
}

}  // namespace

namespace BattleLabels {

void placeHitNumber(BloodEffect& number, Vec2 head, const GameLayer::RoleTable& roles, const Node& layer) {
    const std::vector<BloodEffect*> others = numbersOn(layer);
    std::vector<Rect> names;
    for (const auto& [id, unit] : roles) {
        if (unit->m_nameText) names.push_back(areaOf(*unit->m_nameText));
    }
    // Straight up first, then a lane to either side, then the same a line higher.
    const Size size = number.textRect().size;
    const float side = size.width + 2 * GAP, up = size.height + 2 * GAP;
    const Vec2 lanes[] = {{0, 0}, {side, 0}, {-side, 0}, {0, up}, {side, up}, {-side, up}};
    Vec2 best = head;
    int fewest = std::numeric_limits<int>::max();
    for (const Vec2 lane : lanes) {
        const int clashes = clashesFrom(number, head + lane, others, names);
        if (clashes < fewest) std::tie(best, fewest) = std::pair{head + lane, clashes};
        if (clashes == 0) break;
    }
    number.setPosition(best);
}

void arrange(const GameLayer::RoleTable& roles, const Node& layer) {
    std::vector<Rect> taken;
    const auto claim = [&taken](Node& label, const Rect& area) {
        const bool isFree = std::ranges::none_of(taken, [&](const Rect& other) { return other.overlaps(area); });
        label.setVisible(isFree);
        if (isFree) taken.push_back(area);
    };
    const std::vector<Animal*> units = unitsInTurn(roles);
    for (Animal* unit : units) {
        if (unit->m_sayText) claim(*unit->m_sayText, areaOf(*unit->m_sayText));
    }
    for (const auto& [label, area] : spoilsOn(layer)) claim(*label, area);
    std::vector<BloodEffect*> numbers = numbersOn(layer);
    std::ranges::stable_sort(numbers, std::ranges::greater(), &BloodEffect::age);
    for (BloodEffect* number : numbers) {
        claim(*number, widened(spanning(number->areaAt(0), number->areaAt(LOOK_AHEAD)), GAP));
    }
    for (Animal* unit : units) {
        if (unit->m_nameText) claim(*unit->m_nameText, areaOf(*unit->m_nameText));
    }
}

}  // namespace BattleLabels
