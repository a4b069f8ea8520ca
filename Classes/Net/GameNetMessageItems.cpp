// The player's stats and items.
#include "Common/Events.h"
#include "Data/GameData.h"
#include "Net/GameNetMessage.h"
#include "engine/core/Log.h"

void GameNetMessage::reqBuyItem(int itemId, int count, bool pay) { send(Msg::BuyItem, itemId, count, pay); }
void GameNetMessage::reqSellItem(int itemId, int count) { send(Msg::SellItem, itemId, count); }
void GameNetMessage::reqUseItem(int itemId) { send(Msg::UseItem, itemId); }

void GameNetMessage::reqGetItemData(short start, short count) {
    engine::log("GameNetMessage::reqGetItemData");
    send(Msg::GetItemData, start, count);
}

void GameNetMessage::onResChange(NetMsgPackBase& in) {
    // The fields come off the pack in wire order, so the type list has to match the sender's
    // widths exactly. Reading kind as four bytes instead of one would shift value and both source
    // fields.
    const auto [kind, value, sourceKind, sourceId] = in.read<int8_t, int32_t, int16_t, int32_t>();
    GameData::getInstance()->onResChange(kind, value, sourceKind, sourceId);
}

void GameNetMessage::onExpChange(NetMsgPackBase& in) {
    const auto [level, exp] = in.read<int32_t, int32_t>();
    GameData::getInstance()->onExpChange(level, exp);
}

void GameNetMessage::onItemNtfy(NetMsgPackBase& in) {
    const auto [itemId, count, sourceKind, sourceId] = in.read<int32_t, int32_t, int16_t, int32_t>();
    GameData::getInstance()->initItem(itemId, count, sourceKind, sourceId);
}

void GameNetMessage::onItemDataNum(NetMsgPackBase& in) {
    // A true return ends the handler, because another page of items has been asked for. Only when
    // loadNextPage returns false does the load move on to the first page of buildings, so the two
    // lists are never requested together from here.
    if (loadNextPage(&GameNetMessage::reqGetItemData, in.read<int16_t>())) return;
    loadFirstPage(&GameNetMessage::reqGetBuildingData);
}

void GameNetMessage::onBuyItemResult(NetMsgPackBase& in) {
    // The result comes first on the wire but last in the onBuyItem call, so keep the two orders
    // apart when editing either line.
    const auto [result, itemId, count] = in.read<int32_t, int32_t, int32_t>();
    GameData::getInstance()->onBuyItem(itemId, count, result);
}

void GameNetMessage::onSellItemResult(NetMsgPackBase& in) { announce(EVT_SELL_ITEM_RESULT, in.read<int32_t>()); }

void GameNetMessage::onUseItem(NetMsgPackBase& in) {
    const auto [itemId, result] = in.read<int32_t, int32_t>();
    GameData::getInstance()->onUseItem(itemId, result);
}
