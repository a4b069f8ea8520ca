/*
 * Lists the dungeons, one row each, and starts an attack on the tapped one. Rows are drawn at once
 * from the progress already held; progress and odds that arrive later as events update the row
 * whose tag is the dungeon's id. The cooldown is computed from the clock when a row is drawn, then
 * counted down each second in the tag of its label. An attack goes through a question first, and a
 * warning from the server leads to a second one.
 */
#include "Dialogs/Battle/DialogFuben.h"

#include "Common/GameCfg.h"
#include "Data/GameData.h"
#include "Data/Numbers.h"
#include "Dialogs/Battle/FightQuestion.h"
#include "Dialogs/Battle/FightWarning.h"
#include "Dialogs/Framework/DialogTools.h"
#include "Net/GameNetMessage.h"
#include "engine/core/Clock.h"

using namespace engine;

namespace {

constexpr const char* COUNTDOWN = "DialogFuben::updatesec";

// An attack at second 1000 with a cooldown of 300 leaves 200 at second 1100. Without progress the
// last attack counts as second 0, long past, so the result is 0 for any ordinary cooldown.
int cooldownLeft(const _FubenInfo& stage) {
    const GameData::_FubenData* progress = GameData::getInstance()->getFubenData(stage.id);
    const int64_t lastAttack = progress ? progress->lastAttackTime : 0;
    return static_cast<int>(std::max<int64_t>(lastAttack + stage.cooldown - wallSeconds(), 0));
}

/// The label's tag keeps the seconds.
void showCooldown(Widget* row, int seconds) {
    Widgets(row)
        .setTag("text_cd", seconds)
        .setNumber("text_cd", seconds)
        .setVisible("text_cd", seconds > 0)
        .setEnabled("btn_attack", seconds < 1);
}

void showRewards(Widget* row, const _monGenInfo& leader) {
    for (size_t i = 0; i < leader.dropItem.size(); ++i) {
        fillRewardSlot(Widgets(row), format("p_item%d", i), leader.dropItem[i], leader.dropCount[i]);
    }
}

}  // namespace

bool DialogFuben::init() { return initWithCSBFile("dlg_fuben.csb") && (m_listView = ui().prepareList("lv_achieve")); }

void DialogFuben::onShow() {
    Dialog::onShow();
    addEventListeners({EVT_FUBEN_PROGRESS, EVT_FUBEN_ATTACK_RESULT, EVT_FIGHT_ODDS});
    // The timer calls into this dialog, so onClose takes it off under the same name.
    schedule(COUNTDOWN, 1, [this](float) { updatesec(); });
    reload();
}

bool DialogFuben::onClose() {
    unschedule(COUNTDOWN);
    return ListeningDialog::onClose();
}

void DialogFuben::handleEvent(void*, const hx::_Event& event) {
    // A warned attack is also a result below RESULT_OK if its code is, so this test and the next
    // are separate and may both apply.
    if (event.id == EVT_FUBEN_ATTACK_RESULT && event.p2 < RESULT_OK) toastResult("S_BUFENATTACK_FAIL_", event.p2);
    if (event.id == EVT_FUBEN_ATTACK_RESULT && event.p2 == ATTACK_WARNED) {
        const int stage = static_cast<int>(event.p1);
        // The stage is captured by value, because the player answers after this event is gone.
        confirmFightWarning(parent(), [stage] { GameNetMessage::getInstance()->reqFubenAttack(stage); });
    }
    if (event.id == EVT_FIGHT_ODDS && event.p1 == FIGHT_DUNGEON) return showOdds(GameData::getInstance()->m_fightOdds);
    if (event.id != EVT_FUBEN_PROGRESS) return;
    // Progress for a dungeon that the tables don't have is ignored.
    if (const _FubenInfo* stage = GameCfg::getInstance()->getFuben(static_cast<int>(event.p1))) {
        showLine(stage->id, cooldownLeft(*stage), stage->monGenId);
    }
}

void DialogFuben::reload() {
    m_listView->removeAllRows();
    for (const _FubenInfo& stage : GameCfg::getInstance()->m_fubenList) {
        // Drawn before loadFubenData is called, so the list isn't blank while the server is asked.
        showLine(stage.id, cooldownLeft(stage), stage.monGenId);
        GameData::getInstance()->askFightOdds(FIGHT_DUNGEON, stage.id);  // each row says how the squad stands there
    }
    GameData::getInstance()->loadFubenData();
}

void DialogFuben::showLine(int id, int remainingSeconds, int monGroup) {
    // Looking the row up by tag lets a progress event refresh it in place; a new row is added only
    // for an id not yet shown.
    Widget* row = m_listView->rowByTag(id);
    if (!row) row = m_listView->addRow();
    row->setTag(id);
    Widgets(row)
        .setText("text_title", LStrings::get(format("S_FUBEN_%d_TITLE", id)))
        .setPicture("img_stage", format("ui_fuben_%d.png", id))
        .setTag("btn_attack", id)
        .onSilentTap("btn_attack", [this](Widget* sender) { onListBtnClick(sender); });
    const auto* monsters = GameCfg::getInstance()->getMonGenList(monGroup);
    // The rewards shown are those of the group's first monster; with no monsters the slots are
    // left untouched.
    if (monsters && !monsters->empty()) showRewards(row, monsters->front());
    showCooldown(row, remainingSeconds);
}

void DialogFuben::showOdds(const FightOdds& odds) {
    // Odds may come for a dungeon without a row, and are then dropped.
    if (Widget* row = m_listView->rowByTag(odds.id)) {
        Widgets(row).setText("text_odds", fightOddsWords(odds)).setTextColor("text_odds", fightOddsColor(odds));
    }
}

void DialogFuben::updatesec() {
    for (Widget* row : m_listView->rows()) {
        const Widget* label = Widgets(row).get("text_cd");
        // The step from 1 to 0 hides the label and enables the button. Rows at 0 are skipped, so
        // the count never goes negative.
        if (label && label->tag() > 0) showCooldown(row, label->tag() - 1);
    }
}

void DialogFuben::onListBtnClick(Widget* sender) {
    const int stage = sender->tag();
    askBeforeFight(parent(), FIGHT_DUNGEON, stage, LStrings::get(format("S_FUBEN_%d_TITLE", stage)),
                   [stage] { GameNetMessage::getInstance()->reqFubenAttack(stage); });
}
