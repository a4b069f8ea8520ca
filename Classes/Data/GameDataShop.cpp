/*
 * Holds the heart ranking and the merchant's stock as the server sends them, and decides when the
 * recharge pack may be bought. Rows arrive one by one, and the handlers append them to lists in
 * GameData and announce each change. takeFromShopStock is the step that onBuyItem calls after a
 * successful purchase. askForParamOnce serves both the recharge pack and the task poll, using the
 * value itself as the state of the request.
 */
#include "Common/Events.h"
#include "Data/GameData.h"
#include "Data/Records.h"
#include "Net/GameNetMessage.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace {

constexpr size_t RANKS_PER_PAGE = 10;
constexpr int SHOP_RETRY_SECONDS = 60;

}  // namespace

// The ranking

void GameData::loadHeartRankingList(bool reset) {
    if (reset) m_rankingList.clear();
    // Whole pages held give the next page number: 0 rows ask for page 0 and 20 rows for page 2.
    // With 25 rows it is page 2 again.
    GameNetMessage::getInstance()->reqHeartRankingList(static_cast<int>(m_rankingList.size() / RANKS_PER_PAGE));
}

// An incomplete last page is asked for again, and brings players that we already hold.
void GameData::onHeartRankingList(int id, const std::string& name, int heart) {
    engine::log("%d %d %s", id, heart, name);
    // Rows must come in falling order of heart. After a 20, another 20 is accepted but a 30 is
    // dropped.
    const bool outOfOrder = !m_rankingList.empty() && heart > m_rankingList.back().heart;
    if (outOfOrder || findLast(m_rankingList, &_rankingData::chrId, id)) return;
    m_rankingList.push_back({id, name, heart});
    announce(EVT_RANKING_LIST_CHANGED);
}

void GameData::onHeartRankingListSelf(int place, int reward) {
    m_heartRank = place;
    m_heartRankReward = reward;
    announce(EVT_RANKING_SELF_LOADED);
}

// The merchant

// The answer brings the true time of the next renewal; this one only repeats a request that went unanswered.
void GameData::refreshShopItem() {
    GameNetMessage::getInstance()->reqLoadShop();
    setRefreshShopTime(clampToInt(int64_t{getTimeSecondNow()} + SHOP_RETRY_SECONDS));
}

void GameData::onLoadShop(int itemId, short count) {
    m_shopSellItems.push_back({itemId, count});
    announce(EVT_SHOP_ITEM_CHANGED, itemId, count);
}

GameData::_shopSellItem* GameData::getShopSellItem(int itemId) {
    return findFirst(m_shopSellItems, &_shopSellItem::itemId, itemId);
}

void GameData::takeFromShopStock(int itemId, int count) {
    _shopSellItem* entry = getShopSellItem(itemId);
    if (!entry) return;
    // Never below zero: 5 in stock less 3 leaves 2, and less 7 leaves 0.
    const int left = std::max(0, clampToInt(int64_t{entry->count} - count));
    entry->count = left;
    // entry must not be used after this, which is why the event takes its figures from itemId and
    // left.
    if (left == 0) takeFirst(m_shopSellItems, &_shopSellItem::itemId, itemId);
    announce(EVT_SHOP_ITEM_CHANGED, itemId, left);
}

// Money

int GameData::getRechargePackTime() {
    askForParamOnce(m_rechargePackTime, SERVER_PARAM_RECHARGE_PACK_TIME);
    return m_rechargePackTime;
}

bool GameData::canBuyRechargePackTime() {
    if (m_stdData.m_vipPoint <= 0) return false;
    const int boughtAt = getRechargePackTime();
    // Compares day numbers, not elapsed time: a purchase in the last second of one day allows
    // another a second later. A negative time refuses.
    return boughtAt >= 0 && boughtAt / SECONDS_PER_DAY != engine::wallSeconds() / SECONDS_PER_DAY;
}

void GameData::askForParamOnce(int& value, ServerParam param) {
    if (value != PARAM_UNKNOWN) return;
    // Marked before sending, so that repeated calls send one request. Setting the value back to
    // PARAM_UNKNOWN, as onAcceptTask does, allows a new one.
    value = PARAM_ASKED;
    GameNetMessage::getInstance()->reqGetParam(param);
}

void GameData::pay(const std::string& /*productId*/, const std::string& /*productName*/, int /*count*/,
                   int /*amount*/) {}
