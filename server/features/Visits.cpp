// Going to another player's town, as a guest or as a raider, and harvesting there.

#include <algorithm>

#include "server/core/Routes.h"
#include "server/rules/Balance.h"
#include "server/rules/Battle.h"
#include "server/rules/Raids.h"
#include "server/rules/Town.h"

namespace server {
namespace {

constexpr int LARGEST_PAGE = 6;
constexpr Time HARVEST_INTERVAL = 3600;
constexpr int HEART_PER_HARVEST = 1;

enum class Purpose { LookOnly = -1, Visit = 0, Raid = 1, RaidWithTopUp = 2 };
/// For -n the client shows "S_VISITTOWN_FAIL_n".
enum class Entry {
    Accepted = 0,
    Shielded = -1,
    NoSuchTown = -2,
    OwnTown = -3,
    NoGold = -4,
    NoDiamonds = -5,
    NobodyFit = -6
};
enum class Harvest : int8_t { Done = 1, NotVisiting = -1, TooSoon = -2 };

Entry beginRaid(Request& request, const Player& host, bool topUp) {
    if (host.id == request.player().id) return Entry::OwnTown;
    if (request.now() < host.raids.shieldedUntil) return Entry::Shielded;
    if (!beginBattle(request, Battle::Kind::Raid, host.id)) return Entry::NobodyFit;

    const Amount price = raidPrice(request.player(), host);
    if (price.kind == ResKind::Diamonds) return payDiamonds(request, price.count) ? Entry::Accepted : Entry::NoDiamonds;
    if (pay(request, {price}, topUp) == Payment::Paid) return Entry::Accepted;
    return topUp ? Entry::NoDiamonds : Entry::NoGold;
}

void visitTown(Request& request) {
    const auto [id, purpose] = request.read<int, Purpose>();
    const bool raid = purpose >= Purpose::Raid;
    const Player* host = request.find(id);
    if (!host) return request.refuse(Msg::OnVisitTown, id, Entry::NoSuchTown, raid, 0);

    const Entry entry = raid ? beginRaid(request, *host, purpose == Purpose::RaidWithTopUp) : Entry::Accepted;
    if (entry != Entry::Accepted) {
        return request.refuse(Msg::OnVisitTown, id, entry, raid,
                              std::max<Time>(host->raids.shieldedUntil - request.now(), 0));
    }

    // Before the raid is offered, the player hears what it would be up against.
    if (purpose == Purpose::Visit) warnOfOdds(request, Battle::Kind::Raid, id, 0, "S_WARN_RAID", host->name);
    Visit& visit = request.session().visit = {.host = id};
    for (const auto& [uid, building] : host->buildings) visit.buildings.push_back(building);
    for (const auto& [roleId, role] : host->roles) visit.roles.push_back(role);
    if (visit.roles.empty()) visit.roles.emplace_back();  // the client waits for a last record, and skips this one
    request.reply(Msg::OnVisitTown, id, entry, raid, 0);
}

bool mayHarvest(Request& request, const Player& host) {
    const auto& harvested = request.player().raids.harvested;
    const auto last = harvested.find(host.id);
    return host.id != request.player().id &&
           (last == harvested.end() || request.now() >= last->second + HARVEST_INTERVAL);
}

void sendSummary(Request& request) {
    const Player* host = request.find(request.session().visit.host);
    if (!host) return request.refuse();
    const Amount price = raidPrice(request.player(), *host);
    const auto priceIn = [&](int kind) { return price.kind == kind ? price.count : 0; };
    // The raid is offered only when the gates are open, so the guest hears how long they stay shut before asking.
    const auto shutFor = static_cast<int32_t>(std::max<Time>(host->raids.shieldedUntil - request.now(), 0));
    request.reply(Msg::OnVisitTownData, host->id, host->name, host->mapId, host->level, host->exp, host->heart,
                  host->happiness, host->gold, 0, host->wood, host->stone, host->steel, priceIn(ResKind::Gold),
                  priceIn(ResKind::Diamonds), shutFor, mayHarvest(request, *host));
}

/// Each record begins with its index and whether more follow; `addFields` appends the rest.
template <class Record>
void sendPage(Request& request, Msg code, const std::vector<Record>& all, auto addFields) {
    const auto [start, count] = request.read<int16_t, int16_t>();
    const int end = std::min<int>(start + std::min<int>(count, LARGEST_PAGE), std::ssize(all));
    for (int index = start; index >= 0 && index < end; ++index) {
        Message record(code, static_cast<int16_t>(index), static_cast<int16_t>(index + 1 < std::ssize(all)));
        addFields(record, all[index]);
        request.reply(record);
    }
}

void sendBuildings(Request& request) {
    sendPage(request, Msg::OnVisitTownBuilding, request.session().visit.buildings,
             [](Message& record, const Building& building) {
                 record.add(building.uid, building.type, building.level, building.x, building.y);
             });
}

void sendRoles(Request& request) {
    sendPage(request, Msg::OnVisitTownRole, request.session().visit.roles,
             [](Message& record, const Role& role) { record.add(role.id, role.def, role.level); });
}

void finishLoading(Request& request) { request.session().visit = {.host = request.session().visit.host}; }

/// The guest gets a little from every house and producer, and the host's stores lose it, as far as they hold it. What
/// the guest's storehouse has no room for is left with the host, and the guest is told how much.
void harvest(Request& request) {
    Player* host = request.find(request.session().visit.host);
    if (!host) return request.refuse(Msg::OnVisitTownHarvest, Harvest::NotVisiting);
    if (!mayHarvest(request, *host)) return request.refuse(Msg::OnVisitTownHarvest, Harvest::TooSoon);

    std::map<int, int> yield;
    for (const auto& [uid, building] : host->buildings) {
        yield[rowOf(request.tables(), building).resType] += balance::HARVEST_PER_LEVEL * building.level;
    }
    for (int kind = ResKind::Gold; kind <= ResKind::Steel; ++kind) {
        take({request, *host}, {kind, give(request, {kind, yield[kind]}, {Source::FromHarvest})});
    }
    host->raids.robbedAt = request.now();
    give(request, {ResKind::Heart, HEART_PER_HARVEST}, {Source::FromHarvest});
    request.player().raids.harvested[host->id] = request.now();
    provoke(request, *host, false);
    request.reply(Msg::OnVisitTownHarvest, Harvest::Done);  // after the gains, and what did not fit, which it reports
}

}  // namespace

void addVisitRoutes(Routes& routes) {
    routes.on(Msg::VisitTown, visitTown);
    routes.on(Msg::VisitTownData, sendSummary);
    routes.on(Msg::VisitTownBuilding, sendBuildings);
    routes.on(Msg::VisitTownRole, sendRoles);
    routes.on(Msg::VisitTownEnter, finishLoading);
    routes.on(Msg::VisitTownHarvest, harvest);
}

}  // namespace server
