/*
 * Changes a player's record directly, so that a test can start from a chosen state without playing
 * up to it. The larger preparations are built from the smaller ones, and a building that is
 * already there is changed rather than doubled.
 */
#include "tests/server_support/Prepared.h"

#include <algorithm>
#include <stdexcept>

#include "server/rules/Town.h"

namespace test {

using server::Building;
using server::Player;

void makeSettled(Player& player) {
    for (auto& [uid, building] : player.buildings) {
        // Only the type changes, so uid, level and stateTime stay. Where no building has these
        // cells, nothing happens.
        if (building.x == 44 && building.y == 46) building.type = BuildingType::House;
        if (building.x == 36 && building.y == 40) building.type = BuildingType::WoodProducer;
    }
}

void makeRich(Player& player) {
    player.gold = player.wood = player.stone = player.steel = 100'000;
    player.diamonds = player.heart = 10'000;
}

Building& haveBuilding(Player& player, int type, int level) {
    Building* building = server::firstOfType(player, type);
    for (int site = 0; !building; ++site) {
        // Sites fill up in columns of three: site 4 is (56, 38). One counts as taken when a
        // building has exactly this x and y.
        const int x = 52 + site / 3 * 4, y = 34 + site % 3 * 4;
        const auto standsThere = [&](const auto& entry) { return entry.second.x == x && entry.second.y == y; };
        if (std::ranges::any_of(player.buildings, standsThere)) continue;
        const int uid = player.newUid();
        building = &(player.buildings[uid] = {.uid = uid, .type = type, .x = x, .y = y, .stateTime = player.created});
    }
    // This applies to a building that was found as well, so a higher level is lowered.
    building->level = level;
    return *building;
}

void makeVeteran(Player& player) {
    using namespace BuildingType;
    // Goes first, so that the loop below finds the house and the sawmill and raises them instead
    // of adding more.
    makeSettled(player);
    makeRich(player);
    player.level = 30;
    for (const int type : {Base, House, Broadcast, Radar, Workshop, Research, DogHouse, Storehouse, WoodProducer,
                           StoneProducer, SteelProducer}) {
        haveBuilding(player, type, 5);
    }
    haveBuilding(player, CropPlot);
}

server::Role& haveRole(const GameCfg& tables, Player& player, int def, int level, const std::string& name,
                       server::Time now) {
    // The tables must have a row for this def and level, as full health is read from it.
    const int id = player.newUid();
    return player.roles[id] = {.id = id,
                               .def = def,
                               .level = level,
                               .name = name,
                               .hp = tables.getRoleInfo(def, level)->hp,
                               .hpTime = now,
                               .trainedUntil = now};
}

Building buildingOf(const Player& player, int type) {
    for (const auto& [uid, building] : player.buildings) {
        if (building.type == type) return building;
    }
    throw std::runtime_error("no building of type " + std::to_string(type));
}

}  // namespace test
