/*
 * Moves resources and items into and out of a player's holdings. A kind is looked up as a member
 * of Player first and otherwise as an entry in the items map, so the rules treat both alike. Gains
 * are clipped to the room left and losses to what is held; both then go through change, which
 * writes the new total and tells the owner. A price is worked out in full before anything is
 * taken.
 */
#include "server/rules/Goods.h"

#include <algorithm>
#include <utility>

#include "server/rules/Balance.h"
#include "server/rules/Town.h"

namespace server {
namespace {

constexpr int MOST_OF_ANYTHING = 2100000000;
constexpr int FULL_HAPPINESS = 100;

/// Null for a kind that is no resource.
int Player::*resourceOf(int kind) {
    switch (kind) {
        case ResKind::Gold: return &Player::gold;
        case ResKind::Wood: return &Player::wood;
        case ResKind::Stone: return &Player::stone;
        case ResKind::Steel: return &Player::steel;
        case ResKind::Diamonds: return &Player::diamonds;
        case ResKind::Heart: return &Player::heart;
        case ResKind::Happiness: return &Player::happiness;
        case ResKind::VipPoints: return &Player::vipPoints;
        default: return nullptr;
    }
}

/// Null for a kind that the storehouse does not limit.
int _BuildInfo::*storageOf(int kind) {
    switch (kind) {
        case ResKind::Wood: return &_BuildInfo::woodCap;
        case ResKind::Stone: return &_BuildInfo::stoneCap;
        case ResKind::Steel: return &_BuildInfo::steelCap;
        default: return nullptr;
    }
}

/// For a kind that the storehouse limits.
Alert leftOutAlert(int kind) {
    return kind == ResKind::Wood    ? Alert::WoodLeftOut
           : kind == ResKind::Stone ? Alert::StoneLeftOut
                                    : Alert::SteelLeftOut;
}

/// For a kind that the storehouse limits.
Alert keptAlert(int kind) {
    return kind == ResKind::Wood ? Alert::WoodKept : kind == ResKind::Stone ? Alert::StoneKept : Alert::SteelKept;
}

/// 0 for a kind that diamonds cannot replace.
int amountPerDiamond(int kind) {
    switch (kind) {
        case ResKind::Gold: return balance::GOLD_PER_DIAMOND;
        case ResKind::Wood: return balance::WOOD_PER_DIAMOND;
        case ResKind::Stone: return balance::STONE_PER_DIAMOND;
        case ResKind::Steel: return balance::STEEL_PER_DIAMOND;
        default: return 0;
    }
}

// Rounds down but asks for at least one: at 60 seconds a diamond, 59 and 119 seconds both cost 1,
// and 120 cost 2. The floor of 1 on the rate avoids dividing by zero.
int diamondsAtRate(int64_t amount, int rate) {
    if (amount < 1) return 0;
    return static_cast<int>(std::clamp<int64_t>(amount / std::max(rate, 1), 1, MOST_OF_ANYTHING));
}

/// The most that can be held whatever the town looks like. An item with no row would stall the client's paged load.
int limitOf(const GameCfg& tables, int kind) {
    if (kind == ResKind::Happiness) return FULL_HAPPINESS;
    return resourceOf(kind) || tables.getItemInfo(kind) ? MOST_OF_ANYTHING : 0;
}

// A negative count or limit gives 0, which also keeps the bounds of the clamp in order.
int atMost(int64_t count, int most) { return static_cast<int>(std::clamp<int64_t>(count, 0, std::max(most, 0))); }

// Checks no limit itself, so callers clip `by` first. The message carries the new total, not the
// difference, and no change sends none.
void change(Owner owner, int kind, int by, Source source = {}) {
    if (by == 0) return;
    const int total = held(owner.player, kind) + by;
    if (const auto resource = resourceOf(kind)) {
        owner.player.*resource = total;
        return owner.tell(Message(Msg::OnResChange, static_cast<int8_t>(kind), total, source.kind, source.id));
    }
    owner.player.items[kind] = total;
    // Keeps spent items out of the map; the client still hears the total of 0 below.
    if (total == 0) owner.player.items.erase(kind);
    owner.tell(Message(Msg::OnItemNtfy, kind, total, source.kind, source.id));
}

}  // namespace

// Stops at the shorter list and drops empty slots: kinds 7, 0, 9 with counts 5, 3, 0 leave only 5
// of kind 7.
Goods goodsOf(std::span<const int> kinds, std::span<const int> counts) {
    Goods goods;
    for (size_t i = 0; i < std::min(kinds.size(), counts.size()); ++i) {
        if (kinds[i] > 0 && counts[i] > 0) goods.push_back({kinds[i], counts[i]});
    }
    return goods;
}

int held(const Player& player, int kind) {
    if (const auto resource = resourceOf(kind)) return player.*resource;
    const auto item = player.items.find(kind);
    return item == player.items.end() ? 0 : item->second;
}

// Holding more than the cap, say 620 of 500, leaves room for 0 rather than -120.
int roomFor(const GameCfg& tables, const Player& player, int kind) {
    const auto storage = storageOf(kind);
    const int cap = storage ? townTotal(tables, player, BuildingType::Storehouse, storage) : limitOf(tables, kind);
    return std::max(cap - held(player, kind), 0);
}

namespace {

/// The one way in: what fits comes in, and the client hears with `overflow` how much of a stored kind did not.
int gain(Owner owner, Amount amount, Source source, Alert (*overflow)(int kind)) {
    const int given = atMost(amount.count, roomFor(owner.tables(), owner.player, amount.kind));
    change(owner, amount.kind, given, source);
    // With room for 50, a gain of 80 wood gives 50 and alerts 30. Happiness and other kinds
    // without storage are clipped silently.
    if (given < amount.count && storageOf(amount.kind))
        owner.alert(overflow(amount.kind), atMost(amount.count - given, MOST_OF_ANYTHING));
    return given;
}

}  // namespace

int give(Owner owner, Amount amount, Source source) { return gain(owner, amount, source, leftOutAlert); }

int store(Owner owner, Amount amount, Source source) { return gain(owner, amount, source, keptAlert); }

// Room is worked out afresh for each amount, so a kind listed twice finds less of it the second
// time.
void giveAll(Owner owner, const Goods& goods, Source source) {
    for (const Amount& amount : goods) give(owner, amount, source);
}

int take(Owner owner, Amount amount) {
    const int taken = atMost(amount.count, held(owner.player, amount.kind));
    change(owner, amount.kind, -taken);
    return taken;
}

int diamondsFor(Amount amount) { return diamondsAtRate(amount.count, amountPerDiamond(amount.kind)); }

int diamondsForTime(Time seconds) { return diamondsAtRate(seconds, balance::SECONDS_PER_DIAMOND); }

Payment pay(Owner owner, const Goods& price, bool topUp) {
    // Summed by kind, so that two entries of 60 gold need 120 and cannot both be met from the same
    // 100.
    std::map<int, int64_t> due;
    for (const auto& [kind, count] : price) {
        if (kind > 0 && count > 0) due[kind] += count;
    }

    // Set aside so that the loop sees only goods and the top-up can be added to the diamonds of
    // the price itself.
    int64_t diamonds = std::exchange(due[ResKind::Diamonds], 0);
    for (const auto& [kind, count] : due) {
        const int64_t missing = count - held(owner.player, kind);
        if (missing <= 0) continue;
        if (!topUp || amountPerDiamond(kind) == 0) return Payment::LacksGoods;
        // For a price of 100 gold and 5 diamonds with 30 gold held, the missing 70 cost 1 diamond,
        // which makes 6.
        diamonds += diamondsFor({kind, missing});
    }
    // Compared only once every shortage is priced, and before the first take, so a refusal leaves
    // the player untouched.
    if (diamonds > owner.player.diamonds) return Payment::LacksDiamonds;

    due[ResKind::Diamonds] = diamonds;
    // A topped-up kind is still due in full here; take stops at what is held, and the diamonds
    // cover the rest.
    for (const auto& [kind, count] : due) take(owner, {kind, count});
    return Payment::Paid;
}

bool payDiamonds(Owner owner, int64_t diamonds) { return pay(owner, {{ResKind::Diamonds, diamonds}}) == Payment::Paid; }

}  // namespace server
