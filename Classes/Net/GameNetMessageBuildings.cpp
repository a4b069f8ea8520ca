// The buildings of the own town.
#include "Data/GameData.h"
#include "Net/GameNetMessage.h"
#include "engine/core/Log.h"

// Parameter types fix the wire layout: x and y are int and take four bytes each here, while
// reqBuildingMove takes shorts and sends two each. Changing a type would shift the fields behind
// it.
void GameNetMessage::reqBuildingNew(int type, int x, int y, bool pay) { send(Msg::BuildingNew, type, x, y, pay); }
void GameNetMessage::reqBuildingMove(int uid, short x, short y) { send(Msg::BuildingMove, uid, x, y); }
void GameNetMessage::reqBuildingRemove(unsigned uid, bool pay) { send(Msg::BuildingRemove, uid, pay); }
void GameNetMessage::reqBuildingUpgrade(int uid, bool pay) { send(Msg::BuildingUpgrade, uid, pay); }
void GameNetMessage::reqBuildingUpgradeNow(int uid) { send(Msg::BuildingUpgradeNow, uid); }
void GameNetMessage::reqBuildingStateChange(int uid) { send(Msg::BuildingStateChange, uid); }
void GameNetMessage::reqBuildingFastSuccess(int uid) { send(Msg::BuildingFastSuccess, uid); }
void GameNetMessage::reqBuildingUpgradeFastSuccess(int uid) { send(Msg::BuildingUpgradeFastSuccess, uid); }
void GameNetMessage::reqBuildingFastSuccessByAD(int uid) { send(Msg::BuildingFastSuccessByAD, uid); }
void GameNetMessage::reqBuildingUpgradeFastSuccessByAD(int uid) { send(Msg::BuildingUpgradeFastSuccessByAD, uid); }
void GameNetMessage::reqBuildingGetRes(int uid) { send(Msg::BuildingGetRes, uid); }
// The mode decides how uid and id are read. With PLANT_MODE_SEED, -1 for both clears all plots.
void GameNetMessage::reqBuildingPlant(int uid, int id, int8_t mode) { send(Msg::BuildingPlant, uid, id, mode); }
void GameNetMessage::reqUnlockBuild(int type) { send(Msg::UnlockBuild, type); }

void GameNetMessage::reqGetBuildingData(short start, short count) {
    engine::log("GameNetMessage::reqGetBuildingData %d %d", start, count);
    send(Msg::GetBuildingData, start, count);
}

// Takes one building's full record, 44 bytes of fields: five for identity, place and level, two
// for its state, then four values.
void GameNetMessage::onBuildingNtfy(NetMsgPackBase& in) {
    const auto [uid, type, x, y, level] = in.read<uint32_t, int32_t, int32_t, int32_t, int32_t>();
    // The time precedes the state on the wire, while GameData takes them the other way round.
    // Level and position change places in that call too.
    const auto [stateTime, state] = in.read<uint32_t, int32_t>();
    const auto [seed, plantTime, value3, value4] = in.read<std::array<int32_t, 4>>();
    engine::log("onBuildingNtfy\t%d\t%d\t%d\t%d\t%d", uid, type, level, state, stateTime);
    GameData::getInstance()->onBuildingData(uid, type, level, x, y, state, stateTime, seed, plantTime, value3, value4);
}

// Closes a page of building records and drives the loading chain: either the next page is
// requested or the survivors begin.
void GameNetMessage::onBuildingDataNum(NetMsgPackBase& in) {
    const auto records = in.read<int16_t>();
    engine::log("onBuildingDataNum %d", records);
    // Only an empty page ends the list. Pages of 10, 10 and 3 records are each followed by another
    // request, and the 0 that answers the last one moves on to the survivors.
    if (loadNextPage(&GameNetMessage::reqGetBuildingData, records)) return;
    loadFirstPage(&GameNetMessage::reqGetSurvivorData);
}

void GameNetMessage::onBuildingNew(NetMsgPackBase& in) {
    // Coordinates come back as 16 bits although reqBuildingNew sends them as 32, so the two
    // layouts can't share a field list.
    const auto [type, uid, x, y, result] = in.read<int32_t, uint32_t, int16_t, int16_t, int32_t>();
    GameData::getInstance()->onBuildingNew(type, uid, x, y, result);
}

void GameNetMessage::onBuildingStateChange(NetMsgPackBase& in) {
    // Here the state comes before its time, the reverse of onBuildingNtfy, and no position is
    // sent. Reusing that handler's reads would swap the two.
    const auto [uid, state, stateTime, level] = in.read<uint32_t, int32_t, uint32_t, int32_t>();
    const auto [seed, plantTime, value3, value4] = in.read<std::array<int32_t, 4>>();
    GameData::getInstance()->onBuildingStateChange(uid, state, stateTime, level, seed, plantTime, value3, value4);
}

void GameNetMessage::onBuildingMove(NetMsgPackBase& in) {
    const auto [uid, x, y, result] = in.read<uint32_t, int16_t, int16_t, int32_t>();
    GameData::getInstance()->onBuildingMove(uid, x, y, result);
}

void GameNetMessage::onBuildingUpgrade(NetMsgPackBase& in) {
    // The result is passed on unjudged, for success and failure alike; GameData has to tell them
    // apart. The handlers for upgrading now, removing and collecting read this same pair but
    // report to different methods.
    const auto [uid, result] = in.read<uint32_t, int32_t>();
    GameData::getInstance()->onBuildingUpgrade(uid, result);
}

void GameNetMessage::onBuildingUpgradeNow(NetMsgPackBase& in) {
    const auto [uid, result] = in.read<uint32_t, int32_t>();
    GameData::getInstance()->onBuildingUpgradeNow(uid, result);
}

void GameNetMessage::onBuildingRemove(NetMsgPackBase& in) {
    const auto [uid, result] = in.read<uint32_t, int32_t>();
    GameData::getInstance()->onBuildingRemove(uid, result);
}

void GameNetMessage::onBuildingGetRes(NetMsgPackBase& in) {
    const auto [uid, result] = in.read<uint32_t, int32_t>();
    GameData::getInstance()->onGetRes(uid, result);
}

void GameNetMessage::onBuildingPlantRes(NetMsgPackBase& in) {
    // The answer names only an id and a result, without the uid or mode that reqBuildingPlant
    // sent.
    const auto [id, result] = in.read<int32_t, int32_t>();
    GameData::getInstance()->onPlantRes(id, result);
}

void GameNetMessage::onUnlockBuild(NetMsgPackBase& in) {
    const auto [type, flag, value] = in.read<int32_t, int32_t, int32_t>();
    GameData::getInstance()->onUnlockBuild(type, flag, value);
}
