// The model's core: its life, the server clock, the once-a-second update and the server parameters.
#include "Data/GameData.h"

#include <ctime>
#include <utility>

#include "Common/EventDispatcher.h"
#include "Net/GameNetMessage.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/io/Settings.h"

namespace {

constexpr int LONGEST_PAUSE_SECONDS = 180;
constexpr int SECONDS_BETWEEN_SUGGESTIONS = 3600;
constexpr const char* SERVER_INDEX_KEY = "gameServer_index";

}  // namespace

GameData* GameData::m_Instance = nullptr;
uint32_t GameData::m_serverTime = 0;
int64_t GameData::m_serverTimeUpdateT = 0;
int64_t GameData::m_startT = 0;

GameData* GameData::getInstance() {
    if (!m_Instance) m_Instance = new GameData;
    return m_Instance;
}

// The pointer is cleared before the destructor runs, and the next getInstance makes a new model.
// The clock's static values stay.
void GameData::freeInstance() { delete std::exchange(m_Instance, nullptr); }

// The scheduled update captures this, so it must be gone before the model is.
GameData::~GameData() { engine::scheduler().unscheduleAll(this); }

void GameData::announce(int eventId, int64_t p1, int p2, int p3, int p4) { hx::raise(this, eventId, p1, p2, p3, p4); }

void GameData::start() {
    loadLocalNewFriendData();
    // Indexing creates a missing record, so both channels have one even before their first
    // message.
    for (const int channel : {CHAT_CONTACT_US, CHAT_WORLD}) m_friends[channel].chrId = channel;
    m_adBtnShowTime = engine::settings().getInt("showadbtn_lasttime");
    m_battleShowAdCount = engine::settings().getInt(BATTLE_AD_COUNT_KEY);

    engine::scheduler().unscheduleAll(this);
    engine::scheduler().schedule(this, "GameData::update", 0, [this](float dt) { update(dt); });
}

void GameData::update(float) {
    const int now = getTimeSecondNow();
    // The rest runs at most once per server second, however often the scheduler calls; seconds
    // missed between calls are not made up.
    if (now < m_nextUpdateTime) return;
    m_nextUpdateTime = int64_t{now} + 1;

    m_station.run(now);
    // Asked at 1000, the next request follows at 4601. The new time is stored before asking, so
    // that the updates in between do not ask again.
    if (static_cast<uint32_t>(m_localNewFriendTime) < static_cast<uint32_t>(now)) {
        setLocalNewFriendRefreshTime(static_cast<int>(int64_t{now} + SECONDS_BETWEEN_SUGGESTIONS));
        GameNetMessage::getInstance()->reqFindFriend();
    }
    if (m_refreshShopTime < now) refreshShopItem();
    // Many changes within a second cost one pass. Clearing the flag first lets a change made
    // during initStdData count for the next update.
    if (std::exchange(m_stdDataDirty, false)) initStdData();
    updateTask();
}

void GameData::onPause() {
    m_paused = true;
    m_pauseTime = engine::wallSeconds();
    engine::log("GameData::onPause() %ld", m_pauseTime);
}

bool GameData::onResume() {
    engine::log("GameData::onResume() %d %d", int{m_loginStarted}, int{m_paused});
    if (m_paused) {
        const int64_t now = engine::wallSeconds();
        engine::log("GameData::onResume()1 %ld", now);
        engine::log("GameData::onResume()2 %ld", now - m_pauseTime);
        // After 180 seconds away the game still resumes; after 181 the scene restarts.
        if (now - m_pauseTime > LONGEST_PAUSE_SECONDS) {
            announce(EVT_SCENE_RESTART);
            return false;
        }
    }
    m_paused = false;
    return true;
}

// The first reading starts the clock from the device's time, which stands in until the server has told its own.
int64_t GameData::monotonicNow() {
    const int64_t now = engine::monotonicMillis();
    // The flag belongs to the process, not to the model, so a new GameData does not set the clock
    // back to the device's time.
    if (static bool started = false; !std::exchange(started, true)) {
        m_serverTime = static_cast<uint32_t>(engine::wallSeconds());
        m_serverTimeUpdateT = m_startT = now;
    }
    return now;
}

int64_t GameData::getTickCount() {
    // Read in a statement of its own, because the very first call sets m_startT, which the
    // subtraction needs.
    const int64_t now = monotonicNow();
    return now - m_startT;
}

int64_t GameData::getTimeMilliSecondNow() {
    const int64_t now = monotonicNow();
    // If the server told 1000 and 2500 milliseconds have passed since, this gives 1002500, and
    // getTimeSecondNow gives 1002.
    return int64_t{m_serverTime} * 1000 + (now - m_serverTimeUpdateT);
}

int GameData::getTimeSecondNow() { return static_cast<int>(getTimeMilliSecondNow() / 1000); }

void GameData::setServerTime(unsigned seconds) {
    // Must come before the assignment below: on first use monotonicNow writes the device's time
    // into m_serverTime and would overwrite the server's.
    m_serverTimeUpdateT = monotonicNow();
    m_serverTime = seconds;
}

std::string GameData::tick2TimeString(int seconds) {
    const std::time_t time = seconds;
    std::tm local{};
    char text[32];
    localtime_r(&time, &local);
    return {text, std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local)};
}

// The unsigned sum wraps at INT_MAX instead of overflowing. As the counter starts at 10000, the
// first id is 10001 unless updateMaxID has raised it.
int GameData::getNewUUID() { return m_uuidCounter = static_cast<int>(m_uuidCounter + 1u); }

void GameData::updateMaxID(unsigned id) { m_uuidCounter = std::max(m_uuidCounter, static_cast<int>(id)); }

int GameData::loadGemeServer() { return m_gameServerIndex = engine::settings().getInt(SERVER_INDEX_KEY); }

void GameData::saveGameServer() { engine::settings().setInt(SERVER_INDEX_KEY, m_gameServerIndex); }

void GameData::onAlertS(int code, const std::string& text) {
    // This alert is known by its text, whatever its code, and is not stored.
    if (text == REQUEST_FAILED_ALERT) return announce(EVT_REQUEST_FAILED, code);
    // A warning is shown by the screen from which the fight would start, not as news.
    if (code == ALERT_WARNING) {
        m_fightWarning = text;
    } else {
        m_alertMsgs.push_back({code, text});
    }
    announce(EVT_SERVER_ALERT_TEXT, code);
}

void GameData::onLeftOut(int kind, int count) {
    if (count < 1) return;
    m_leftOut[kind] = clampToInt(int64_t{m_leftOut[kind]} + count);
    announce(EVT_RES_LEFT_OUT, kind, count);
}

void GameData::onKept(int kind, int count) {
    if (count < 1) return;
    // The building's gain must have been noted before this call. It is taken only if the kind
    // matches, and emptied so that a later report cannot use it again; without a match the
    // building stays unnamed and cameIn is 0.
    StoreKept kept = m_lastFromBuilding.kind == kind ? std::exchange(m_lastFromBuilding, {}) : StoreKept{kind};
    kept.waits = count;
    m_kept.push_back(kept);
    announce(EVT_RES_LEFT_OUT, kind, count);
}

void GameData::onGetParam(int type, int value) {
    switch (type) {
        case SERVER_PARAM_TASK:
            m_taskId = value;
            announce(EVT_TASK_LOADED);
            break;
        case SERVER_PARAM_RECHARGE_PACK_TIME:
            m_rechargePackTime = value == 0 ? 1 : value;  // never bought: a day long past
            announce(EVT_RECHARGE_PACK_LOADED);
            break;
        case SERVER_PARAM_SHOP_REFRESH_TIME:
            setRefreshShopTime(value);
            m_shopSellItems.clear();
            announce(EVT_SHOP_REFRESHED);
            break;
        case SERVER_PARAM_ATTACK_MON_COUNT: onAttackMonCountChange(value); break;
        case SERVER_PARAM_TASK_DONE: m_taskDone = value; break;
        case SERVER_PARAM_UNSEEN_RAIDS: m_unseenRaids = value; break;
        case SERVER_PARAM_BOX_COUNT: announce(EVT_BOX_COUNT_CHANGED, value, std::exchange(m_boxCount, value)); break;
    }
    // Raised after the parameter's own event, and also for a type that has no case above.
    announce(EVT_PARAM_LOADED, type, value);
}
