/*
 * Loads the towns and carries the requests and replies for protecting, exploring and attacking
 * them. Each town arrives in its own message, is stored in GameData under its id and is then
 * announced. The count message that goes with a page either asks for the next one or, when there
 * is none, announces that the initial load is complete.
 */
#include "Common/Events.h"
#include "Data/GameData.h"
#include "Net/GameNetMessage.h"
#include "engine/core/Log.h"

void GameNetMessage::reqGetTownData(short start, short count) {
    engine::log("GameNetMessage::reqGetTownData");
    send(Msg::GetTownData, start, count);
}

void GameNetMessage::reqLoadWorldMap() { send(Msg::LoadWorldMap); }
void GameNetMessage::reqProtectTown(int roleId, int townId) { send(Msg::ProtectTown, roleId, townId); }
void GameNetMessage::reqGetWorldMapTax() { send(Msg::GetWorldMapTax); }
void GameNetMessage::reqExploredTown(int townId, bool pay) { send(Msg::ExploredTown, townId, pay); }
void GameNetMessage::reqAttackTown(int townId, bool pay) { send(Msg::AttackTown, townId, pay); }

void GameNetMessage::onTownNtfy(NetMsgPackBase& in) {
    GameData::_townData town;
    in.readInto(town.townId, town.state, town.monLevel, town.extraValue, town.protect);
    // A town sent again replaces its whole stored record, so no field of the old one survives.
    // Storing comes before the event because listeners receive only the id and have to look the
    // town up.
    GameData::getInstance()->m_towns[town.townId] = town;
    announce(EVT_TOWN_DATA, town.townId);
}

// The towns are the last list of the initial load.
void GameNetMessage::onTownDataNum(NetMsgPackBase& in) {
    // The event goes out only when loadNextPage has no further page to ask for, so it marks the
    // end of the list and not of each page.
    if (!loadNextPage(&GameNetMessage::reqGetTownData, in.read<int16_t>())) announce(EVT_INITIAL_DATA_LOADED);
}

void GameNetMessage::onLoadWorldMap(NetMsgPackBase& in) {
    const auto [first, taxRate, taxReady] = in.read<int32_t, int32_t, int32_t>();
    GameData::getInstance()->onLoadWorldMap(first, taxRate, taxReady);
}

void GameNetMessage::onProtectTown(NetMsgPackBase& in) { announce(EVT_PROTECT_TOWN_RESULT, in.read<int8_t>()); }

void GameNetMessage::onExplorerTown(NetMsgPackBase& in) {
    // The result is a single byte here and in onAttackTown; reading four would run past the field.
    const auto [townId, result] = in.read<int32_t, int8_t>();
    GameData::getInstance()->onExplorerTown(townId, result);
}

void GameNetMessage::onAttackTown(NetMsgPackBase& in) {
    const auto [townId, result] = in.read<int32_t, int8_t>();
    GameData::getInstance()->onAttackTown(townId, result);
}
