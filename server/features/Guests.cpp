// The broadcast, the guests whom it brings, and hiring them.

#include "server/core/Routes.h"
#include "server/core/Text.h"
#include "server/rules/Chance.h"
#include "server/rules/Goods.h"
#include "server/rules/Orders.h"
#include "server/rules/Progress.h"
#include "server/rules/Roles.h"
#include "server/rules/Town.h"

namespace server {
namespace {

// A broadcast replaces the guests held in the session with newly rolled ones, and a hire moves one
// of them into the player's roles. Each guest is already a complete role with its own id, which
// the client sends back to hire it. The broadcast also sets one shared deadline, and the time
// handler sends away whoever is still waiting when it passes.
constexpr int BROADCAST_ID = -3;  // stands in the answer in place of a building
constexpr int SKIP_THE_WAIT = 1;
constexpr Time GUESTS_PATIENCE = 240;
constexpr int LEVEL_SPREAD = 2;  // how far below the station's level a guest may be
constexpr int HIRE_EXP = 5;
constexpr size_t LONGEST_NAME = 63;

/// The client shows "S_SENDBROADCAST_RESULT_0" to "_2" for -1 to -3.
enum class Broadcast { Done = 1, NotReady = -1, CoolingDown = -2, NoDiamonds = -3 };
/// For -n the client shows "S_HIREROLERESULT_n".
enum class Hire { Done = 1, Gone = 0, NoBed = -1, CannotPay = -2 };

void sendGuestsAway(Request& request) {
    for (const auto& [id, guest] : request.session().guests) request.reply(Msg::OnGuestRoleLeave, id);
    request.session().guests.clear();
}

// The station's row sets how many guests come and caps their level. At station level 5, with a
// role that goes to 10, the roll runs from 3 to 5. At level 1 both ends are 1, as the lower end is
// held at 1.
void inviteGuests(Request& request, const _BuildInfo& station) {
    const GameCfg& tables = request.tables();
    for (int i = 0; i < station.broadcastCount() && !tables.m_humanRoles.empty(); ++i) {
        const int def = pickOne(request, tables.m_humanRoles)->id;
        const int best = std::min(station.level, tables.getRoleMaxLevel(def));
        const Role guest = makeRole(request, def, request.random(std::max(best - LEVEL_SPREAD, 1), best), "");
        request.session().guests[guest.id] = guest;
        request.reply(Msg::OnGuestRoleCome, guest.id, guest.def, guest.level);
    }
    request.session().guestsLeave = request.now() + GUESTS_PATIENCE;
}

void broadcast(Request& request) {
    const auto [uid, id, mode] = request.read<int, int, OrderMode>();
    // Other modes of this message are left without an answer here, not refused.
    if (mode != OrderMode::Broadcast) return;
    const auto refuse = [&](Broadcast why) { request.refuse(Msg::OnBuildingPlantRes, BROADCAST_ID, why); };

    Building* station = firstOfType(request.player(), BuildingType::Broadcast);
    if (!station || isBusy(*station)) return refuse(Broadcast::NotReady);
    const _BuildInfo& row = rowOf(request.tables(), *station);
    int& lastBroadcast = station->seed;  // where the client looks for it
    // Last broadcast at 1000, cooldown 300 and now 1100 leave a wait of 200. Zero or less means
    // the station is ready, whatever id says.
    const Time wait = Time{lastBroadcast} + row.broadcastCooldown() - request.now();
    if (wait > 0 && id != SKIP_THE_WAIT) return refuse(Broadcast::CoolingDown);
    if (!payDiamonds(request, diamondsForTime(wait))) return refuse(Broadcast::NoDiamonds);

    lastBroadcast = static_cast<int>(request.now());
    tellState(request, *station);
    // This clears the whole map, so it has to run before the new guests are added.
    sendGuestsAway(request);
    inviteGuests(request, row);
    request.reply(Msg::OnBuildingPlantRes, BROADCAST_ID, Broadcast::Done);
}

void hire(Request& request) {
    const auto [id, topUp, name] = request.read<int, bool, std::string>();
    const auto refuse = [&, id = id](Hire why) { request.refuse(Msg::OnRoleHire, id, why); };

    auto guest = request.session().guests.extract(id);
    if (!guest || name.size() > LONGEST_NAME || !isPlainText(name)) return refuse(Hire::Gone);
    if (!hasFreeBed(request.tables(), request.player())) return refuse(Hire::NoBed);
    const int gold = rowOf(request.tables(), guest.mapped()).gold;
    if (pay(request, {{ResKind::Gold, gold}}, topUp) != Payment::Paid) return refuse(Hire::CannotPay);

    // The name must be set before the move below, which leaves this handle empty. The key moves
    // along, so the role keeps its id.
    guest.mapped().name = name;
    request.player().roles.insert(std::move(guest));
    countDeed(request.player(), Deed::Hired);
    request.reply(Msg::OnRoleHire, id, Hire::Done);
    giveExp(request, HIRE_EXP);
}

void tireOfWaiting(Request& request) {
    // Past the deadline this stays true until the next broadcast, but with no guests left it sends
    // nothing.
    if (request.now() >= request.session().guestsLeave) sendGuestsAway(request);
}

}  // namespace

void addGuestRoutes(Routes& routes) {
    routes.on(Msg::BuildingPlant, broadcast);
    routes.on(Msg::RoleHire, hire);
    routes.onTimePassing(tireOfWaiting);
}

}  // namespace server
