// What diamonds buy: resource packs, survivor packs and the time-limited offer.

#include "server/core/Routes.h"
#include "server/rules/Goods.h"
#include "server/rules/Roles.h"

namespace server {
namespace {

constexpr Time OFFER_SECONDS = 4 * 3600;
constexpr int FIRST_RECRUIT_NAME = 5, LAST_RECRUIT_NAME = 8;  // "S_SETTLER_n"

/// For -n the client shows "S_ITEMPACK_RET_n" or "S_ROLEPACK_RET_n", and "_0" for the last.
enum class Pack { Done = 1, NoRoom = -1, NoDiamonds = -2, Unknown = -4 };
/// For -n the client shows "S_TIMELIMIT_RET_n".
enum class Offer { Done = 1, Ended = -1, NoDiamonds = -2, Bought = -3 };

void buyResPack(Request& request) {
    const auto [id] = request.read<int>();

    const _ResPackInfo* pack = request.tables().getResPack(id);
    if (!pack) return request.refuse(Msg::OnBuyResPack, id, Pack::Unknown);
    // A pack fills the storehouse, or happiness, as far as there is room, as spoils and harvests do; the shop tells
    // the player of what would not fit before they buy. With no room at all for happiness nothing is sold.
    if (pack->kind == ResKind::Happiness && roomFor(request.tables(), request.player(), pack->kind) < 1) {
        return request.refuse(Msg::OnBuyResPack, id, Pack::NoRoom);
    }
    if (!payDiamonds(request, pack->price)) return request.refuse(Msg::OnBuyResPack, id, Pack::NoDiamonds);

    give(request, {pack->kind, pack->count});
    request.reply(Msg::OnBuyResPack, id, Pack::Done);
}

void buyRolePack(Request& request) {
    const auto [id] = request.read<int>();

    const _RolePackInfo* pack = request.tables().getRolePack(id);
    if (!pack) return request.refuse(Msg::OnBuyRolePack, id, Pack::Unknown);
    if (!hasFreeBed(request.tables(), request.player())) return request.refuse(Msg::OnBuyRolePack, id, Pack::NoRoom);
    if (!payDiamonds(request, pack->price)) return request.refuse(Msg::OnBuyRolePack, id, Pack::NoDiamonds);

    const int name = request.random(FIRST_RECRUIT_NAME, LAST_RECRUIT_NAME);
    addRole(request, pack->roleId, pack->level, "S_SETTLER_" + std::to_string(name));
    request.reply(Msg::OnBuyRolePack, id, Pack::Done);
}

/// The offers take turns by the clock, the same for everybody. Null when the table is empty.
const _TimeLimitInfo* currentOffer(const World& world) {
    const auto& offers = world.tables().m_timeLimitList;
    return offers.empty() ? nullptr : &offers[world.now() / OFFER_SECONDS % offers.size()];
}

Time offerEnds(const World& world) { return (world.now() / OFFER_SECONDS + 1) * OFFER_SECONDS; }
bool hasBoughtOffer(Request& request) { return request.player().shop.boughtOfferEnds == offerEnds(request); }

void getOffer(Request& request) {
    const _TimeLimitInfo* offer = currentOffer(request);
    request.reply(Msg::OnGetTimeLimit, offer ? offer->id : 0, offerEnds(request) - request.now(),
                  !hasBoughtOffer(request));
}

void buyOffer(Request& request) {
    const auto [id] = request.read<int>();

    const _TimeLimitInfo* offer = currentOffer(request);
    if (!offer || offer->id != id) return request.refuse(Msg::OnBuyTimeLimit, id, Offer::Ended);
    if (hasBoughtOffer(request)) return request.refuse(Msg::OnBuyTimeLimit, id, Offer::Bought);
    if (!payDiamonds(request, offer->price)) return request.refuse(Msg::OnBuyTimeLimit, id, Offer::NoDiamonds);

    request.player().shop.boughtOfferEnds = offerEnds(request);
    give(request, {offer->kind, offer->count});
    request.reply(Msg::OnBuyTimeLimit, id, Offer::Done);
}

}  // namespace

void addPackRoutes(Routes& routes) {
    routes.on(Msg::BuyResPack, buyResPack);
    routes.on(Msg::BuyRolePack, buyRolePack);
    routes.on(Msg::GetTimeLimit, getOffer);
    routes.on(Msg::BuyTimeLimit, buyOffer);
}

}  // namespace server
