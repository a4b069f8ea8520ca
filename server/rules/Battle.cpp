#include "server/rules/Battle.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "server/rules/Progress.h"
#include "server/rules/Roles.h"

namespace server {
namespace {

bool monstersRemain(const GameCfg& tables, const Battle& battle) {
    const auto* monsters = tables.getMonGenList(battle.monsterGroup);
    return monsters && battle.slain.size() < monsters->size();
}

void wearEquipment(Request& request, Role& role) {
    bool worn = false;
    for (Equipment& slot : role.equipment) {
        if (slot.durability < 1) continue;
        if (--slot.durability == 0) slot = {};
        worn = true;
    }
    if (worn) tellRole(request, role);
}

/// With nobody left to carry the wounded, the first ordinary survivor who fell does not come home.
void loseOne(Request& request, const Battle& battle) {
    for (const int id : battle.fallen) {
        const Role* role = findRole(request.player(), id);
        if (!role || rowOf(request.tables(), *role).isHero != HeroKind::Survivor) continue;
        request.player().roles.erase(id);
        return request.reply(Msg::OnRoleDeath, id, 0);
    }
}

/// A fighter as he sets out: his row, and the gear that he wears and that has not worn out.
FighterStats wornStatsOf(const GameCfg& tables, const Role& role) {
    FighterStats stats = statsOf(rowOf(tables, role));
    for (const Equipment& slot : role.equipment) {
        const _itemInfo* item = slot.durability > 0 ? tables.getItemInfo(slot.itemId) : nullptr;
        if (!item) continue;
        switch (itemKindOf(item->id)) {
            case ItemKind::HpGear: stats.hp += item->param1; break;
            case ItemKind::AttackGear: stats.attack += item->param1; break;
            case ItemKind::DefenseGear: stats.defense += item->param1; break;
            default: break;
        }
    }
    return stats;
}

// A blow deals between three quarters of the attack and all of it, and armour takes off between half of the defence
// and all of it: on the average, these shares.
constexpr double MEAN_HIT = 0.875, MEAN_PARRY = 0.75;
// Armour never stops a blow for good in this reckoning, or an enemy out of reach would count as none.
constexpr double LEAST_SHARE_THROUGH = 0.1;

double powerOf(std::span<const FighterStats> side, std::span<const FighterStats> against) {
    double hp = 0, damagePerSecond = 0, armour = 0, armouredHp = 0;
    for (const FighterStats& foe : against) {
        armour += static_cast<double>(foe.defense) * foe.hp;
        armouredHp += foe.hp;
    }
    const double parry = armouredHp > 0 ? armour / armouredHp * MEAN_PARRY : 0;
    for (const FighterStats& fighter : side) {
        hp += fighter.hp;
        const double hit = fighter.attack * MEAN_HIT;
        damagePerSecond += std::max(hit - parry, hit * LEAST_SHARE_THROUGH) * 1000 / std::max(fighter.intervalMs, 1);
    }
    return std::sqrt(hp * damagePerSecond);
}

/// Returns the change that there was room for.
int change(Request& request, int kind, int by) {
    if (by == 0) return 0;
    return by > 0 ? give(request, {kind, by}) : -take(request, {kind, -by});
}

}  // namespace

std::vector<const Role*> fightersOf(const GameCfg& tables, const Player& player) {
    std::vector<const Role*> fighters;
    for (const auto& [id, role] : player.roles) {
        if (isFighterClass(rowOf(tables, role).roleClass)) fighters.push_back(&role);
    }
    return fighters;
}

FighterStats statsOf(const RoleInfo& row) {
    return {.hp = row.hp, .attack = row.attack, .defense = row.defense, .intervalMs = row.attackInterval};
}

Odds::Estimate Odds::estimate() const {
    if (squad < 1) return Estimate::Hopeless;
    const int lead = hundredths();
    if (lead < EVEN_BELOW) return Estimate::Even;
    if (squad >= enemy) return lead >= FAVOURED_FROM ? Estimate::Favoured : Estimate::LikelyWon;
    return lead >= HOPELESS_FROM ? Estimate::Hopeless : Estimate::LikelyLost;
}

int Odds::hundredths() const {
    const int64_t stronger = std::max(squad, enemy), weaker = std::min(squad, enemy);
    if (weaker < 1) return stronger > 0 ? INT32_MAX : 100;
    return static_cast<int>(std::min<int64_t>((stronger * 100 + weaker / 2) / weaker, INT32_MAX));
}

std::string Odds::times() const {
    if (squad < 1) return "0";
    const int64_t percent = (int64_t{enemy} * 100 + squad / 2) / squad;
    const std::string cents = std::to_string(percent % 100);
    return std::to_string(percent / 100) + "." + (cents.size() < 2 ? "0" : "") + cents;
}

Odds oddsBetween(std::span<const FighterStats> squad, std::span<const FighterStats> enemy) {
    const auto rounded = [](double power) { return static_cast<int>(std::min(std::lround(power), long{INT32_MAX})); };
    return {rounded(powerOf(squad, enemy)), rounded(powerOf(enemy, squad))};
}

std::vector<const Role*> squadOf(Request& request) {
    std::vector<const Role*> squad = fightersOf(request.tables(), request.player());
    std::erase_if(squad, [&](const Role* role) { return missingHp(request, *role) > 0; });
    return squad;
}

Odds oddsOf(Request& request, Battle::Kind kind, int id, int monsterGroup) {
    const GameCfg& tables = request.tables();
    std::vector<FighterStats> squad, enemy;
    for (const Role* role : squadOf(request)) squad.push_back(wornStatsOf(tables, *role));
    if (kind == Battle::Kind::Raid) {
        // The defenders fight at full strength, wounded or not, and without their gear.
        if (const Player* host = request.find(id)) {
            for (const Role* role : fightersOf(tables, *host)) enemy.push_back(statsOf(rowOf(tables, *role)));
        }
    } else if (const auto* monsters = tables.getMonGenList(monsterGroup)) {
        for (const _monGenInfo& monster : *monsters) {
            if (const RoleInfo* row = tables.getRoleInfo(monster.roleId, monster.level)) enemy.push_back(statsOf(*row));
        }
    }
    return oddsBetween(squad, enemy);
}

bool warnOfOdds(Request& request, Battle::Kind kind, int id, int monsterGroup, std::string_view key,
                const std::string& enemyName) {
    const Odds odds = oddsOf(request, kind, id, monsterGroup);
    if (!odds.hopeless()) return false;
    warnInView(request, key, {enemyName, odds.times()});
    request.session().warnedOf.insert({kind, id});
    return true;
}

bool wasWarnedOf(Request& request, Battle::Kind kind, int id) {
    return request.session().warnedOf.contains({kind, id});
}

bool beginBattle(Request& request, Battle::Kind kind, int id, int monsterGroup) {
    Battle battle{.kind = kind, .id = id, .monsterGroup = monsterGroup};
    for (const Role* role : squadOf(request)) battle.squad.push_back(role->id);
    if (battle.squad.empty()) return false;
    battle.hopeless = oddsOf(request, kind, id, monsterGroup).hopeless();
    battle.warned = wasWarnedOf(request, kind, id);
    request.session().battle = std::move(battle);
    request.session().prizeToDouble.clear();
    return true;
}

std::optional<BattleEnd> endBattle(Request& request, Battle::Kind kind, int id, bool claimsWin) {
    std::optional<Battle>& running = request.session().battle;
    if (!running || running->kind != kind || running->id != id) return std::nullopt;
    const Battle battle = *std::exchange(running, std::nullopt);

    const bool wipedOut = battle.fallen.size() == battle.squad.size();
    // Nobody is lost for good to a fight that the player could not have known to be hopeless.
    if (wipedOut && (battle.warned || !battle.hopeless)) loseOne(request, battle);
    for (const int member : battle.squad) {
        if (Role* role = findRole(request.player(), member)) wearEquipment(request, *role);
    }
    return BattleEnd{claimsWin && !wipedOut && !monstersRemain(request.tables(), battle), battle};
}

void payOut(Request& request, Msg resultCode, const BattleEnd& end, const Spoils& spoils) {
    std::map<int, int> gains = end.battle.dropsGiven, taken = end.battle.drops;
    for (const Amount& amount : spoils.goods) {
        if (amount.kind < 1 || amount.count < 1) continue;
        gains[amount.kind] += give(request, amount);
        taken[amount.kind] += static_cast<int>(amount.count);
    }
    std::erase_if(gains, [](const auto& gain) { return gain.second < 1; });
    // The ad doubles what was taken: a second share of what did not fit is told as not fitting again.
    if (end.won && end.battle.kind != Battle::Kind::Raid) request.session().prizeToDouble = taken;

    // The client keeps only the last count that it hears of an item, so it is told the sums.
    for (const auto& [kind, count] : gains) {
        if (kind > ResKind::Steel) request.reply(Msg::OnWinRewardItem, kind, count);
    }
    const int happiness = change(request, ResKind::Happiness, spoils.happiness);
    const int heart = change(request, ResKind::Heart, spoils.heart);
    giveExp(request, spoils.exp);
    request.reply(resultCode, end.battle.id, end.won, gains[ResKind::Gold], gains[ResKind::Wood], gains[ResKind::Stone],
                  gains[ResKind::Steel], happiness, heart);
}

void answerNoBattle(Request& request, Msg resultCode, Battle::Kind kind, int id) {
    payOut(request, resultCode, BattleEnd{.battle = {.kind = kind, .id = id}}, {});
}

}  // namespace server
