// Dismissing, equipping and healing the player's own people, and those who leave an unhappy town.

#include <algorithm>
#include <ranges>
#include <utility>

#include "Common/RoleGroups.h"
#include "server/core/Routes.h"
#include "server/rules/Balance.h"
#include "server/rules/Goods.h"
#include "server/rules/Roles.h"

namespace server {
namespace {

/// At or below this the client warns that people may leave, and they do when it lasts.
constexpr int UNHAPPY = 50;
/// Of play: time enough to notice the warning in the HUD, and to build a garden or win a battle.
constexpr Time PATIENCE_WHEN_UNHAPPY = 20 * 60;

enum class Dismissal { Done = 1, NoSurvivor = -1 };
/// For -n the client shows "S_SETROLEITEM_FAIL_n".
enum class Equipping { Done = 1, NotHeld = -1, DoesNotFit = -2, SlotInUse = -3 };
/// The client shows "S_ROLE_TREATMENTALL_FAIL_1" for -1 and "_0" for -2.
enum class Treatment : int8_t { Done = 1, NoDiamonds = -1, NobodyWounded = -2 };
enum class TreatmentMode { Diamonds = 0, AfterAd = 1 };

void dismiss(Request& request) {
    const auto [id] = request.read<int>();

    const Role* role = findRole(request.player(), id);
    if (!role || !isSurvivor(rowOf(request.tables(), *role))) {
        return request.refuse(Msg::OnRoleFire, id, Dismissal::NoSurvivor);
    }

    request.player().roles.erase(id);
    request.reply(Msg::OnRoleFire, id, Dismissal::Done);
}

void equip(Request& request) {
    const auto [id, slot, itemId] = request.read<int, int, int>();
    const auto refuse = [&, id = id, slot = slot, itemId = itemId](Equipping why) {
        request.refuse(Msg::OnSetRoleItem, id, slot, itemId, why);
    };

    Role* role = findRole(request.player(), id);
    const _itemInfo* item = request.tables().getItemInfo(itemId);
    if (!role || !isArmedClass(rowOf(request.tables(), *role).roleClass)) return refuse(Equipping::DoesNotFit);
    if (!item || !isEquipment(itemId)) return refuse(Equipping::DoesNotFit);
    if (slot < 0 || slot >= std::ssize(role->equipment)) return refuse(Equipping::DoesNotFit);
    if (role->equipment[slot].durability > 0) return refuse(Equipping::SlotInUse);
    if (pay(request, {{itemId, 1}}) != Payment::Paid) return refuse(Equipping::NotHeld);

    role->equipment[slot] = {itemId, item->durability};
    request.reply(Msg::OnSetRoleItem, id, slot, itemId, Equipping::Done);
}

void treatEverybody(Request& request) {
    const auto [mode] = request.read<TreatmentMode>();

    std::vector<Role*> wounded;
    Time seconds = 0;
    for (auto& [id, role] : request.player().roles) {
        const int missing = missingHp(request, role);
        if (missing == 0) continue;
        wounded.push_back(&role);
        seconds += Time{missing} * 100 / balance::HEALING_SPEED;
    }
    if (wounded.empty()) return request.refuse(Msg::OnTreatmentAllRoles, Treatment::NobodyWounded);
    // An ad is believed: there is no ad network to ask.
    if (mode != TreatmentMode::AfterAd && !payDiamonds(request, diamondsForTime(seconds))) {
        return request.refuse(Msg::OnTreatmentAllRoles, Treatment::NoDiamonds);
    }

    for (Role* role : wounded) setMissingHp(request, *role, 0);
    request.reply(Msg::OnTreatmentAllRoles, Treatment::Done);
}

/// The newest ordinary survivor who is at home: heroes and dogs stay whatever happens.
const Role* whoLeaves(Request& request) {
    const std::optional<Battle>& battle = request.session().battle;
    for (const auto& [id, role] : request.player().roles | std::views::reverse) {
        const bool away = battle && std::ranges::find(battle->squad, id) != battle->squad.end();
        if (isSurvivor(rowOf(request.tables(), role)) && !away) return &role;
    }
    return nullptr;
}

/// Only time that the player spends in the town counts, so nobody comes back to find the houses emptier.
void growRestless(Request& request) {
    Player& player = request.player();
    const Time lastLook = std::exchange(request.session().moodSeen, request.now());
    if (player.happiness > UNHAPPY) {
        player.unhappyFor = 0;
        return;
    }
    if (lastLook > 0) player.unhappyFor += request.now() - lastLook;
    if (player.unhappyFor < PATIENCE_WHEN_UNHAPPY) return;

    player.unhappyFor = 0;  // the next one waits as long again
    if (const Role* leaver = whoLeaves(request)) {
        const int id = leaver->id;
        player.roles.erase(id);
        request.reply(Msg::OnSurvivorLeaveNtfy, id);
    }
}

}  // namespace

void addSurvivorRoutes(Routes& routes) {
    routes.on(Msg::RoleFire, dismiss);
    routes.on(Msg::SetRoleItem, equip);
    routes.on(Msg::TreatmentAllRoles, treatEverybody);
    routes.onTimePassing(growRestless);
}

}  // namespace server
