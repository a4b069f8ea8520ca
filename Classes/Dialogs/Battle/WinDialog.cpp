#include "Dialogs/Battle/WinDialog.h"

#include "Common/Kinds.h"
#include "Common/LStrings.h"
#include "Common/MusicManager.h"
#include "Common/TalkIds.h"
#include "Data/GameData.h"
#include "Dialogs/Framework/DialogTools.h"
#include "Dialogs/People/RoleViews.h"
#include "Net/GameNetMessage.h"

using namespace engine;

namespace {

std::string withSign(int change) { return format(change > 0 ? "+%d" : "%d", change); }

/// Calls `add(kind, amount)` for each of gold, wood, stone and steel that the last battle brought.
template <class Add>
void forEachResourceWon(Add add) {
    const BattleResult& result = GameData::getInstance()->m_battleResult;
    for (int kind = ResKind::Gold; kind <= ResKind::Steel; ++kind) {
        if (const int amount = result[BATTLE_RESULT_GOLD + kind - ResKind::Gold]; amount > 0) add(kind, amount);
    }
}

}  // namespace

bool WinDialog::init() {
    if (!initWithCSBFile("ui/dlg_win.csb")) return false;
    ui().onTap("btn_return", [this] { close(); });
    ui().onTap("btn_showad", [this] { m_ad.play([this](int code) { onAdComplate(code); }); });
    m_btnReturn = ui().get("btn_return");
    m_btnShowAd = ui().get("btn_showad");
    m_textTitle = ui().get<Text>("text_title");
    m_textPrize = ui().get("text_prize");
    m_textHappiness = ui().get<Text>("text_happiness");
    m_textHeart = ui().get<Text>("text_heart");
    m_lvPrizes = ui().prepareList("lv_prizes");
    m_lvDeath = ui().prepareList("lv_death");
    m_lvReward = ui().prepareList("lv_reward");
    return m_btnReturn && m_btnShowAd && m_textTitle && m_textPrize && m_textHappiness && m_textHeart && m_lvPrizes &&
           m_lvDeath && m_lvReward;
}

void WinDialog::show(Node* parent, bool won, int /*value*/) {
    m_won = won;
    Dialog::show(parent);
    MusicManager::getInstance()->stopBGMusic();
    MusicManager::getInstance()->playEff(won ? "victory" : "fail");
    // The guide's words fit the enemy: a raid is won against another mayor's defenders, not zombies.
    const bool raid = GameData::getInstance()->m_battleType == BATTLE_TYPE_RAID;
    if (won) hx::raise(this, EVT_HELP_TALK, raid ? TALK_RAID_VICTORY : TALK_VICTORY);
}

void WinDialog::onShow() {
    Dialog::onShow();
    for (ListView* list : {m_lvPrizes, m_lvDeath, m_lvReward}) {
        list->removeAllRows();
        list->scrollToStart();
    }
    m_prizeCounts.clear();
    const int type = GameData::getInstance()->m_battleType;
    const bool againstZombies = type == BATTLE_TYPE_TOWN || type == BATTLE_TYPE_DUNGEON;
    m_btnShowAd->setVisible(m_won && againstZombies);
    m_lvReward->setVisible(m_won && !againstZombies);  // it lies over the prizes, and would take their drags
    if (m_won) againstZombies ? showPrizes() : showLoot();
    showOutcome();
    showFallen();
    // Taken whether won or not, so that it is not told again after the dialog.
    ui().setText("text_left_out", leftOutText(GameData::getInstance()->takeLeftOut()));
    addEventListener(EVT_WIN_REWARD_ITEM);
}

void WinDialog::showOutcome() {
    const BattleResult& result = GameData::getInstance()->m_battleResult;
    m_textTitle->setText(LStrings::get(m_won ? "S_WIN_1" : "S_WIN_0"));
    m_lvPrizes->setVisible(m_won);
    m_textPrize->setVisible(!m_won);
    ui().setVisible("p_victory", m_won).setVisible("p_defeat", !m_won);
    m_textHappiness->setText(withSign(result[BATTLE_RESULT_HAPPINESS]));
    m_textHeart->setText(withSign(result[BATTLE_RESULT_HEART]));
}

void WinDialog::showPrizes() {
    for (const auto& [id, drop] : GameData::getInstance()->m_dropItems) showDropItem(drop.itemId, drop.count);
    forEachResourceWon([this](int kind, int amount) { showDropItem(kind, amount); });
}

void WinDialog::showLoot() {
    forEachResourceWon([this](int kind, int amount) {
        Widgets(m_lvReward->addRow()).setIcon("img_icon", kind).setNumber("txt_count", amount);
    });
}

// Whoever fell is wounded, unless the server has taken them for good.
void WinDialog::showFallen() {
    bool anyKilled = false;
    for (const auto& [id, role] : GameData::getInstance()->m_deadRoles) {
        const Widgets row(m_lvDeath->addRow());
        row.setPicture("img", roleHeadFrame(role.def)).setText("name", role.name);
        row.setVisible("txt_wounded", !role.lost).setVisible("txt_lost", role.lost);
        if (auto* portrait = row.get<Image>("img")) portrait->setGrey(role.lost);
        anyKilled |= role.lost;
    }
    const bool nobodyFell = m_lvDeath->rowCount() == 0;
    ui().setVisible("text_nodeath", nobodyFell);
    ui().setText("text_fallen_note",
                 nobodyFell ? "" : LStrings::get(anyKilled ? "S_WIN_FALLEN_KILLED" : "S_WIN_FALLEN_WOUNDED"));
}

// The doubling sends every kind again: its slot shows the sum, so the row keeps one slot per kind.
void WinDialog::showDropItem(int itemId, int count) {
    const auto [counted, isNew] = m_prizeCounts.try_emplace(itemId, 0);
    counted->second += count;
    Widget* slot = isNew ? m_lvPrizes->addRow() : m_lvPrizes->rowByTag(itemId);
    if (!slot) return;
    if (isNew) slot->setTag(itemId);
    Widgets(slot).setIcon("img", itemId).setNumber("count", counted->second);
}

bool WinDialog::onClose() {
    if (m_closeCallback) m_closeCallback();
    return Dialog::onClose();
}

void WinDialog::onAdComplate(int code) {
    if (code != AD_REWARDED) return;
    GameNetMessage::getInstance()->reqGetPvpRewardDouble();
    m_btnShowAd->setVisible(false);
}

void WinDialog::handleEvent(void*, const hx::_Event& event) {
    // While it is closed, the next showing reads the rewards from GameData.
    if (event.id != EVT_WIN_REWARD_ITEM || !isOpen()) return;
    const bool isNew = !m_prizeCounts.contains(static_cast<int>(event.p1));
    showDropItem(static_cast<int>(event.p1), event.p2);
    // A kind that the row had not shown yet comes into view; a slot that only grows leaves the row where it is.
    if (isNew && m_lvPrizes->rowCount() > 0) m_lvPrizes->scrollIntoView(*m_lvPrizes->row(m_lvPrizes->rowCount() - 1));
}
