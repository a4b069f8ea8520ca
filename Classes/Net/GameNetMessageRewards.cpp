/*
 * Sends the requests for tasks, achievements, the lucky draw, boxes and rewarded ads, and decodes
 * their replies. A reply takes one of two paths once its fields are read: task, achievement, lucky
 * draw, open-box and ad-loading data goes to GameData, while the master box, find-box and
 * remaining ad replies are announced as events for whoever listens. Nothing is kept here between a
 * request and its reply, so each reply has to carry what its receiver needs.
 */
#include "Common/Events.h"
#include "Data/GameData.h"
#include "Net/GameNetMessage.h"

// Tasks and achievements

void GameNetMessage::reqAcceptTask(int taskId) { send(Msg::AcceptTask, taskId); }
// The request carries a zero as its payload, and the explicit int32_t fixes that field at four
// bytes.
void GameNetMessage::reqAchieve() { send(Msg::Achieve, int32_t{0}); }
void GameNetMessage::reqAchieveComplete(int id) { send(Msg::AchieveComplete, id); }
void GameNetMessage::reqGetAchieve(int id) { send(Msg::GetAchieve, id); }

void GameNetMessage::onAcceptTask(NetMsgPackBase& in) {
    const auto [taskId, result] = in.read<int32_t, int8_t>();
    GameData::getInstance()->onAcceptTask(taskId, result);
}

void GameNetMessage::onAchieve(NetMsgPackBase& in) {
    const auto [id, value] = in.read<int32_t, int32_t>();
    GameData::getInstance()->onAchieve(id, value);
}

void GameNetMessage::onAchieveComplete(NetMsgPackBase& in) {
    const auto [id, result] = in.read<int32_t, int8_t>();
    GameData::getInstance()->onAchieveComplete(id, result);
}

// The lucky draw

void GameNetMessage::reqLoadLuckDraw() { send(Msg::LoadLuckDraw); }
void GameNetMessage::reqLuckDraw(int8_t mode) { send(Msg::LuckDraw, mode); }

void GameNetMessage::onLoadLuckDraw(NetMsgPackBase& in) {
    // All six values share one type, so they are read as a single array and named by position.
    // Swapping two names would still compile and would pass the wrong number on.
    const auto [value1, value2, goldCost, value4, goldRuns, ticketItem] = in.read<std::array<int32_t, 6>>();
    GameData::getInstance()->onLoadLuckDraw(value1, value2, goldCost, value4, goldRuns, ticketItem);
}

void GameNetMessage::onLuckDraw(NetMsgPackBase& in) { GameData::getInstance()->onLuckDraw(in.read<int8_t>()); }

// Boxes

void GameNetMessage::reqOpenBox() { send(Msg::OpenBox); }
void GameNetMessage::reqMasterBox() { send(Msg::MasterBox); }
void GameNetMessage::reqMasterBoxOpen() { send(Msg::MasterBoxOpen); }
void GameNetMessage::reqMasterBoxFast() { send(Msg::MasterBoxFast); }
void GameNetMessage::reqFindBoxDlg() { send(Msg::FindBoxDlg); }
void GameNetMessage::reqFindBox() { send(Msg::FindBox); }

// The town places its boxes itself, from their count.
void GameNetMessage::onBoxData(NetMsgPackBase&) {}

void GameNetMessage::onOpenBoxResult(NetMsgPackBase& in) {
    const auto [result, amount] = in.read<int32_t, int32_t>();
    GameData::getInstance()->onOpenBoxResult(result, amount);
}

void GameNetMessage::onMasterBox(NetMsgPackBase& in) {
    // Both numbers are passed on as received; no end time is worked out here, so a listener has to
    // combine the start and the wait itself.
    const auto [startTime, waitSeconds] = in.read<int32_t, int32_t>();
    announce(EVT_MASTER_BOX_LOADED, startTime, waitSeconds);
}

void GameNetMessage::onMasterBoxOpen(NetMsgPackBase& in) { announce(EVT_MASTER_BOX_OPEN_RESULT, in.read<int32_t>()); }
void GameNetMessage::onMasterBoxFast(NetMsgPackBase& in) { announce(EVT_MASTER_BOX_FAST_RESULT, in.read<int32_t>()); }
void GameNetMessage::onFindBoxDlg(NetMsgPackBase& in) { announce(EVT_FIND_BOX_LOADED, in.read<int32_t>()); }
void GameNetMessage::onFindBox(NetMsgPackBase& in) { announce(EVT_FIND_BOX_RESULT, in.read<int32_t>()); }

// Rewarded ads

void GameNetMessage::reqLoadAd() { send(Msg::LoadAd); }
void GameNetMessage::reqPlayAdEnd() { send(Msg::PlayAdEnd); }
void GameNetMessage::reqGetAdReward(int slot) { send(Msg::GetAdReward, slot); }

void GameNetMessage::onLoadAD(NetMsgPackBase& in) {
    // The two limits are two bytes wide, unlike the count before them, and the reward slots follow
    // directly after.
    const auto [watched, dailyLimit, cooldown] = in.read<int32_t, int16_t, int16_t>();
    GameData::AdRewards kinds;
    GameData::AdRewards counts;
    // Kinds and counts alternate on the wire: kinds[0], counts[0], kinds[1], counts[1] and so on.
    // Reading all kinds first would mix the two up. Both arrays have the same type, so the size of
    // one bounds the other.
    for (size_t slot = 0; slot < kinds.size(); ++slot) in.readInto(kinds[slot], counts[slot]);
    GameData::getInstance()->onLoadAd(watched, dailyLimit, cooldown, kinds, counts);
}

void GameNetMessage::onAdPlayEnd(NetMsgPackBase& in) {
    // Only success raises the event. Any other result ends here silently, so a listener must not
    // count on an answer to every reqPlayAdEnd.
    if (in.read<int32_t>() == RESULT_OK) announce(EVT_AD_PLAY_END);
}

void GameNetMessage::onGetAdReward(NetMsgPackBase& in) {
    const auto [kind, amount] = in.read<int32_t, int32_t>();
    announce(EVT_GET_AD_REWARD_RESULT, kind, amount);
}
