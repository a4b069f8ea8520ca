#include "Dialogs/Battle/FightQuestion.h"

#include <algorithm>

#include "Common/GameCfg.h"
#include "Data/GameData.h"
#include "Dialogs/Framework/DialogTools.h"
#include "Net/Msg.h"

using namespace engine;

namespace {

constexpr Color GOOD_COLOR{0x36, 0x70, 0x1F};
constexpr Color EVEN_COLOR{0xB0, 0x5A, 0x00};  // amber, dark enough to read on parchment
constexpr Color BAD_COLOR{0xB5, 0x34, 0x2A};
constexpr Color WAIT_COLOR{0x60, 0x35, 0x0C};

/// The stronger side's power in hundredths of the weaker's, rounded, as the server reckons its bands: "1.05".
std::string timesText(int stronger, int weaker) {
    const int64_t hundredths = weaker > 0 ? (int64_t{stronger} * 100 + weaker / 2) / weaker : 0;
    return format("%lld.%02lld", static_cast<long long>(hundredths / 100), static_cast<long long>(hundredths % 100));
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
    m_enemyName = enemyName;
    m_lastLook = GameData::getInstance()->m_lastFightLook;  // an answer that comes twice compares with the same
    m_attack = std::move(attack);
    ui().setText("text_enemy",
                 LStrings::format(kind == FIGHT_RAID ? "S_FIGHT_Q_RAID" : "S_FIGHT_Q_ATTACK_ENEMY", enemyName))
        .setText("text_enemy_side", LStrings::get(kind == FIGHT_RAID ? "S_FIGHT_Q_DEFENDERS" : "S_FIGHT_Q_ZOMBIES"))
        .setText("text_estimate", LStrings::get("S_FIGHT_Q_WAIT"))
        .setTextColor("text_estimate", WAIT_COLOR)
        .setEnabled("btn_fight", false);
    for (const char* name :
         {"text_squad_power", "text_enemy_power", "text_change", "text_stake", "text_going", "text_wounded"}) {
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
    const bool ahead = odds.squadPower >= odds.enemyPower;
    const std::string times =
        ahead ? timesText(odds.squadPower, odds.enemyPower) : timesText(odds.enemyPower, odds.squadPower);
    if (odds.estimate == FIGHT_EVEN) {
        if (times == "1.00") return LStrings::get("S_FIGHT_EST_2_LEVEL");
        return LStrings::format(ahead ? key : key + "_BEHIND", times);
    }
    return LStrings::format(key, times);
}

void FightQuestion::fill(const FightOdds& odds) {
    if (!odds.known) {
        ui().setText("text_estimate", LStrings::get("S_FIGHT_Q_UNKNOWN")).setTextColor("text_estimate", BAD_COLOR);
        return;
    }
    const bool anyone = !odds.going.empty();
    const std::string change = anyone ? changeText(m_lastLook, odds, m_enemyName) : "";
    const std::string stake =
        !anyone ? ""
                : LStrings::format(odds.survivorAtStake ? "S_FIGHT_Q_STAKE_SURVIVOR" : "S_FIGHT_Q_STAKE_HEROES",
                                   std::to_string(odds.happinessAtStake));
    ui().setNumber("text_squad_power", odds.squadPower)
        .setNumber("text_enemy_power", odds.enemyPower)
        .setText("text_estimate", anyone ? estimateText(odds) : LStrings::get("S_FIGHT_Q_NOBODY"))
        .setTextColor("text_estimate", fightOddsColor(odds))
        .setText("text_change", change)
        .setVisible("text_change", !change.empty())  // else the odds stand alone in the middle of the room
        .setVisible("text_price", odds.price > 0)
        .setVisible("img_price", odds.price > 0)
        .setVisible("text_free", odds.price < 1)
        .setNumber("text_price", odds.price)
        .setIcon("img_price", odds.priceKind > 0 ? odds.priceKind : ResKind::Gold)
        .setText("text_stake", odds.price > 0 && anyone ? LStrings::format("S_FIGHT_Q_PRICE_SPENT", stake) : stake)
        .setText(
            "text_going",
            anyone ? LStrings::format("S_FIGHT_Q_GOING", std::to_string(odds.going.size()), namesOf(odds.going)) : "")
        .setText("text_wounded", odds.wounded.empty()
                                     ? ""
                                     : LStrings::format("S_FIGHT_Q_WOUNDED", std::to_string(odds.wounded.size()),
                                                        namesOf(odds.wounded)))
        .setEnabled("btn_fight", anyone);
    if (anyone) GameData::getInstance()->m_lastFightLook = lookOf(odds, m_enemyName);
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

FightLook FightQuestion::lookOf(const FightOdds& odds, const std::string& enemyName) {
    FightLook look{.kind = odds.kind, .id = odds.id, .enemyName = enemyName, .squadPower = odds.squadPower};
    for (const auto* group : {&odds.going, &odds.wounded}) {
        for (const int id : *group) {
            const RoleData* role = GameData::getInstance()->getRole(static_cast<unsigned>(id));
            if (!role) continue;
            look.members.push_back({.id = id,
                                    .name = role->m_name,
                                    .level = role->m_level,
                                    .going = group == &odds.going,
                                    .items = role->m_itemId,
                                    .durability = role->m_itemValue});
        }
    }
    return look;
}

std::string FightQuestion::changeText(const FightLook& before, const FightOdds& now, const std::string& enemyName) {
    if (before.squadPower < 1 || before.squadPower == now.squadPower) return "";
    std::vector<std::string> reasons;
    const auto say = [&](const char* key, auto... values) { reasons.push_back(LStrings::format(key, values...)); };
    const auto has = [](const std::vector<int>& ids, int id) { return std::ranges::find(ids, id) != ids.end(); };
    const GameData& data = *GameData::getInstance();
    const GameCfg& tables = *GameCfg::getInstance();
    for (const FightLook::Member& was : before.members) {
        const RoleData* role = data.getRole(static_cast<unsigned>(was.id));
        const bool going = has(now.going, was.id);
        if (!role || (!going && !has(now.wounded, was.id))) {
            if (was.going) say("S_FIGHT_WHY_GONE", was.name);
            continue;
        }
        if (was.going != going) {
            say(going ? "S_FIGHT_WHY_HEALED" : "S_FIGHT_WHY_WOUNDED", role->m_name);
            continue;
        }
        if (!going) continue;
        if (role->m_level != was.level) say("S_FIGHT_WHY_LEVEL", role->m_name, std::to_string(role->m_level));
        const auto wears = [](const auto& items, const auto& durability, int item) {
            for (size_t slot = 0; slot < items.size(); ++slot) {
                if (items[slot] == item && durability[slot] > 0) return true;
            }
            return false;
        };
        for (size_t slot = 0; slot < was.items.size(); ++slot) {
            const int item = was.items[slot];
            if (item < 1 || was.durability[slot] < 1 || wears(role->m_itemId, role->m_itemValue, item)) continue;
            // Each fight wears every piece by one, and a piece with one fight left is gone after the next.
            say(was.durability[slot] == 1 ? "S_FIGHT_WHY_WORN" : "S_FIGHT_WHY_OFF", role->m_name,
                LStrings::get(tables.getItemName(item)));
        }
        for (size_t slot = 0; slot < role->m_itemId.size(); ++slot) {
            const int item = role->m_itemId[slot];
            if (item > 0 && role->m_itemValue[slot] > 0 && !wears(was.items, was.durability, item)) {
                say("S_FIGHT_WHY_ON", role->m_name, LStrings::get(tables.getItemName(item)));
            }
        }
    }
    for (const int id : now.going) {
        const RoleData* role = data.getRole(static_cast<unsigned>(id));
        const bool known = std::ranges::any_of(before.members, [&](const auto& was) { return was.id == id; });
        if (role && !known) say("S_FIGHT_WHY_JOINED", role->m_name);
    }
    // A blow is worth as much as it gets through the other side's armour.
    if ((before.kind != now.kind || before.id != now.id) && before.enemyName != enemyName) {
        say("S_FIGHT_WHY_ENEMY", before.enemyName);
    }
    std::string why;
    for (const std::string& reason : reasons)
        why = why.empty() ? reason : LStrings::format("S_FIGHT_WHY_JOIN", why, reason);
    const std::string was = std::to_string(before.squadPower);
    return why.empty() ? LStrings::format("S_FIGHT_Q_CHANGED", was)
                       : LStrings::format("S_FIGHT_Q_CHANGED_WHY", was, why);
}

void askBeforeFight(Node* parent, int kind, int id, const std::string& enemyName, std::function<void()> attack) {
    showNew<FightQuestion>(parent, kind, id, enemyName, std::move(attack));
}
