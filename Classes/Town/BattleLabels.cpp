#include "Town/BattleLabels.h"

#include <algorithm>
#include <limits>

#include "Town/Animal.h"
#include "Town/Effects.h"

using namespace engine;

namespace {

constexpr float GAP =
    BattleLabels::MARGIN + 0.5f;         // a little more than the arranging needs, so that lanes side by side both show
constexpr float SAMPLE_SECONDS = 0.05f;  // between the moments at which two numbers' ways are compared
constexpr int NUMBER_MET = 10;           // a number that would run into another counts for this many names

Rect areaOf(const Text& text) { return text.toParentTransform().bounds(text.textRect()).grown(GAP); }

std::vector<BloodEffect*> numbersOn(const Node& layer) {
    std::vector<BloodEffect*> numbers;
    for (Node* child : layer.children()) {
        if (auto* number = dynamic_cast<BloodEffect*>(child); number && number->isRunning()) numbers.push_back(number);
    }
    return numbers;
}

/// How badly a number starting at `start` would run into the numbers and names already there.
int clashesFrom(const BloodEffect& number, Vec2 start, const std::vector<BloodEffect*>& others,
                const std::vector<Rect>& names) {
    int clashes = 0;
    for (const BloodEffect* other : others) {
        for (float later = 0; later < BloodEffect::LIFE; later += SAMPLE_SECONDS) {
            const Rect theirs = other->areaAt(later);
            if (theirs.isEmpty()) break;
            if (number.areaFrom(start, later).grown(GAP).overlaps(theirs.grown(GAP))) clashes += NUMBER_MET;
        }
    }
    const Rect way = number.areaFrom(start, 0).united(number.areaFrom(start, BloodEffect::LIFE - 0.01f)).grown(GAP);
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

}  // namespace BattleLabels
