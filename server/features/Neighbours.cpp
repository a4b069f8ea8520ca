// The built-in towns, so that one player alone has somebody to visit, raid, befriend and overtake.

#include <algorithm>

#include "server/core/Routes.h"
#include "server/rules/Goods.h"
#include "server/rules/Roles.h"
#include "server/rules/Town.h"

namespace server {
namespace {

constexpr Time RESTOCK_TIME = 60 * 60;

struct Neighbour {
    const char* name;
    int level, heart, happiness;
};
constexpr Neighbour NEIGHBOURS[] = {
    {"Pip Meadows", 2, 6, 84},     {"Old Hazel", 3, 14, 72},      {"Tom Thistle", 4, 25, 58},
    {"Rosa Finch", 5, 41, 90},     {"Wei Lan", 6, 63, 77},        {"Barney Holt", 8, 98, 46},
    {"Ida Marsh", 10, 150, 81},    {"Kenji Oak", 12, 224, 68},    {"Nell Rowan", 14, 310, 93},
    {"Otis Flint", 16, 445, 55},   {"Amara Reed", 18, 620, 86},   {"Doc Juniper", 21, 870, 74},
    {"Sergeant Bo", 24, 1240, 62}, {"Greta Stone", 27, 1730, 88}, {"Mayor Linden", 30, 2400, 97},
};

// A character of a plan is 2 x 2 cells: columns run along x, rows along y. A letter is a building's first corner and
// '+' the rest of it. The upper right of a plan is nearest the viewer, so gardens lie there and chimneys opposite.
constexpr int PLAN_SIDE = 19, CELLS_PER_MARK = 2, PLAN_ORIGIN = 22;
using Plan = std::array<std::string_view, PLAN_SIDE>;

// clang-format off
constexpr Plan PLANS[] = {
    {"p.k....p...k.....kp",  // a village green
     "..........P+P+P+...",
     "k...H+.H+.++++++..k",
     "....++.++..........",
     ".K+.......cf.fc....",
     ".++.H+.H+.f.o.f.P+.",
     "....++.++.lb.bl.++.",
     ".M+........f.f..P+.",
     ".++..S+.T++.....++p",
     ".....++.+++.l.w....",
     ".M+.....+++........",
     ".++..M+.....H+.L+.k",
     ".....++.B+..++.++..",
     ".F+.....++.........",
     ".++..Q+....W+.H+.H+",
     ".....++.R+.++.++.++",
     ".F+.....++.........",
     ".++..Q+....Q+.K+..p",
     "pp.k.++..p.++.++.kp"},
    {"kp...p....k..p...pk",  // a high street
     "...................",
     "p..L+.P+P+P+.c.c...",
     "...++.++++++.......",
     ".............c.c..k",
     ".H+.H+.H+.H+.H+.H+.",
     ".++.++.++.++.++.++.",
     "...l..l..f.l..l..l.",
     ".K+..S+.T++.fbf....",
     ".++..++.+++.s.o.w..",
     "........+++.fbf....",
     "...l..l....l..l..l.",
     ".W+.M+.M+.B+.Q+.H+.",
     ".++.++.++.++.++.++.",
     "...................",
     "k...F+.F+.R+.Q+.M+p",
     "....++.++.++.++.++.",
     "p.................k",
     "pkp..p..k...p..kp.p"},
    {"p..k..p....c..c..c.",  // an orchard and its farms
     "...................",
     ".k...H+.H+.c..c..c.",
     ".....++.++.........",
     "..K+.......P+P+P+..",
     "..++.H+.ff.++++++..",
     ".....++.bl.P+P+P+.k",
     "..H+.......++++++..",
     "..++.M+.T++........",
     ".....++.+++.f.w.L+.",
     "..W+....+++.f...++.",
     "..++.Q+....l.o.l...",
     ".....++.S+.......H+",
     "..F+....++.H+.H+.++",
     "p.++.B+....++.++...",
     ".....++.M+.........",
     "k.R+....++.Q+.M+..k",
     "..++.F+....++.++...",
     "pp...++.kp.......pp"},
};

constexpr std::pair<char, int> LEGEND[] = {
    {'T', BuildingType::Base},          {'H', BuildingType::House},         {'B', BuildingType::Broadcast},
    {'R', BuildingType::Radar},         {'W', BuildingType::Workshop},      {'L', BuildingType::Research},
    {'K', BuildingType::DogHouse},      {'S', BuildingType::Storehouse},    {'M', BuildingType::WoodProducer},
    {'Q', BuildingType::StoneProducer}, {'F', BuildingType::SteelProducer}, {'P', BuildingType::CropPlot},
    {'f', 501} /* flowers */,  {'b', 502} /* bench */,     {'l', 503} /* lantern */, {'w', 504} /* well */,
    {'c', 1001} /* cherry */,  {'o', 1002} /* fountain */, {'s', 1003} /* statue */,
    {'p', 2001} /* pine */,    {'k', 2002} /* oak */,
};
// clang-format on

struct Site {
    const _BuildInfo* row;
    int x, y;
};

/// From the middle outwards, the order in which a town grows. `mirrored` swaps left and right on the screen.
std::vector<Site> sitesOf(const GameCfg& tables, const Plan& plan, bool mirrored) {
    constexpr int SIDE = PLAN_SIDE * CELLS_PER_MARK;
    std::vector<Site> sites;
    for (int y = 0; y < SIDE; y += CELLS_PER_MARK) {
        for (int x = 0; x < SIDE; x += CELLS_PER_MARK) {
            const char mark = plan[y / CELLS_PER_MARK].at(x / CELLS_PER_MARK);
            const auto entry = std::ranges::find(LEGEND, mark, &std::pair<char, int>::first);
            const _BuildInfo* row = entry == std::end(LEGEND) ? nullptr : tables.getBuildInfo(entry->second, 1);
            if (!row) continue;
            sites.push_back(mirrored ? Site{row, SIDE - y - row->height, SIDE - x - row->width} : Site{row, x, y});
        }
    }
    std::ranges::stable_sort(sites, {}, [](const Site& site) {
        return std::abs(2 * site.x + site.row->width - SIDE) + std::abs(2 * site.y + site.row->height - SIDE);
    });
    return sites;
}

int baseLevelAt(const GameCfg& tables, int playerLevel) {
    for (int level = 1;; ++level) {
        const _BuildInfo* next = tables.getBuildInfo(BuildingType::Base, level + 1);
        if (!next || next->needLevel > playerLevel) return level;
    }
}

/// Of the beginner's town only the woods around the plan stay.
void clearGround(Player& player) {
    const auto isWithin = [](int cell) {
        return cell >= PLAN_ORIGIN && cell < PLAN_ORIGIN + PLAN_SIDE * CELLS_PER_MARK;
    };
    std::erase_if(player.buildings,
                  [&](const auto& entry) { return isWithin(entry.second.x) && isWithin(entry.second.y); });
}

/// Builds as much of the plan as a player of that level could have.
void buildTown(Owner owner, const std::vector<Site>& sites) {
    const GameCfg& tables = owner.tables();
    const int baseLevel = baseLevelAt(tables, owner.player.level);
    clearGround(owner.player);
    for (const auto& [row, x, y] : sites) {
        const int built = countOfType(owner.player, row->id);
        if (row->category != BuildingCategory::Tree && built >= tables.getCanBuildCount(baseLevel, row->id)) continue;
        const int level = std::max(baseLevel - built, 1);  // the later ones lag behind
        placeBuilding(owner, row->id, PLAN_ORIGIN + x, PLAN_ORIGIN + y,
                      tables.getBuildInfo(row->id, level) ? level : 1);
    }
}

void settle(Owner owner) {
    constexpr int DEFENDERS[] = {RoleDef::Soldier, RoleDef::Gunner, RoleDef::Soldier, RoleDef::Doctor};
    constexpr int LEVELS_PER_DEFENDER = 4, LEVELS_PER_FARMER = 6, LEVELS_PER_RANK = 3;
    const int level = owner.player.level;
    const auto add = [&](int def) {
        addRole(owner, def, std::clamp(level / LEVELS_PER_RANK, 1, owner.tables().getRoleMaxLevel(def)), "");
    };
    owner.player.roles.clear();
    for (int i = 0; i <= level / LEVELS_PER_DEFENDER; ++i) add(DEFENDERS[i % std::size(DEFENDERS)]);
    for (int i = 0; i <= 1 + level / LEVELS_PER_FARMER; ++i) add(RoleDef::Farmer);
    for (int i = 0; i < countOfType(owner.player, BuildingType::DogHouse); ++i) add(RoleDef::Dog);
}

void stock(const GameCfg& tables, Player& player) {
    const auto partOf = [&](int _BuildInfo::*cap, int percent) {
        return townTotal(tables, player, BuildingType::Storehouse, cap) * (percent + player.level) / 100 + player.heart;
    };
    player.gold = partOf(&_BuildInfo::woodCap, 90);
    player.wood = partOf(&_BuildInfo::woodCap, 50);
    player.stone = partOf(&_BuildInfo::stoneCap, 40);
    player.steel = partOf(&_BuildInfo::steelCap, 20);
}

/// The carts of a built-in town, which nobody plays, come home: what a raid or a harvest took is back a while later.
void restock(Request& request) {
    for (const Player* neighbour : request.players()) {
        if (!neighbour->builtIn || !neighbour->raids.robbedAt) continue;
        if (request.now() < neighbour->raids.robbedAt + RESTOCK_TIME) continue;
        Player& player = *request.find(neighbour->id);
        player.raids.robbedAt = 0;
        stock(request.tables(), player);
    }
}

void foundNeighbours(World& world) {
    if (std::ranges::any_of(world.players(), &Player::builtIn)) return;
    for (size_t number = 0; const Neighbour& neighbour : NEIGHBOURS) {
        Player& player = world.addPlayer();
        player.builtIn = true;
        player.name = neighbour.name;
        player.level = neighbour.level;
        player.exp = world.tables().getLevelUpNeedExp(player.level) / 2;
        player.heart = neighbour.heart;
        player.happiness = neighbour.happiness;
        buildTown({world, player}, sitesOf(world.tables(), PLANS[number % std::size(PLANS)], number % 2 == 1));
        settle({world, player});
        stock(world.tables(), player);
        ++number;
    }
}

}  // namespace

void addNeighbourRoutes(Routes& routes) {
    routes.onStart(foundNeighbours);
    routes.onTimePassing(restock);
}

}  // namespace server
