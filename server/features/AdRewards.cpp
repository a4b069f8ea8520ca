// What an ad earns: a choice of three rewards, the timed box and the found box. There is no ad network to ask, so the
// client is believed, as often as the waits and limits here allow.

#include "server/core/Routes.h"
#include "server/rules/Balance.h"
#include "server/rules/Chance.h"
#include "server/rules/Goods.h"

namespace server {
namespace {

constexpr int REFUSED = -1;

constexpr int16_t ADS_PER_DAY = 10;
constexpr int16_t AD_COOLDOWN = 60;
constexpr int AD_RESOURCES = 150, AD_RESOURCES_PER_LEVEL = 25;
constexpr int AD_DIAMONDS = 3;

constexpr Time MASTER_BOX_WAIT = 3600;
constexpr int MASTER_BOX_ITEMS = 3;
constexpr int MASTER_BOX_LEAST_OF_EACH = 3;  // its words promise "a few of each"
constexpr int MASTER_BOX_DIAMONDS = 10;  // dlg_masterbox.xml shows this price
constexpr Time DOUBLE_TAP_SECONDS = 2;

constexpr Time FOUND_BOX_WAIT = 1800;
constexpr int LEAST_FOUND_DIAMONDS = 2, MOST_FOUND_DIAMONDS = 6;

constexpr int GOLD_WORTH_OF_A_STACK = 200, LARGEST_STACK = 10;

/// A stack each of so many different items, from those that item.csv marks as ad rewards.
Goods drawItems(World& world, int kinds, int leastOfEach = 1) {
    std::vector<const _itemInfo*> pool;
    for (const auto& [id, item] : world.tables().m_itemInfos) {
        if (item.adFlag > 0) pool.push_back(&item);
    }
    Goods drawn;
    while (std::ssize(drawn) < kinds && !pool.empty()) {
        const _itemInfo* pick = pickOne(world, pool);
        const int count = GOLD_WORTH_OF_A_STACK / std::max(pick->buyPrice, 1);
        drawn.push_back({pick->id, std::clamp(count, leastOfEach, LARGEST_STACK)});
        std::erase(pool, pick);
    }
    return drawn;
}

// The choice of three

/// For -n the client shows "S_AD_GET_FAIL_n".
enum class AdRefusal { NotWatched = -1, NoSuchOffer = -2 };

std::vector<AdOffer> drawOffers(Request& request) {
    const int resources = AD_RESOURCES + AD_RESOURCES_PER_LEVEL * request.player().level;
    const Amount item = drawItems(request, 1).at(0);
    return {{request.random(ResKind::Gold, ResKind::Stone), resources},
            {ResKind::Diamonds, AD_DIAMONDS},
            {item.kind, static_cast<int>(item.count)}};
}

void loadAd(Request& request) {
    Rewards& rewards = request.player().rewards;
    if (rewards.adOffers.empty()) rewards.adOffers = drawOffers(request);
    Message state(Msg::OnLoadAD, rewards.today.adsWatched, ADS_PER_DAY, AD_COOLDOWN);
    for (const auto& [kind, count] : rewards.adOffers) state.add(kind, count);
    request.reply(state);
}

void endAd(Request& request) {
    Rewards& rewards = request.player().rewards;
    if (rewards.today.adsWatched >= ADS_PER_DAY || request.now() < rewards.nextAdTime) {
        request.refuse(Msg::OnAdPlayEnd, REFUSED);
        return Owner(request).alert(Alert::AdTooSoon);  // the dialog itself shows nothing
    }
    ++rewards.today.adsWatched;
    rewards.nextAdTime = request.now() + AD_COOLDOWN;
    rewards.adWatched = true;
    request.reply(Msg::OnAdPlayEnd, DONE);
}

void getAdReward(Request& request) {
    const auto [slot] = request.read<int>();
    Rewards& rewards = request.player().rewards;
    if (!rewards.adWatched) return request.refuse(Msg::OnGetAdReward, AdRefusal::NotWatched, 0);
    if (slot < 0 || slot >= std::ssize(rewards.adOffers)) {
        return request.refuse(Msg::OnGetAdReward, AdRefusal::NoSuchOffer, 0);
    }
    const auto [kind, count] = rewards.adOffers[slot];
    rewards.adWatched = false;
    rewards.adOffers.clear();
    request.reply(Msg::OnGetAdReward, kind, give(request, {kind, count}));  // what came in, which rises on the HUD
}

// The timed box

Time masterBoxAge(Request& request) { return request.now() - request.player().rewards.masterBoxSince; }

void loadMasterBox(Request& request) {
    request.reply(Msg::OnMasterBox, request.player().rewards.masterBoxSince, MASTER_BOX_WAIT);
}

/// It holds items only, since the dialog shows nothing else.
void emptyMasterBox(Request& request, Msg answer) {
    request.player().rewards.masterBoxSince = request.now();
    giveAll(request, drawItems(request, MASTER_BOX_ITEMS, MASTER_BOX_LEAST_OF_EACH));
    request.reply(answer, DONE);
    loadMasterBox(request);
}

void openMasterBox(Request& request) {
    if (masterBoxAge(request) < MASTER_BOX_WAIT) return request.refuse(Msg::OnMasterBoxOpen, REFUSED);
    emptyMasterBox(request, Msg::OnMasterBoxOpen);
}

void openMasterBoxEarly(Request& request) {
    // The button asks for no confirmation, and a double tap must not buy the next box as well.
    if (masterBoxAge(request) < DOUBLE_TAP_SECONDS) return request.refuse(Msg::OnMasterBoxFast, REFUSED);
    if (!payDiamonds(request, MASTER_BOX_DIAMONDS)) {
        request.refuse(Msg::OnMasterBoxFast, REFUSED);
        return Owner(request).alert(Alert::NoDiamonds);
    }
    emptyMasterBox(request, Msg::OnMasterBoxFast);
}

// The found box

bool isBoxFound(Request& request) { return request.now() >= request.player().rewards.nextFoundBoxTime; }

void loadFoundBox(Request& request) { request.reply(Msg::OnFindBoxDlg, int{isBoxFound(request)}); }

void openFoundBox(Request& request) {
    if (!isBoxFound(request)) return request.refuse(Msg::OnFindBox, REFUSED);
    request.player().rewards.nextFoundBoxTime = request.now() + FOUND_BOX_WAIT;
    const int diamonds = give(request, {ResKind::Diamonds, request.random(LEAST_FOUND_DIAMONDS, MOST_FOUND_DIAMONDS)});
    give(request, {balance::DRAW_TICKET, 1});
    request.reply(Msg::OnFindBox, DONE);
    Owner(request).alert(Alert::BoxFound, diamonds);  // the dialog has closed by now; the words say how many
}

}  // namespace

void addAdRewardRoutes(Routes& routes) {
    routes.on(Msg::LoadAd, loadAd);
    routes.on(Msg::PlayAdEnd, endAd);
    routes.on(Msg::GetAdReward, getAdReward);
    routes.on(Msg::MasterBox, loadMasterBox);
    routes.on(Msg::MasterBoxOpen, openMasterBox);
    routes.on(Msg::MasterBoxFast, openMasterBoxEarly);
    routes.on(Msg::FindBoxDlg, loadFoundBox);
    routes.on(Msg::FindBox, openFoundBox);
}

}  // namespace server
