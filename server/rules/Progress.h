#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "server/rules/Owner.h"

namespace server {

/// Adds experience, and as many levels as it fills.
void giveExp(Owner owner, int exp);

/// What is counted for achievements and tasks. Up to DungeonsWon, the numbers are the kinds of achieve.csv.
enum class Deed {
    LoginDays = 1,
    Built,
    Upgraded,
    Harvested,
    Hired,
    ZombiesKilled,
    TownsWon,
    ItemsMade,
    Cleared,
    Level,  ///< Not counted: it is the player's level.
    DungeonsWon,
    ProwlersKilled = 101,  ///< What the picture task of task.csv needs.
};

void countDeed(Player& player, Deed deed, int times = 1);
int progressOf(const Player& player, Deed deed);

/// The numbers that the client follows by their type. They are saved, sent on entering the game and when asked for.
/// RechargePack is the second of the last recharge-pack purchase: the client turns the pack on offer by it, and allows
/// one a day. Nothing sells them yet, so it stays 0.
/// TaskDone is how much of a picture task is done, which only the server can count, up to what the task needs.
/// UnseenRaids: the raids on the town that came since the player last opened the raid list.
enum class Param {
    Task = 2,
    RechargePack = 3,
    ShopRefresh = 4,
    Prowlers = 6,
    TaskDone = 7,
    Boxes = 30,
    UnseenRaids = 31
};

/// 0 until it has been set.
int paramOf(const Player& player, Param param);
void setParam(Owner owner, Param param, int value);

/// Runs a line through the ticker of everyone who is playing. It is shown as it stands, whatever their language.
void announce(World& world, const std::string& text);
/// Runs a line through the player's own ticker, in the player's language: the client fills the "%s" of the text
/// `key` with `args`, in order.
void tellInTicker(Owner owner, std::string_view key, std::initializer_list<std::string> args);
/// The same as a warning, which the client keeps in view where the player is about to act.
void warnInView(Owner owner, std::string_view key, std::initializer_list<std::string> args);

}  // namespace server
