#include "Dialogs/Battle/WinDialog.h"

#include <algorithm>

#include "Common/GameCfg.h"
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

/// A share that did not all fit shows how much did, in the warm colour of a warning on a dark plate.
constexpr Color SHORT_SHARE{0xFF, 0xD6, 0x62};

/// Calls `add(kind, amount)` for each of gold, wood, stone and steel that the last battle brought into the stores.
template <class Add>
void forEachResourceWon(Add add) {
    const BattleResult& result = GameData::getInstance()->m_battleResult;
    for (int kind = ResKind::Gold; kind <= ResKind::Steel; ++kind) add(kind, result[BATTLE_RESULT_GOLD + kind - ResKind::Gold]);
}

/// What a dungeon is fought for, as its dialog shows it: the leader's drops, the keepsake first. Empty elsewhere.
std::vector<int> stageRewards() {
    const GameData& data = *GameData::getInstance();
    if (data.m_battleType != BATTLE_TYPE_DUNGEON || data.m_battleId <= DUNGEON_BATTLE_ID_BASE) return {};
    const GameCfg& tables = *GameCfg::getInstance();
    const _FubenInfo* stage = tables.getFuben(data.m_battleId - DUNGEON_BATTLE_ID_BASE);
    const auto* monsters = stage ? tables.getMonGenList(stage->monGenId) : nullptr;
    if (!monsters || monsters->empty()) return {};
    std::vector<int> kinds;
    for (const int kind : monsters->front().dropItem) {
        if (kind > 0) kinds.push_back(kind);
    }
    return kinds;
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
    m_spoils.clear();
    m_leftOut = GameData::getInstance()->takeLeftOut();  // taken whether won or not, so that it is not told again
    m_firstKinds = stageRewards();
    const int type = GameData::getInstance()->m_battleType;
    const bool againstZombies = type == BATTLE_TYPE_TOWN || type == BATTLE_TYPE_DUNGEON;
    m_btnShowAd->setVisible(m_won && againstZombies);
    m_lvReward->setVisible(m_won && !againstZombies);  // it lies over the prizes, and would take their drags
    if (m_won) againstZombies ? showPrizes() : showLoot();
    showOutcome();
    showFallen();
    showLeftOut();
    addEventListener(EVT_WIN_REWARD_ITEM);
    addEventListener(EVT_RES_LEFT_OUT);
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
    for (const auto& [id, drop] : GameData::getInstance()->m_dropItems) addSpoil(*m_lvPrizes, drop.itemId, drop.count, 0);
    forEachResourceWon([this](int kind, int amount) { addSpoil(*m_lvPrizes, kind, amount, m_leftOut[kind]); });
}

void WinDialog::showLoot() {
    forEachResourceWon([this](int kind, int amount) { addSpoil(*m_lvReward, kind, amount, m_leftOut[kind]); });
}

// Whoever fell is wounded, unless the server has taken them for good; whoever is gone stands first, so that a long
// row never hides him.
void WinDialog::showFallen() {
    bool anyKilled = false;
    for (const bool lost : {true, false}) {
        for (const auto& [id, role] : GameData::getInstance()->m_deadRoles) {
            if (role.lost != lost) continue;
            const Widgets row(m_lvDeath->addRow());
            row.setPicture("img", roleHeadFrame(role.def)).setText("name", role.name);
            row.setVisible("txt_wounded", !role.lost).setVisible("txt_lost", role.lost);
            if (auto* portrait = row.get<Image>("img")) portrait->setGrey(role.lost);
            anyKilled |= role.lost;
        }
    }
    const bool nobodyFell = m_lvDeath->rowCount() == 0;
    ui().setVisible("text_nodeath", nobodyFell);
    ui().setText("text_fallen_note",
                 nobodyFell ? "" : LStrings::get(anyKilled ? "S_WIN_FALLEN_KILLED" : "S_WIN_FALLEN_WOUNDED"));
}

// What a raid could not carry off stays with the host.
void WinDialog::showLeftOut() {
    const std::string line = leftOutText(m_leftOut);
    const bool raid = GameData::getInstance()->m_battleType == BATTLE_TYPE_RAID;
    ui().setText("text_left_out", raid && !line.empty() ? LStrings::format("S_WIN_LEFT_WITH_HOST", line) : line);
}

// The stage's own rewards first, in the order of its dialog, then the other items, then the resources.
std::pair<int, int> WinDialog::rankOf(int kind) const {
    if (const auto first = std::ranges::find(m_firstKinds, kind); first != m_firstKinds.end())
        return {0, static_cast<int>(first - m_firstKinds.begin())};
    return {kind > ResKind::Steel ? 1 : 2, kind};
}

// The doubling sends every kind again: its slot shows the sum, so the row keeps one slot per kind. A slot shows what
// came in, and when the stores had no room for all of it, above that what was taken.
void WinDialog::addSpoil(ListView& list, int kind, int fitted, int leftOut) {
    if (fitted < 1 && leftOut < 1) return;
    auto [spoil, isNew] = m_spoils.try_emplace(kind);
    spoil->second.fitted += std::max(fitted, 0);
    spoil->second.taken += std::max(fitted, 0) + std::max(leftOut, 0);
    Widget* slot = isNew ? nullptr : list.rowByTag(kind);
    if (!slot && list.rowModel()) {
        // In its place: before the first slot that ranks after it.
        int index = 0;
        while (index < list.rowCount() && rankOf(list.row(index)->tag()) < rankOf(kind)) ++index;
        slot = cloneOf(list.rowModel());
        list.insertRow(slot, index);
        slot->setTag(kind);
    }
    if (!slot) return;
    const auto [fittedNow, taken] = spoil->second;
    const char* count = &list == m_lvReward ? "txt_count" : "count";
    const Widgets parts(slot);
    const bool lacksRoom = fittedNow < taken;
    parts.setIcon(&list == m_lvReward ? "img_icon" : "img", kind)
        .setNumber(count, fittedNow)
        .setVisible("txt_taken", lacksRoom)
        .setText("txt_taken", LStrings::format("S_WIN_OF_TAKEN", taken));
    if (auto* text = parts.get<Text>(count)) text->setTextColor(lacksRoom ? SHORT_SHARE : Color(WHITE));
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
    if (!isOpen()) return;
    const int kind = static_cast<int>(event.p1);
    const bool isNew = !m_spoils.contains(kind);
    if (event.id == EVT_WIN_REWARD_ITEM) {
        addSpoil(*m_lvPrizes, kind, event.p2, 0);
    } else if (event.id == EVT_RES_LEFT_OUT) {
        // What the doubled share had no room for: the line and the slot count it with the first share's.
        const auto more = GameData::getInstance()->takeLeftOut();
        for (const auto& [each, count] : more) {
            m_leftOut[each] += count;
            addSpoil(m_won && m_lvReward->isVisible() ? *m_lvReward : *m_lvPrizes, each, 0, count);
        }
        showLeftOut();
    } else {
        return;
    }
    // A kind that the row had not shown yet comes into view; a slot that only grows leaves the row where it is.
    if (Widget* slot = m_lvPrizes->rowByTag(kind); isNew && slot) m_lvPrizes->scrollIntoView(*slot);
}
