// Log-in, entering the game, the keep-alive, alerts and server parameters.
#include <algorithm>

#include "Common/Events.h"
#include "Common/GameCfg.h"
#include "Data/GameData.h"
#include "Net/GameNetMessage.h"
#include "engine/core/Log.h"

namespace {

constexpr int32_t LOGIN_TAG = 101;
// Number of pongs gathered before onPing publishes a new average.
constexpr int PINGS_PER_AVERAGE = 6;
constexpr int NAME_CHANGED = 0;

}  // namespace

// Lets callers pass a plain number. The cast does not check that the number is a known code, and
// the message goes out without a payload.
void GameNetMessage::req(int code) { req(static_cast<Msg>(code)); }
void GameNetMessage::req(Msg code) { send(code); }
void GameNetMessage::reqChangeName(const std::string& name) { send(Msg::ChangeName, name); }
void GameNetMessage::reqGetParam(int type) { send(Msg::GetParam, type); }
void GameNetMessage::reqSetParam(int type, int value) { send(Msg::SetParam, type, value); }

void GameNetMessage::reqLogin(const std::string& account, const std::string& key) {
    send(Msg::Login, LOGIN_TAG, account, key);
}

void GameNetMessage::reqEnterGame(int version) {
    engine::log("GameNetMessage::reqEnterGame");
    send(Msg::EnterGame, version);
}

// Tells the server that entering has finished, then marks the session as in game. onConnectionLost
// clears the same flag.
void GameNetMessage::reqEnterGameSuccess() {
    send(Msg::EnterGameSuccess);
    m_inGame = true;
}

void GameNetMessage::reqPing() {
    // The time is stored before sending, so that the trip measured in onPing includes the send
    // itself. There is one slot only: a second ping sent before the first pong overwrites it.
    m_lastPingSent = static_cast<uint32_t>(GameData::getTickCount());
    send(Msg::Ping);
}

void GameNetMessage::onIgnored(NetMsgPackBase&) {}

void GameNetMessage::onConnectionLost(NetMsgPackBase&) {
    m_inGame = false;
    announce(EVT_NET_ERROR, NET_ERROR_CONNECTION_LOST);
}

void GameNetMessage::onSessionClosed(NetMsgPackBase& in) {
    engine::log(" onSessionClosed %s\n", in.read<std::string>());
    // The connection is closed before the event goes out, so listeners react to a session that has
    // already been shut down.
    disconnect();
    announce(EVT_NET_ERROR, NET_ERROR_SESSION_CLOSED);
}

void GameNetMessage::onMsgAuth(NetMsgPackBase& in) {
    const auto [result, latestVersion, minimumVersion] = in.read<int32_t, int32_t, int32_t>();
    engine::log("onMsgAuth %d", result);
    announce(EVT_LOGIN_AUTH_RESULT, result, latestVersion, minimumVersion);
}

void GameNetMessage::onMsgEnterGame(NetMsgPackBase& in) {
    const auto [serverTime, result] = in.read<uint32_t, int32_t>();
    // The order of this list is the wire order: six rates of four bytes each, written through
    // pointers into GameCfg. Moving an entry would load its value into the wrong setting.
    for (int* rate : {&GameCfg::gamegold2timeval, &GameCfg::gamegold2goldval, &GameCfg::gamegold2woodval,
                      &GameCfg::gamegold2stoneval, &GameCfg::gamegold2steelval, &GameCfg::treatmentspeedval}) {
        *rate = in.read<int32_t>();
    }
    // The seven levels are two bytes each on the wire and are widened to int as they are stored,
    // so they cannot be merged with the loop above.
    for (int* level :
         {&GameCfg::chatminlevel, &GameCfg::worldchatminlevel, &GameCfg::worldmaplevel, &GameCfg::herolevel,
          &GameCfg::luckdrawlevel, &GameCfg::rankinglistlevel, &GameCfg::fubenlevel}) {
        *level = in.read<int16_t>();
    }
    engine::log("onMsgEnterGame %d", result);
    // The clock and all settings are in place before the announcement, so listeners can use them
    // at once. They are stored whatever the result says.
    GameData::setServerTime(serverTime);
    announce(EVT_ENTER_GAME_RESULT, result);
}

void GameNetMessage::onChrLoaded(NetMsgPackBase& in) {
    GameData* data = GameData::getInstance();
    PlayerStdData& player = data->m_stdData;
    // Reads one number into each argument and raises negatives to zero, so -5 is stored as 0. The
    // fold over the comma operator runs left to right, which makes the argument order the wire
    // order.
    const auto readStats = [&in](auto&... stats) { ((stats = std::max(in.read<int32_t>(), 0)), ...); };

    in.readInto(player.m_chrId);
    player.setName(in.read<std::string>());
    readStats(player.m_level, player.m_exp);
    in.readInto(data->m_station.m_mapId, player.m_reserved1);
    readStats(player.m_heart, player.m_gold, player.m_wood, player.m_stone, player.m_steel, player.m_gameGold,
              player.m_happiness);
    const auto announced = in.read<int32_t>();
    // The announced count is capped by what the frame can still hold: if 1000 is announced with 40
    // bytes left, the loop runs 10 times. A negative count gives no rounds at all.
    const int unlocked = std::min<int>(announced, in.remaining() / sizeof(int32_t));
    for (int i = 0; i < unlocked; ++i) player.m_unlockedBuilds.push_back(in.read<int32_t>());
    readStats(player.m_vipPoint);
    in.readInto(player.m_reserved2);

    // Runs only after every player field has been read. The request below then starts the paged
    // load with the items, whose last page leads on to the buildings.
    data->initStdData();
    loadFirstPage(&GameNetMessage::reqGetItemData);
}

void GameNetMessage::onPing(NetMsgPackBase& in) {
    GameData::setServerTime(in.read<uint32_t>());
    // Half the round trip stands for the one-way delay, in whole ticks: a trip of 101 adds 50.
    m_halfRttSum += (static_cast<uint32_t>(GameData::getTickCount()) - m_lastPingSent) / 2;
    // The first five pongs of a round stop here and the sixth goes on. Halves of 40, 40, 50, 50,
    // 60 and 60 add up to 300, which gives an average of 50.
    if (++m_pongCount < PINGS_PER_AVERAGE) return;
    m_avgHalfRtt = m_halfRttSum / m_pongCount;
    m_pongCount = 0;
    m_halfRttSum = 0;
}

void GameNetMessage::onAlert(NetMsgPackBase& in) {
    const auto [value, alert] = in.read<int32_t, int32_t>();
    if (alert >= ALERT_WOOD_LEFT_OUT && alert <= ALERT_STEEL_LEFT_OUT) {
        // The distance from the first code of the range selects the resource, so the code one
        // above ALERT_WOOD_LEFT_OUT gives ResKind::Wood + 1. The alert codes must therefore run
        // without gaps in the same order as ResKind. The range below relies on this too.
        return GameData::getInstance()->onLeftOut(ResKind::Wood + alert - ALERT_WOOD_LEFT_OUT, value);
    }
    if (alert >= ALERT_WOOD_KEPT && alert <= ALERT_STEEL_KEPT) {
        return GameData::getInstance()->onKept(ResKind::Wood + alert - ALERT_WOOD_KEPT, value);
    }
    // Reached only by alerts outside both ranges, so listeners of this event never see the
    // left-out and kept alerts.
    announce(EVT_SERVER_ALERT, value, alert);
}

void GameNetMessage::onAlertS(NetMsgPackBase& in) {
    const auto [code, text] = in.read<int32_t, std::string>();
    GameData::getInstance()->onAlertS(code, text);
}

void GameNetMessage::onChangeNameResult(NetMsgPackBase& in) {
    const auto [result, name] = in.read<int16_t, std::string>();
    // The stored name changes only on success, and before the announcement, so a listener that
    // sees NAME_CHANGED can read the new name from GameData.
    if (result == NAME_CHANGED) GameData::getInstance()->setChrName(name);
    announce(EVT_CHANGE_NAME_RESULT, result);
}

void GameNetMessage::onGetParam(NetMsgPackBase& in) {
    const auto [type, value] = in.read<int32_t, int32_t>();
    GameData::getInstance()->onGetParam(type, value);
}
