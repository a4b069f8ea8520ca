#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Dialogs/Framework/Dialog.h"
#include "tests/play/support/Monkey.h"

/// A step on the way to a screen, taken by a game that a veteran plays (`Monkey::furnish`).
using Step = std::function<void(Monkey& game)>;

/// Every dialog of the town, by the name of its class, and the steps that open it from the town at rest.
struct DialogWay {
    std::string name;
    std::vector<Step> steps;
};
std::vector<DialogWay> dialogWays();

Step tapOn(std::string path);
/// Then settles.
Step call(std::function<void()> action);
/// As the action bar of the first building of that type does.
Step menu(int event, int type);

template <class T, class... Args>
Step show(Args... args) {
    return [=](Monkey& game) { showNew<T>(game.hud(), args...); };
}
