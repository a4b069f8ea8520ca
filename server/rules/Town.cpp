/*
 * Answers questions about a player's buildings, places new ones and hands over what they produce.
 * Nothing ticks: what a building holds is derived from the time since stateTime, the hourly rate
 * and the capacity of its row. collectProduce therefore takes goods out by moving stateTime
 * forward, and its caller then sends the result with tellState.
 */
#include "server/rules/Town.h"

#include <algorithm>

#include "server/rules/Calendar.h"
#include "server/rules/Goods.h"

namespace server {
namespace {

// A building that is being upgraded still counts as built.
bool isBuilt(const Building& building, int type) {
    return building.type == type && building.state != BuildingState::Constructing;
}

// Rounds up, so that the amount is really complete by then: one unit at 7 an hour takes 515
// seconds, as 514 would still yield 0 in produceOf. The rate must not be 0.
Time secondsToProduce(const _BuildInfo& row, int amount) { return (amount * HOUR + row.produce - 1) / row.produce; }

}  // namespace

Building* findBuilding(Player& player, int uid) {
    const auto found = player.buildings.find(uid);
    return found == player.buildings.end() ? nullptr : &found->second;
}

// The one with the lowest uid, even if it is still under construction.
Building* firstOfType(Player& player, int type) {
    for (auto& [uid, building] : player.buildings) {
        if (building.type == type) return &building;
    }
    return nullptr;
}

// Counts construction sites too, unlike levelOfType and townTotal.
int countOfType(const Player& player, int type) {
    return std::ranges::count_if(player.buildings, [&](const auto& entry) { return entry.second.type == type; });
}

int levelOfType(const Player& player, int type) {
    int level = 0;
    for (const auto& [uid, building] : player.buildings) {
        if (isBuilt(building, type)) level = std::max(level, building.level);
    }
    return level;
}

int townTotal(const GameCfg& tables, const Player& player, int type, int _BuildInfo::*column) {
    int total = 0;
    for (const auto& [uid, building] : player.buildings) {
        if (isBuilt(building, type)) total += rowOf(tables, building).*column;
    }
    return total;
}

const _BuildInfo& rowOf(const GameCfg& tables, const Building& building) {
    const _BuildInfo* row = tables.getBuildInfo(building.type, building.level);
    if (!row) throw std::runtime_error("building.csv has no row for type " + std::to_string(building.type));
    return *row;
}

bool isFreeSite(const GameCfg& tables, const Player& player, const _BuildInfo& row, int x, int y, int movingUid) {
    const _mapInfo* map = tables.getMapInfo(player.mapId);
    if (!map || x < 0 || y < 0 || x % 2 != 0 || y % 2 != 0) return false;
    // The far edge may touch the border of the map: on a grid 40 wide, a building 4 wide fits up
    // to x = 36.
    if (x > map->gridWidth - row.width || y > map->gridHeight - row.height) return false;

    return std::ranges::none_of(player.buildings, [&](const auto& entry) {
        const Building& other = entry.second;
        const _BuildInfo& size = rowOf(tables, other);
        // Two footprints overlap when they do so on both axes. With strict comparisons neighbours
        // may touch: next to a building at x = 0 that is 4 wide, x = 4 is free. Uids start at 1,
        // so the default movingUid of 0 exempts no building.
        return other.uid != movingUid && x < other.x + size.width && other.x < x + row.width &&
               y < other.y + size.height && other.y < y + row.height;
    });
}

Building& placeBuilding(Owner owner, int type, int x, int y, int level) {
    const int uid = owner.player.newUid();
    // The state is left at its default, Normal, and production counts from now, so the building
    // starts empty.
    return owner.player.buildings[uid] = {
               .uid = uid, .type = type, .level = level, .x = x, .y = y, .stateTime = owner.world.now()};
}

int produceOf(const GameCfg& tables, const Building& building, Time now) {
    const _BuildInfo& row = rowOf(tables, building);
    if (row.resType <= 0 || isBusy(building)) return 0;
    // The clamp stops at the capacity, and gives 0 for a state time in the future.
    return static_cast<int>(std::clamp<Time>((now - building.stateTime) * row.produce / HOUR, 0, row.capacity));
}

int collectProduce(Owner owner, Building& building) {
    const Time now = owner.world.now();
    const _BuildInfo& row = rowOf(owner.tables(), building);
    const int ready = produceOf(owner.tables(), building, now);
    const int given = store(owner, {row.resType, ready}, {Source::FromBuilding, building.uid});
    // With nothing handed over the state time stays put, so full stores cost the building nothing.
    if (given == 0) return 0;

    // What a building holds is reckoned from its state time, so that moves on by the time that was collected.
    const Time start = std::max(building.stateTime, now - secondsToProduce(row, row.capacity));
    building.stateTime = std::min(now, start + secondsToProduce(row, given));
    return given;
}

void tellState(Owner owner, const Building& building) {
    owner.tell(Message(Msg::OnBuildingStateChange, building.uid, building.state, building.stateTime, building.level,
                       building.seed, building.plantTime, building.value3, building.value4));
}

}  // namespace server
