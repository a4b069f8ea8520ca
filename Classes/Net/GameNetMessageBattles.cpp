/*
 * Translates between the wire and GameData for battles, dungeons and fight forecasts. Each builder
 * passes its arguments to send, whose field widths follow the argument types. Each handler reads
 * its fields in wire order and hands them to GameData, which decides what they mean. Reads advance
 * through the frame, so their order and widths are part of the protocol.
 */
#include "Common/Events.h"
#include "Data/GameData.h"
#include "Net/GameNetMessage.h"

void GameNetMessage::reqBattleOver(int battleId, bool won) { send(Msg::BattleOver, battleId, won); }
void GameNetMessage::reqFubenAttack(int stageId) { send(Msg::FubenAttack, stageId); }
void GameNetMessage::reqFightOdds(int kind, int id) { send(Msg::FightOdds, static_cast<int8_t>(kind), id); }
void GameNetMessage::reqFubenOver(int stageId, bool won) { send(Msg::FubenOver, stageId, won); }
void GameNetMessage::reqGetFubenData(int start) { send(Msg::GetFubenData, start); }
void GameNetMessage::reqKillAttackMon() { send(Msg::KillAttackMon); }
void GameNetMessage::reqMonDeath(int monsterUid) { send(Msg::MonDeath, monsterUid); }

BattleResult GameNetMessage::readBattleResult(NetMsgPackBase& in) {
    // The leading byte becomes the first element; the loop fills the rest from BATTLE_RESULT_GOLD
    // on, so a longer BattleResult also reads more from the frame.
    BattleResult result{in.read<int8_t>()};
    for (size_t field = BATTLE_RESULT_GOLD; field < result.size(); ++field) in.readInto(result[field]);
    return result;
}

void GameNetMessage::onBattleOver(NetMsgPackBase& in) {
    // The id is not used, but it must be read to bring the position to the result.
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

void GameNetMessage::onFightOdds(NetMsgPackBase& in) {
    constexpr int16_t MOST_ROLES = 200;  // a town has beds for fewer
    FightOdds odds;
    odds.kind = in.read<int8_t>();
    odds.id = in.read<int32_t>();
    odds.known = in.read<int8_t>() == RESULT_OK;
    // Without a known forecast nothing more is read, and GameData still gets the kind and id with
    // the other fields as constructed.
    if (odds.known) {
        odds.squadPower = in.read<int32_t>();
        odds.enemyPower = in.read<int32_t>();
        odds.estimate = std::clamp<int>(in.read<int8_t>(), FIGHT_FAVOURED, FIGHT_HOPELESS);
        odds.priceKind = in.read<int8_t>();
        odds.price = in.read<int32_t>();
        odds.happinessAtStake = in.read<int32_t>();
        odds.survivorAtStake = in.read<int8_t>() != 0;
        for (std::vector<int>* group : {&odds.going, &odds.wounded}) {
            // Limits what a bad count can do: -3 gives no loop at all, and 500 gives 200 passes.
            // The squad's ids come first, then the wounded.
            const int16_t count = std::clamp<int16_t>(in.read<int16_t>(), 0, MOST_ROLES);
            for (int16_t i = 0; i < count; ++i) group->push_back(in.read<int32_t>());
        }
    }
    GameData::getInstance()->onFightOdds(std::move(odds));
}

void GameNetMessage::onFubenData(NetMsgPackBase& in) {
    const auto [stageId, lastAttackTime] = in.read<int32_t, int32_t>();
    GameData::getInstance()->onFubenData(stageId, lastAttackTime);
}
