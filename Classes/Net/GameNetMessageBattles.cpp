#include "Common/Events.h"
#include "Data/GameData.h"
#include "Net/GameNetMessage.h"

void GameNetMessage::reqBattleOver(int battleId, bool won) { send(Msg::BattleOver, battleId, won); }
void GameNetMessage::reqFubenAttack(int stageId) { send(Msg::FubenAttack, stageId); }
void GameNetMessage::reqFubenOver(int stageId, bool won) { send(Msg::FubenOver, stageId, won); }
void GameNetMessage::reqGetFubenData(int start) { send(Msg::GetFubenData, start); }
void GameNetMessage::reqKillAttackMon() { send(Msg::KillAttackMon); }
void GameNetMessage::reqMonDeath(int monsterUid) { send(Msg::MonDeath, monsterUid); }

BattleResult GameNetMessage::readBattleResult(NetMsgPackBase& in) {
    BattleResult result{in.read<int8_t>()};
    for (size_t field = BATTLE_RESULT_GOLD; field < result.size(); ++field) in.readInto(result[field]);
    return result;
}

void GameNetMessage::onBattleOver(NetMsgPackBase& in) {
    in.read<int32_t>();  // the battle's id
    GameData::getInstance()->onBattleOver(readBattleResult(in));
}

void GameNetMessage::onWinRewardItem(NetMsgPackBase& in) {
    const auto [itemId, count] = in.read<int32_t, int32_t>();
    GameData::getInstance()->onWinRewardItem(itemId, count);
}

void GameNetMessage::onFubenAttack(NetMsgPackBase& in) {
    const auto [stageId, result] = in.read<int32_t, int8_t>();
    GameData::getInstance()->onFubenAttack(stageId, result);
}

void GameNetMessage::onFubenData(NetMsgPackBase& in) {
    const auto [stageId, lastAttackTime] = in.read<int32_t, int32_t>();
    GameData::getInstance()->onFubenData(stageId, lastAttackTime);
}
