/*
 * Handles the heart ranking, the merchant, packs and limited offers: the requests go out through
 * send and the replies are unpacked field by field. Ranking and merchant replies are handed to
 * GameData, while pack and offer replies are announced as events and leave GameData untouched
 * here.
 */
#include "Common/Events.h"
#include "Data/GameData.h"
#include "Net/GameNetMessage.h"

// The ranking

void GameNetMessage::reqHeartRankingList(int page) { send(Msg::HeartRankingList, page); }
void GameNetMessage::reqGetRankingListReward() { send(Msg::GetRankingListReward); }

void GameNetMessage::onHeartRankingList(NetMsgPackBase& in) {
    // One message describes one player, so a page of the ranking arrives as a series of calls,
    // each passed on by itself.
    const auto [playerId, name, heart] = in.read<int32_t, std::string, int32_t>();
    GameData::getInstance()->onHeartRankingList(playerId, name, heart);
}

void GameNetMessage::onHeartRankingList_Self(NetMsgPackBase& in) {
    const auto [place, reward] = in.read<int32_t, int8_t>();
    GameData::getInstance()->onHeartRankingListSelf(place, reward);
}

// The merchant, packs and offers

void GameNetMessage::reqLoadShop() { send(Msg::LoadShop); }
void GameNetMessage::reqBuyResPack(int packId) { send(Msg::BuyResPack, packId); }
void GameNetMessage::reqBuyRolePack(int packId) { send(Msg::BuyRolePack, packId); }
void GameNetMessage::reqGetTimeLimit() { send(Msg::GetTimeLimit); }
void GameNetMessage::reqBuyTimeLimit(int offerId) { send(Msg::BuyTimeLimit, offerId); }

void GameNetMessage::onLoadShop(NetMsgPackBase& in) {
    // The count is two bytes wide, although the item id before it takes four.
    const auto [itemId, count] = in.read<int32_t, int16_t>();
    GameData::getInstance()->onLoadShop(itemId, count);
}

void GameNetMessage::onBuyResPack(NetMsgPackBase& in) {
    const auto [packId, result] = in.read<int32_t, int32_t>();
    // The result is announced whether the purchase worked or not, so the listener has to check it.
    announce(EVT_BUY_RES_PACK_RESULT, packId, result);
}

void GameNetMessage::onBuyRolePack(NetMsgPackBase& in) {
    const auto [packId, result] = in.read<int32_t, int32_t>();
    announce(EVT_BUY_ROLE_PACK_RESULT, packId, result);
}

void GameNetMessage::onGetTimeLimit(NetMsgPackBase& in) {
    // The remaining time is relative, in seconds, and is passed on without a time stamp, so a
    // listener that counts down must start from the moment of the event.
    const auto [offerId, secondsLeft, canBuy] = in.read<int32_t, int32_t, int8_t>();
    announce(EVT_TIME_LIMIT_LOADED, offerId, secondsLeft, canBuy);
}

void GameNetMessage::onBuyTimeLimit(NetMsgPackBase& in) {
    const auto [offerId, result] = in.read<int32_t, int32_t>();
    announce(EVT_BUY_TIME_LIMIT_RESULT, offerId, result);
}
