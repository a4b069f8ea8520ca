#pragma once

#include <span>

#include "server/rules/Owner.h"

// Resources and items, paid and given. A `kind` is a ResKind or an item id, as in the tables, and one below 1 is an
// empty slot, which every rule here passes over. The client is told of each change.
//
// Every gain of every feature goes through `give` (or `store`, for produce that can wait where it is): it clips to
// the storehouse's room and to full happiness, and tells the client how much of wood, stone and steel did not fit.

namespace server {

struct Amount {
    int kind = 0;
    int64_t count = 0;  ///< Wide, so that a price times a count from the client cannot overflow.
};
using Goods = std::vector<Amount>;

/// Pairs a table row's kinds with its counts.
Goods goodsOf(std::span<const int> kinds, std::span<const int> counts);

/// Where a gain came from. The client lets the gain fly up from there.
struct Source {
    enum Kind : int16_t { Nowhere = 0, FromTax = 1, FromBuilding = 3, FromMonster = 4, FromHarvest = 5 };
    Kind kind = Nowhere;
    int id = 0;
};

int held(const Player& player, int kind);
/// How much more fits: the storehouse limits wood, stone and steel, and happiness ends at 100.
int roomFor(const GameCfg& tables, const Player& player, int kind);

/// Gives what fits, tells how much of wood, stone or steel the storehouse had no room for, and returns how much fitted.
int give(Owner owner, Amount amount, Source source = {});
void giveAll(Owner owner, const Goods& goods, Source source = {});
/// Gives what fits, alerts how much had to wait when the storehouse is full, and returns how much fitted: for what
/// stays where it was, such as the produce in a building.
int store(Owner owner, Amount amount, Source source = {});
/// Takes it, or as much of it as there is, and returns how much that was.
int take(Owner owner, Amount amount);

/// The diamonds that stand in for an amount of gold, wood, stone or steel, by the client's own reckoning.
int diamondsFor(Amount amount);
int diamondsForTime(Time seconds);

enum class Payment { Paid, LacksGoods, LacksDiamonds };

/// Takes the whole price or nothing. With `topUp`, diamonds make up for missing gold, wood, stone and steel.
[[nodiscard]] Payment pay(Owner owner, const Goods& price, bool topUp = false);
[[nodiscard]] bool payDiamonds(Owner owner, int64_t diamonds);

}  // namespace server
