/*
 * Lists achievements and log-in days with their progress, and claims their rewards. A tap leads to
 * claim(), which notes the id and sends the request; the rows stay as they are until
 * EVT_ACHIEVE_CHANGED arrives with the achievement's id in p1. A negative p2 means that the
 * achievement was removed, and tellClaimed() then announces the reward if it was the one asked
 * for. DialogAchievement updates single rows, while DialogLoginDay rebuilds its list from the
 * chain.
 */
#include "Dialogs/Rewards/AchievementDialogs.h"

#include <algorithm>
#include <map>
#include <utility>

#include "Common/GameCfg.h"
#include "Dialogs/Framework/DialogTools.h"
#include "Net/GameNetMessage.h"

using namespace engine;

namespace {

constexpr int MOST_DAYS_SHOWN = 7;

const _AchieveInfo* infoOf(int achieveId) { return GameCfg::getInstance()->getAchieveInfo(achieveId); }

bool isLoginDay(int achieveId) { return infoOf(achieveId) && infoOf(achieveId)->kind == _AchieveInfo::LOGIN_CHAIN; }

/// The log-in days in their order: the chain from the day that no other day leads to.
std::vector<const _AchieveInfo*> loginChain() {
    const auto& rows = GameCfg::getInstance()->m_achieveList;
    const auto isDay = [](const _AchieveInfo& row) { return row.kind == _AchieveInfo::LOGIN_CHAIN; };
    // Where 11 leads to 12 and 12 to 13, only 11 is nobody's next, so the chain starts there. If
    // the days form a closed ring, none qualifies and the chain is empty.
    const auto first = std::ranges::find_if(rows, [&](const _AchieveInfo& day) {
        return isDay(day) && std::ranges::none_of(rows, [&](const _AchieveInfo& row) {
                   return isDay(row) && row.next == day.id;
               });
    });
    std::vector<const _AchieveInfo*> chain;
    // The walk ends at a next that has no row. The limit on the length stops it should the links
    // run in a circle further on.
    for (const _AchieveInfo* day = first == rows.end() ? nullptr : &*first; day && chain.size() < rows.size();
         day = infoOf(day->next)) {
        chain.push_back(day);
    }
    return chain;
}

}  // namespace

bool AchieveListDialog::initList(const std::string& csbPath) {
    if (!initWithCSBFile(csbPath)) return false;
    m_listView = ui().prepareList("lv_achieve");
    // The row model is required as well, because addRow() results are used without a null check.
    return m_listView && m_listView->rowModel();
}

void AchieveListDialog::claim(int achieveId) {
    const _AchieveInfo* info = infoOf(achieveId);
    if (!info) return;
    takeOrAsk(this, rewardCounts(info->rewardKind, info->rewardCount), [this, achieveId] {
        // Noted only together with the request, so a claim that takeOrAsk() does not let through
        // leaves no id waiting for an answer.
        m_claimed = achieveId;
        GameNetMessage::getInstance()->reqAchieveComplete(achieveId);
    });
}

void AchieveListDialog::tellClaimed(int achieveId) {
    if (const _AchieveInfo* info = infoOf(achieveId); info && std::exchange(m_claimed, 0) == achieveId) {
        // What came in: the full store's toast says what did not.
        std::map<int, int> cameIn = rewardCounts(info->rewardKind, info->rewardCount);
        // What found no room is taken off: of 100 granted with 30 left out, the toast tells 70.
        for (const auto& [kind, lost] : GameData::getInstance()->leftOut()) cameIn[kind] -= lost;
        const std::string list = rewardsText(cameIn);
        if (!list.empty()) toast(LStrings::format("S_REWARD_GOT", list));
    }
}

void AchieveListDialog::removeRowOf(int achieveId) {
    tellClaimed(achieveId);
    m_listView->removeRow(m_listView->indexOf(m_listView->rowByTag(achieveId)));
}

void AchieveListDialog::updateEmptyNote() { ui().optional().setVisible("p_empty", m_listView->rowCount() == 0); }

// Achievements

void DialogAchievement::onShow() {
    Dialog::onShow();
    addEventListener(EVT_ACHIEVE_CHANGED);
    GameData::getInstance()->loadAchieveData();
    m_listView->removeAllRows();
    // Those that can be claimed stand first, where they are seen, before those still under way.
    std::vector<const GameData::_AchieveData*> records;
    // Pointers are sorted instead of the records, whose order in GameData stays untouched.
    for (const GameData::_AchieveData& record : GameData::getInstance()->m_achieves) records.push_back(&record);
    // Stable, so both groups keep their order: of 3/5, 5/5, 1/2 and 2/2, the second and the fourth
    // move to the front. A record without a row falls into the rear group, and onAchieve() skips
    // it.
    std::ranges::stable_partition(records, [](const GameData::_AchieveData* record) {
        const _AchieveInfo* info = infoOf(record->id);
        return info && record->value >= info->target;
    });
    for (const GameData::_AchieveData* record : records) onAchieve(*record);
    updateEmptyNote();
}

void DialogAchievement::handleEvent(void*, const hx::_Event& event) {
    if (event.id != EVT_ACHIEVE_CHANGED) return;
    const int id = static_cast<int>(event.p1);
    if (event.p2 < 0) {
        removeRowOf(id);
    } else if (const GameData::_AchieveData* record = GameData::getInstance()->getAchieve(id)) {
        // Changes the row if there is one and adds it otherwise, so progress on a new achievement
        // needs no case of its own.
        onAchieve(*record);
    }
    updateEmptyNote();
}

void DialogAchievement::onAchieve(const GameData::_AchieveData& record) {
    const _AchieveInfo* info = infoOf(record.id);
    // Log-in days have records in the same store but are shown by DialogLoginDay.
    if (!info || isLoginDay(record.id)) return;
    Widget* row = m_listView->rowByTag(record.id);
    // An existing row keeps its place, even when it has just become claimable; the sorting is done
    // only in onShow(). The bar stands at 75 for 3 of 4, and the lower bound of 1 on the target
    // avoids a division by zero.
    Widgets(row ? row : addRow(record.id))
        .setText("text_val", counterText(record.value, info->target))
        .setPercent("bar_progress", 100.f * record.value / std::max(info->target, 1))
        .setNumber("txt_count", info->count)
        .setEnabled("btn_get", record.value >= info->target);
}

Widget* DialogAchievement::addRow(int achieveId) {
    Widget* row = m_listView->addRow();
    row->setTag(achieveId);
    // Texts are found by id: achievement 12 takes its title from S_ACHIEVE_NAME_12. What depends
    // on progress is left to onAchieve().
    Widgets(row)
        .setText("text_title", LStrings::get(format("S_ACHIEVE_NAME_%d", achieveId)))
        .setText("text_desc", LStrings::get(format("S_ACHIEVE_DESC_%d", achieveId)))
        .setTag("btn_get", achieveId)
        .onSilentTap("btn_get", [this, achieveId] { claim(achieveId); });
    return row;
}

// Log-in days

void DialogLoginDay::onShow() {
    Dialog::onShow();
    addEventListener(EVT_ACHIEVE_CHANGED);
    reload();
    updateEmptyNote();
}

void DialogLoginDay::handleEvent(void*, const hx::_Event& event) {
    const int id = static_cast<int>(event.p1);
    if (event.id != EVT_ACHIEVE_CHANGED || !isLoginDay(id)) return;
    if (event.p2 < 0) tellClaimed(id);
    // Rebuilt as a whole, since one claimed day changes the marks and may shift which days fit.
    reload();
    updateEmptyNote();
}

// The days already claimed keep their place, marked, before the one to claim next and those after it.
void DialogLoginDay::reload() {
    m_listView->removeAllRows();
    const auto& records = GameData::getInstance()->m_achieves;
    const auto current = std::ranges::find_if(records, isLoginDay, &GameData::_AchieveData::id);
    if (current == records.end()) return;
    // Kept for onListBtnClick(), which claims this day whichever button was tapped.
    m_currentId = current->id;
    const std::vector<const _AchieveInfo*> chain = loginChain();
    const auto next = std::ranges::find(chain, m_currentId, &_AchieveInfo::id);
    // A current day outside the chain has no known predecessors, so the list starts with it,
    // follows the next links and marks nothing as claimed.
    if (next == chain.end()) {
        for (auto* day = infoOf(m_currentId); day && m_listView->rowCount() < MOST_DAYS_SHOWN; day = infoOf(day->next))
            showLine(*day, current->value, false);
        return;
    }
    // In a chain longer than the row, the days to come go first.
    const auto from = std::max(chain.begin(), std::min(next, chain.end() - std::min<ptrdiff_t>(MOST_DAYS_SHOWN, std::ssize(chain))));
    // With ten days and the current one at index 1, the list shows indices 1 to 7. With the
    // current one at index 8 it starts at 10 - 7 = 3, so that the row stays full, and 3 to 7 are
    // marked as claimed. A chain of up to seven is shown from its beginning.
    for (auto day = from; day != chain.end() && m_listView->rowCount() < MOST_DAYS_SHOWN; ++day)
        showLine(**day, current->value, day < next);
}

void DialogLoginDay::showLine(const _AchieveInfo& entry, int progress, bool claimed) {
    Widget* row = m_listView->addRow();
    row->setTag(entry.id);
    const Widgets line(row);
    // A day that cannot be claimed yet says when it can: a day is counted on each day of play.
    const int daysToCome = entry.target - progress;
    // For a target of 5, progress 3 gives "in 2 days", progress 4 gives "tomorrow", and 5 or more
    // gives the claim text.
    const std::string claim = daysToCome <= 0   ? LStrings::get("S_REWARD_CLAIM")
                              : daysToCome == 1 ? LStrings::get("S_LOGINDAY_TOMORROW")
                                                : LStrings::format("S_LOGINDAY_IN_DAYS", daysToCome);
    line.setText("text_title", LStrings::format("S_LOGINDAY_ACHIEVE_TITLE", entry.target))
        .setText("btn_get", claim)
        .setVisible("btn_get", !claimed)
        .setVisible("p_claimed", claimed)
        .setEnabled("btn_get", !claimed && progress >= entry.target)
        .setTag("btn_get", entry.id)
        .onSilentTap("btn_get", [this] { onListBtnClick(); });
    // Reward i goes into the slot p_item followed by i, so the layout's names must count up from
    // p_item0.
    for (int i = 0; i < std::ssize(entry.rewardKind); ++i) {
        fillRewardSlot(line, format("p_item%d", i), entry.rewardKind[i], entry.rewardCount[i]);
    }
}

// Whichever day was tapped: they are claimed in order.
void DialogLoginDay::onListBtnClick() { claim(m_currentId); }
