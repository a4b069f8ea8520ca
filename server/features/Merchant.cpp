// The merchant: his stock, buying and selling.

#include "server/core/Routes.h"
#include "server/rules/Goods.h"
#include "server/rules/Progress.h"
#include "server/rules/Town.h"

namespace server {
namespace {

constexpr Time STOCK_SECONDS = 30 * 60;
constexpr int SEEDS_OF_A_KIND = 20;
constexpr size_t WARES = 6;
constexpr int DEAREST_PER_BASE_LEVEL = 200;  // gold; the best equipment stays beyond it, for the dungeons
constexpr int GOLD_IN_A_WARE = 800;          // so that he brings many of a cheap thing and few of a dear one
constexpr int MOST_OF_A_WARE = 20;

/// For -n the client shows "S_BUYITEM_FAIL_n" and "S_SELLITEM_FAIL_n".
enum class Purchase { Done = 1, NotOnSale = -1, NoGold = -2, TooMany = -3, NoDiamonds = -4 };
enum class Sale { Done = 1, NotWanted = -1, TooMany = -2 };

/// Always seeds, up to those of the next base level, so that no crop is lost for good. The other wares take turns.
std::map<int, int> newStock(const GameCfg& tables, const Player& player, Time now) {
    const int baseLevel = levelOfType(player, BuildingType::Base);
    std::map<int, int> stock;
    std::map<int, _itemInfo> others = tables.m_itemInfos;
    for (const auto& [id, crop] : tables.m_seedInfos) {
        if (crop.researchLevel <= baseLevel + 1) stock[crop.seedItem] = SEEDS_OF_A_KIND;
        others.erase(crop.seedItem);
    }
    std::erase_if(others, [&](const auto& entry) {
        const _itemInfo& item = entry.second;
        return !item.sellable || item.buyPrice < 1 || item.buyPrice > baseLevel * DEAREST_PER_BASE_LEVEL;
    });
    for (size_t i = 0; i < WARES && !others.empty(); ++i) {
        const size_t place = (now / STOCK_SECONDS + i * others.size() / WARES) % others.size();
        const _itemInfo& item = std::next(others.begin(), place)->second;
        stock[item.id] = std::clamp(GOLD_IN_A_WARE / item.buyPrice, 1, MOST_OF_A_WARE);
    }
    return stock;
}

// The time is not kept among the player's parameters: a client that got it on entering would not ask for the stock.
void loadShop(Request& request) {
    Shop& shop = request.player().shop;
    if (request.now() >= shop.stockEnds) {
        shop.stock = newStock(request.tables(), request.player(), request.now());
        shop.stockEnds = request.now() + STOCK_SECONDS;
    }
    request.reply(Msg::OnGetParam, Param::ShopRefresh, shop.stockEnds);
    for (const auto& [itemId, count] : shop.stock) {
        if (count > 0) request.reply(Msg::OnLoadShop, itemId, static_cast<int16_t>(count));
    }
}

void buyItem(Request& request) {
    const auto [itemId, count, topUp] = request.read<int, int, bool>();
    const auto refuse = [&, itemId = itemId, count = count](Purchase why) {
        request.refuse(Msg::OnBuyItemResult, why, itemId, count);
    };

    std::map<int, int>& stock = request.player().shop.stock;
    const _itemInfo* item = request.tables().getItemInfo(itemId);
    if (!item || !stock.contains(itemId) || count < 1) return refuse(Purchase::NotOnSale);
    if (count > stock[itemId]) return refuse(Purchase::TooMany);
    const Payment payment = pay(request, {{ResKind::Gold, int64_t{item->buyPrice} * count}}, topUp);
    if (payment != Payment::Paid)
        return refuse(payment == Payment::LacksGoods ? Purchase::NoGold : Purchase::NoDiamonds);

    stock[itemId] -= count;
    give(request, {itemId, count});
    request.reply(Msg::OnBuyItemResult, Purchase::Done, itemId, count);
}

void sellItem(Request& request) {
    const auto [itemId, count] = request.read<int, int>();

    const _itemInfo* item = request.tables().getItemInfo(itemId);
    if (!item || !item->sellable || count < 1) return request.refuse(Msg::OnSellItemResult, Sale::NotWanted);
    if (pay(request, {{itemId, count}}) != Payment::Paid) return request.refuse(Msg::OnSellItemResult, Sale::TooMany);

    give(request, {ResKind::Gold, int64_t{item->sellPrice} * count});
    request.reply(Msg::OnSellItemResult, Sale::Done);
}

}  // namespace

void addMerchantRoutes(Routes& routes) {
    routes.on(Msg::LoadShop, loadShop);
    routes.on(Msg::BuyItem, buyItem);
    routes.on(Msg::SellItem, sellItem);
}

}  // namespace server
