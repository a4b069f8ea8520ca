// The items that the player holds.
#include <utility>

#include "Common/Events.h"
#include "Common/GameCfg.h"
#include "Data/GameData.h"
#include "Data/Records.h"

namespace {

constexpr int FIRST_WEARABLE_ID = 3000;
constexpr int LAST_WEARABLE_ID = 3999;

// Leaves count out, so initItem must set it once the copy is in the map.
GameData::ItemData copyOf(const _itemInfo& row) {
    return {.itemId = row.id,
            .name = row.name,
            .iconId = row.icon,
            .sellPrice = row.sellPrice,
            .flag = row.sellable,
            .buyPrice = row.buyPrice,
            .adFlag = row.adFlag,
            .durability = row.durability,
            .paramValue = row.param1,
            .altParamValue = row.param2,
            .desc = row.desc};
}

}  // namespace

GameData::ItemData* GameData::getItem(int itemId) { return findByKey(m_items, itemId); }

int GameData::getItemCount(int itemId) const { return m_items.contains(itemId) ? m_items.at(itemId).count : 0; }

// The map is ordered by id, so the two bounds differ exactly when some held id lies from 3000 to
// 3999, both ends included.
bool GameData::haveCanUseItem() const {
    return m_items.lower_bound(FIRST_WEARABLE_ID) != m_items.upper_bound(LAST_WEARABLE_ID);
}

// count is the new total, not a change: with 5 held, a count of 8 announces a delta of 3 and then
// the value 8. An id without a row in the item table is ignored, with no event. The map is changed
// before both events, so a listener that calls getItemCount gets the new figure.
void GameData::initItem(int itemId, int count, short sourceKind, int sourceId) {
    const _itemInfo* row = GameCfg::getInstance()->getItemInfo(itemId);
    if (!row) return;
    int before = 0;  // also when the last one goes: listeners are told no loss then
    if (count < 1) {
        m_items.erase(itemId);
    } else {
        if (!m_items.contains(itemId)) m_items.emplace(itemId, copyOf(*row));
        before = std::exchange(m_items.at(itemId).count, count);
    }
    announce(EVT_ITEM_DELTA, itemId, count - before, sourceKind, sourceId);
    announce(EVT_ITEM_VALUE, itemId, count, sourceKind, sourceId);
}

void GameData::onBuyItem(int itemId, int count, int result) {
    // A refused purchase leaves the stock alone, yet its result is still announced.
    if (result == RESULT_OK) takeFromShopStock(itemId, count);
    announce(EVT_BUY_ITEM_RESULT, result);
}

void GameData::onUseItem(int itemId, int result) { announce(EVT_USE_ITEM_RESULT, itemId, result); }
