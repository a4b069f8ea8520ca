/*
 * Runs the reward side of the HUD: the ad button, the task banner, the achievement badge and the
 * dialogs behind them. Button presses open dialogs directly, while data changes reach the update
 * and check methods, which decide what to show. The time of the next ad button is shared through
 * GameData, and m_autoLoginDay lets the login dialog open by itself until it has opened once.
 */
#include "Common/GameCfg.h"
#include "Common/LStrings.h"
#include "Common/MusicManager.h"
#include "Common/TalkIds.h"
#include "Dialogs/Rewards/AchievementDialogs.h"
#include "Dialogs/Rewards/AdDialogs.h"
#include "Dialogs/Rewards/BoxDialogs.h"
#include "Dialogs/Rewards/DialogLuckDraw.h"
#include "Dialogs/Rewards/DialogTask.h"
#include "UI/GameUILayer.h"
#include "engine/action/Actions.h"
#include "engine/core/Clock.h"
#include "engine/io/Settings.h"

using namespace engine;

namespace {

// In seconds: 10 minutes before the button first appears.
constexpr int FIRST_AD_WAIT = 600;
// In seconds: 30 minutes, counted from the press on the button.
constexpr int NEXT_AD_WAIT = 1800;
/// Its banner bounces, so that a newcomer finds it.
constexpr int FIRST_TASK = 1;
constexpr int BOUNCE_PAUSE = 5;

void postponeAd(int seconds) {
    int& showTime = GameData::getInstance()->m_adBtnShowTime;
    // Added in 64 bits and clamped, so a late clock cannot overflow the stored int.
    showTime = clampToInt(int64_t{GameData::getTimeSecondNow()} + seconds);
    settings().setInt("showadbtn_lasttime", showTime);
}

/// The badge waits until the progress has passed the target. An achievement without a row never lights it.
bool isReady(const GameData::_AchieveData& progress) {
    const _AchieveInfo* row = GameCfg::getInstance()->getAchieveInfo(progress.id);
    return row && progress.value > row->target;
}

}  // namespace

void GameUILayer::onRewardsButton(Widget* sender) {
    if (sender == m_taskPanel) showNew<DialogTask>(this);
    if (sender == m_btnBox) showNew<DialogMasterBox>(this);
    if (sender == m_btnFindBox) showNew<DialogFindBox>(this);
    if (sender == m_btnLuckDraw) showNew<DialogLuckDraw>(this);
    // Once opened by hand it no longer opens by itself, or a claim in it could open a second one on top.
    if (sender == m_btnLoginDay && showNew<DialogLoginDay>(this)) m_autoLoginDay = false;
    if (sender == m_btnAchieve) showNew<DialogAchievement>(this, [this](Ref*, int) { checkAllAchieve(); });
    if (sender == m_btnAd) {
        showAdDialog();
        postponeAd(NEXT_AD_WAIT);
    }
}

void GameUILayer::showAdDialog() { showNew<DialogADNew>(this); }

void GameUILayer::updateAdButton() {
    std::string unlock;
    if (!LStrings::getvalue("S_ADBTN_UNLOCK", unlock) || unlock != "1" || m_btnAd->isVisible()) return;
    const auto showTime = static_cast<unsigned>(GameData::getInstance()->m_adBtnShowTime);
    if (static_cast<unsigned>(GameData::getTimeSecondNow()) <= showTime) return;
    // Zero means that no wait was ever set. It passes the time check above, so it must be caught
    // before the button is shown: at second 1000 it sets 1600, and the button can appear from
    // 1601.
    if (showTime == 0) return postponeAd(FIRST_AD_WAIT);
    showButton(m_btnAd);
}

void GameUILayer::updateTask() {
    const int id = GameData::getInstance()->m_taskId;
    if (id < 1) return m_taskPanel->setVisible(false);

    // The panel's tag remembers the task on show, so repeated updates for the same task do not
    // replay the entrance and its sound.
    if (!m_taskPanel->isVisible() || m_taskPanel->tag() != id) {
        m_taskPanel->setTag(id);
        if (const _taskInfo* task = GameCfg::getInstance()->getTaskInfo(id)) {
            Widgets(m_taskPanel).setText("txt_tasktitle", LStrings::get(task->title));
            popIn(m_taskPanel);
            MusicManager::getInstance()->playEff("task");
            if (task->isProwlerTask()) hx::raise(this, EVT_HELP_TALK, TALK_FENCE_TASK);
        }
    }
    showTaskReady();
    // One run of the bounce lasts 3 * 0.2 = 0.6 seconds, and the stored time keeps frequent
    // updates from starting another within 5.
    if (id == FIRST_TASK && m_taskBounceTime < wallSeconds()) {
        m_taskBounceTime = wallSeconds() + BOUNCE_PAUSE;
        m_taskPanel->run(act::repeat(act::sequence({act::scaleTo(0.1f, 0.8f), act::scaleTo(0.1f, 1)}), 3));
    }
}

void GameUILayer::showTaskReady() {
    Widgets(m_taskPanel).setVisible("img_taskready", GameData::getInstance()->isTaskReady());
}

void GameUILayer::preloadAchieve() { GameData::getInstance()->loadAchieveData(); }

void GameUILayer::checkAchieve(int achieveId) {
    const GameData::_AchieveData* progress = GameData::getInstance()->getAchieve(achieveId);
    if (!progress || !isReady(*progress)) return;
    showButton(m_imgNewAchieve);

    if (!m_autoLoginDay || playerLevel() < GameCfg::logindaylevel) return;
    m_btnLoginDay->setVisible(true);
    // isReady has already found this row, so the lookup needs no null check.
    if (GameCfg::getInstance()->getAchieveInfo(achieveId)->kind != _AchieveInfo::LOGIN_CHAIN) return;
    // The flag stays set if the dialog did not open, which leaves a later achievement event to try
    // again.
    m_autoLoginDay = !showNew<DialogLoginDay>(this);
}

void GameUILayer::checkAllAchieve() {
    // The badge stands for all achievements together, so it goes out only when none of them is
    // ready.
    if (std::ranges::any_of(GameData::getInstance()->m_achieves, isReady)) {
        showButton(m_imgNewAchieve);
    } else if (m_imgNewAchieve) {
        m_imgNewAchieve->setVisible(false);
    }
}
