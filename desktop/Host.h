#pragma once

#include <functional>
#include <string>
#include <vector>

// What a phone's Java side would do for the game.
namespace desktop {

/// Defines the methods of the OS helper and the credential store. `reload` must start the program again.
void installHost(std::function<void()> reload);

/// The language tag of the environment's locale: "zh_TW.UTF-8" gives "zh-Hant-TW". Empty when none is set.
std::string localeLanguage();

/// Stores the language in which the game starts: `wanted` when it is not empty, else English on a first start outside
/// a Chinese locale. Left to itself, the game chooses only between the two Chinese scripts.
void chooseStartLanguage(const std::string& wanted);

/// Replaces this process with a fresh run of the program, and returns only when that fails. "--language" is left out,
/// since the player may have chosen another one since.
void startAgain(std::vector<std::string> arguments);

}  // namespace desktop
