/*
 * Turns what a player earns or does into changes of the Player, and tells the clients. Experience
 * can raise the level and put a line in everyone's ticker; deeds are counted silently, while a
 * param is stored and sent in one step. Lines for a single player go out as one kind of message,
 * whose code picks the ticker or the warning.
 */
#include "server/rules/Progress.h"

#include <fmt/format.h>

namespace server {
namespace {

constexpr int LEVELS_PER_MILESTONE = 5;

// Looks up with find, because operator[] would add an entry and cannot be used on a const map.
int valueOrZero(const std::map<int, int>& values, auto key) {
    const auto found = values.find(static_cast<int>(key));
    return found == values.end() ? 0 : found->second;
}

}  // namespace

void giveExp(Owner owner, int exp) {
    if (exp <= 0) return;
    Player& player = owner.player;
    const GameCfg& tables = owner.tables();
    const int oldLevel = player.level;

    // Summed in 64 bits, since a nearly full bar plus a large gift could overflow an int.
    int64_t total = int64_t{player.exp} + exp;
    while (total >= tables.getLevelUpNeedExp(player.level) && tables.getLevelUpInfo(player.level + 1)) {
        total -= tables.getLevelUpNeedExp(player.level++);
    }
    // At the last level the bar fills and stays full.
    player.exp = static_cast<int>(std::min<int64_t>(total, tables.getLevelUpNeedExp(player.level)));
    owner.tell(Message(Msg::OnExpChange, player.level, player.exp));

    // Integer division shows whether a multiple of five was passed: from 6 to 11 it goes from 1 to
    // 2, which gives one line naming level 11, while from 12 to 14 it stays at 2.
    if (player.level / LEVELS_PER_MILESTONE > oldLevel / LEVELS_PER_MILESTONE) {
        announce(owner.world, fmt::format("★ {}  Lv.{} ★", player.name, player.level));
    }
}

void countDeed(Player& player, Deed deed, int times) { player.deeds[static_cast<int>(deed)] += times; }

int progressOf(const Player& player, Deed deed) {
    return deed == Deed::Level ? player.level : valueOrZero(player.deeds, deed);
}

int paramOf(const Player& player, Param param) { return valueOrZero(player.params, param); }

void setParam(Owner owner, Param param, int value) {
    owner.player.params[static_cast<int>(param)] = value;
    owner.tell(Message(Msg::OnGetParam, param, value));
}

void announce(World& world, const std::string& text) { world.broadcast(Message(Msg::OnAlertS, ALERT_TICKER, text)); }

namespace {

void tellText(Owner owner, int32_t code, std::string_view key, std::initializer_list<std::string> args) {
    std::string text(key);
    // Two arguments give key, separator, first, separator, second.
    for (const std::string& arg : args) (text += ALERT_ARGS) += arg;
    owner.tell(Message(Msg::OnAlertS, code, text));
}

}  // namespace

void tellInTicker(Owner owner, std::string_view key, std::initializer_list<std::string> args) {
    tellText(owner, ALERT_TICKER, key, args);
}

void warnInView(Owner owner, std::string_view key, std::initializer_list<std::string> args) {
    tellText(owner, ALERT_WARNING, key, args);
}

}  // namespace server
