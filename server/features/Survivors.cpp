// Dismissing, equipping and healing the player's own people.

#include "Common/RoleGroups.h"
#include "server/core/Routes.h"
#include "server/rules/Balance.h"
#include "server/rules/Goods.h"
#include "server/rules/Roles.h"

namespace server {
namespace {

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

}  // namespace

void addSurvivorRoutes(Routes& routes) {
    routes.on(Msg::RoleFire, dismiss);
    routes.on(Msg::SetRoleItem, equip);
    routes.on(Msg::TreatmentAllRoles, treatEverybody);
}

}  // namespace server
