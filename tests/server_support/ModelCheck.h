#pragma once

#include "server/state/Player.h"

namespace test {

/// Expects GameData to hold the same stats, items, buildings and roles as the server's record.
void expectModelMatches(const server::Player& player);

}  // namespace test
