#include "Dialogs/Battle/FightQuestion.h"

#include "Common/GameCfg.h"
#include "Data/GameData.h"
#include "Dialogs/Framework/DialogTools.h"
#include "Net/Msg.h"

using namespace engine;

namespace {

constexpr Color GOOD_COLOR{0x36, 0x70, 0x1F};
constexpr Color EVEN_COLOR{0x60, 0x35, 0x0C};
constexpr Color BAD_COLOR{0xB5, 0x34, 0x2A};

/// "2.5", to one decimal.
std::string timesText(int stronger, int weaker) {
    const int64_t tenths = weaker > 0 ? (int64_t{stronger} * 10 + weaker / 2) / weaker : 0;
    return format("%lld.%lld", static_cast<long long>(tenths / 10), static_cast<long long>(tenths % 10));
}

std::string namesOf(const std::vector<int>& ids) {
    std::string list;
    for (const int id : ids) {
        const RoleData* role = GameData::getInstance()->getRole(static_cast<unsigned>(id));
        if (!role) continue;
        list = list.empty() ? role->m_name : LStrings::format("S_LIST_JOIN", list, role->m_name);
    }
    return list;
}

}  // namespace

bool FightQuestion::init() {
    if (!initWithCSBFile("ui/dlg_fightquestion.csb")) return false;
    ui().onTap("btn_fight_cancel", [this] { answer(false); }).onTap("btn_fight", [this] { answer(true); });
    return true;
}

void FightQuestion::show(Node* parent, int kind, int id, const std::string& enemyName, std::function<void()> attack) {
    m_kind = kind;
    m_id = id;
    m_attack = std::move(attack);
    ui().setText("text_enemy", LStrings::format(kind == FIGHT_RAID ? "S_FIGHT_Q_RAID" : "S_FIGHT_Q_ATTACK_ENEMY",
                                                enemyName))
        .setText("text_enemy_side", LStrings::get(kind == FIGHT_RAID ? "S_FIGHT_Q_DEFENDERS" : "S_FIGHT_Q_ZOMBIES"))
        .setText("text_estimate", LStrings::get("S_FIGHT_Q_WAIT"))
        .setTextColor("text_estimate", EVEN_COLOR)
        .setEnabled("btn_fight", false);
    for (const char* name : {"text_squad_power", "text_enemy_power", "text_stake", "text_going", "text_wounded"}) {
        ui().setText(name, "");
    }
    ui().setVisible("text_price", false).setVisible("img_price", false).setVisible("text_free", false);
    Dialog::show(parent);
    addEventListeners({EVT_FIGHT_ODDS, EVT_REQUEST_FAILED});
    GameData::getInstance()->askFightOdds(kind, id);
}

void FightQuestion::handleEvent(void*, const hx::_Event& event) {
    // The scene has said so already, and nothing would ever answer the question.
    if (event.id == EVT_REQUEST_FAILED && event.p1 == static_cast<int>(Msg::FightOdds)) return close();
    const FightOdds& odds = GameData::getInstance()->m_fightOdds;
    if (event.id == EVT_FIGHT_ODDS && odds.kind == m_kind && odds.id == m_id) fill(odds);
}

std::string FightQuestion::estimateText(const FightOdds& odds) {
    const std::string key = format("S_FIGHT_EST_%d", odds.estimate);
    if (odds.estimate <= FIGHT_LIKELY_WON) return LStrings::format(key, timesText(odds.squadPower, odds.enemyPower));
    if (odds.estimate == FIGHT_EVEN) return LStrings::get(key);
    return LStrings::format(key, timesText(odds.enemyPower, odds.squadPower));
}

void FightQuestion::fill(const FightOdds& odds) {
    if (!odds.known) {
        ui().setText("text_estimate", LStrings::get("S_FIGHT_Q_UNKNOWN")).setTextColor("text_estimate", BAD_COLOR);
        return;
    }
    const bool anyone = !odds.going.empty();
    const std::string stake =
        !anyone ? ""
                : LStrings::format(odds.survivorAtStake ? "S_FIGHT_Q_STAKE_SURVIVOR" : "S_FIGHT_Q_STAKE_HEROES",
                                   std::to_string(odds.happinessAtStake));
    ui().setNumber("text_squad_power", odds.squadPower)
        .setNumber("text_enemy_power", odds.enemyPower)
        .setText("text_estimate", anyone ? estimateText(odds) : LStrings::get("S_FIGHT_Q_NOBODY"))
        .setTextColor("text_estimate", fightOddsColor(odds))
        .setVisible("text_price", odds.price > 0)
        .setVisible("img_price", odds.price > 0)
        .setVisible("text_free", odds.price < 1)
        .setNumber("text_price", odds.price)
        .setIcon("img_price", odds.priceKind > 0 ? odds.priceKind : ResKind::Gold)
        .setText("text_stake", odds.price > 0 && anyone ? LStrings::format("S_FIGHT_Q_PRICE_SPENT", stake) : stake)
        .setText("text_going", anyone ? LStrings::format("S_FIGHT_Q_GOING", std::to_string(odds.going.size()), namesOf(odds.going)) : "")
        .setText("text_wounded", odds.wounded.empty() ? ""
                                                      : LStrings::format("S_FIGHT_Q_WOUNDED", std::to_string(odds.wounded.size()),
                                                                         namesOf(odds.wounded)))
        .setEnabled("btn_fight", anyone);
}

void FightQuestion::answer(bool go) {
    playButtonSound();
    std::function<void()> attack = go ? std::exchange(m_attack, nullptr) : nullptr;
    m_attack = nullptr;
    close();
    if (attack) attack();
}

std::string fightOddsWords(const FightOdds& odds) {
    if (!odds.known) return "";
    return LStrings::get(odds.going.empty() ? std::string("S_FIGHT_SHORT_NOBODY") : format("S_FIGHT_SHORT_%d", odds.estimate));
}

Color fightOddsColor(const FightOdds& odds) {
    if (odds.going.empty()) return BAD_COLOR;
    return odds.estimate <= FIGHT_LIKELY_WON ? GOOD_COLOR : odds.estimate == FIGHT_EVEN ? EVEN_COLOR : BAD_COLOR;
}

void askBeforeFight(Node* parent, int kind, int id, const std::string& enemyName, std::function<void()> attack) {
    showNew<FightQuestion>(parent, kind, id, enemyName, std::move(attack));
}
