/*
 * Keeps the player's tasks, achievements, lucky draw, treasure boxes and rewarded ads in step with
 * the server. Requests go out through GameNetMessage; the handlers store what comes back in
 * GameData's members and announce events for the listeners. Some members carry state from one call
 * to a later one: m_taskId also tells whether the task must be asked for, m_openingBoxId links
 * openBox to its result, and m_adRewardItem passes from playADVideo through onADVideoReward to
 * getADReward.
 */
#include "Common/Events.h"
#include "Common/GameCfg.h"
#include "Common/Kinds.h"
#include "Data/GameData.h"
#include "Data/Records.h"
#include "Net/GameNetMessage.h"
#include "engine/core/Clock.h"

namespace {

constexpr int TASK_POLL_SECONDS = 2;
constexpr int SECONDS_BETWEEN_TASKS = 300;
constexpr int ACHIEVE_REMOVED = -1;

}  // namespace

// Tasks

void GameData::updateTask() {
    // A poll at second 100 sets the limit to 102, so the next one passes at 103. Even then
    // askForParamOnce sends a request only while m_taskId is PARAM_UNKNOWN.
    const int64_t now = engine::wallSeconds();
    if (now <= m_taskPollTime) return;
    m_taskPollTime = now + TASK_POLL_SECONDS;
    askForParamOnce(m_taskId, SERVER_PARAM_TASK);
}

void GameData::acceptTask() { GameNetMessage::getInstance()->reqAcceptTask(m_taskId); }

// A picture task compares m_taskDone with its first count; other tasks need each listed item or
// resource in full. One index reads both lists, so needCount must be at least as long as needItem.
// Entries with a kind or count below 1 are skipped, and a task left with none is ready.
bool GameData::isTaskReady() const {
    const _taskInfo* task = m_taskId > 0 ? GameCfg::getInstance()->getTaskInfo(m_taskId) : nullptr;
    if (!task) return false;
    if (task->isPictureTask()) return m_taskDone >= task->needCount[0];
    for (size_t i = 0; i < task->needItem.size(); ++i) {
        const int kind = task->needItem[i], needed = task->needCount[i];
        if (kind < 1 || needed < 1) continue;
        if ((isItemId(kind) ? getItemCount(kind) : getResource(kind)) < needed) return false;
    }
    return true;
}

void GameData::onAcceptTask(int taskId, int result) {
    if (result == RESULT_OK) {
        // Makes updateTask ask for the next task, but not before the pause is over: accepted at
        // second 1000, the first request can go out at 1301.
        m_taskId = PARAM_UNKNOWN;
        m_taskPollTime = engine::wallSeconds() + SECONDS_BETWEEN_TASKS;
    }
    announce(EVT_ACCEPT_TASK_RESULT, taskId, result);
}

// Achievements

void GameData::loadAchieveData() {
    if (!takeReloadTurn(m_achieveLoadTime)) return;
    // Emptied before the request, because onAchieve then fills the list one entry at a time.
    m_achieves.clear();
    GameNetMessage::getInstance()->reqAchieve();
}

GameData::_AchieveData* GameData::getAchieve(int id) { return findFirst(m_achieves, &_AchieveData::id, id); }

// A value of -1 takes the entry out, a known id gets the new value, and an unknown id is added. Id
// 0 is dropped without an event.
void GameData::onAchieve(int id, int value) {
    if (id == 0) return;
    if (value == ACHIEVE_REMOVED) {
        takeFirst(m_achieves, &_AchieveData::id, id);
    } else if (_AchieveData* held = getAchieve(id)) {
        held->value = value;
    } else {
        m_achieves.push_back({id, value});
    }
    announce(EVT_ACHIEVE_CHANGED, id, value);
}

// The claim shows through the resource, item and progress messages that come with it.
void GameData::onAchieveComplete(int /*id*/, int /*result*/) {}

// The lucky draw

void GameData::onLoadLuckDraw(int value1, int value2, int goldCost, int value4, int goldRuns, int ticketItem) {
    m_luckDrawValue1 = value1;
    m_luckDrawValue2 = value2;
    m_luckDrawGoldCost = goldCost;
    m_luckDrawValue4 = value4;
    m_luckDrawGoldRuns = goldRuns;
    m_luckDrawTicketItem = ticketItem;
    announce(EVT_LUCKDRAW_PASSERBY_LOADED);
}

void GameData::onLuckDraw(int result) { announce(EVT_LUCK_DRAW_RESULT, result); }

// Treasure boxes

GameData::_boxData* GameData::getBox(int id) { return findFirst(m_boxes, &_boxData::id, id); }

void GameData::newBox(int id, int value, short x, short y) {
    // A box that is already held keeps its value and place, and is not announced again.
    if (getBox(id)) return;
    updateMaxID(id);
    m_boxes.push_back({id, value, x, y});
    announce(EVT_BOX_CHANGED, id, BOX_ADDED);
}

void GameData::openBox(int id) {
    // Neither the request nor its result carries an id, so it is kept here for onOpenBoxResult.
    // Only one opening may be under way at a time.
    m_openingBoxId = id;
    GameNetMessage::getInstance()->reqOpenBox();
}

void GameData::onOpenBoxResult(int result, int amount) {
    if (result != RESULT_OK) return;
    // Must come before the reset below, or listeners would be told of box 0.
    announce(EVT_BOX_CHANGED, m_openingBoxId, BOX_OPENED, amount);
    m_openingBoxId = 0;
}

// Rewarded ads

void GameData::onLoadAd(int watched, int dailyLimit, int cooldown, const AdRewards& kinds, const AdRewards& counts) {
    m_adWatchCount = watched;
    m_adDailyLimit = dailyLimit;
    m_adCooldown = cooldown;
    m_adRewardKind = kinds;
    m_adRewardCount = counts;
    announce(EVT_AD_STATE_LOADED);
}

void GameData::onADVideoReward() {
    std::vector<int> eligible;
    for (const auto& [id, item] : GameCfg::getInstance()->m_itemInfos) {
        if (item.adFlag > 0) eligible.push_back(id);
    }
    // With nothing to choose from there is no valid index to draw.
    if (eligible.empty()) return;
    m_adRewardItem = eligible[randomIndex(eligible)];
    announce(EVT_AD_REWARD_ITEM, m_adRewardItem, 1);
}

// Clears the last reward, so that getADReward stays silent until onADVideoReward has drawn a new
// one.
void GameData::playADVideo() { m_adRewardItem = 0; }

void GameData::getADReward() {
    if (m_adRewardItem > 0) announce(EVT_AD_REWARD_READY, m_adRewardItem, 1, 1);
}
