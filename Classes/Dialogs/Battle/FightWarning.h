#pragma once

#include <functional>

#include "engine/scene/Node.h"

/// The answer to an attack that the server holds back, because the enemy is far stronger than the squad.
inline constexpr int ATTACK_WARNED = 2;

/// Shows the server's warning of that enemy (GameData::m_fightWarning); `attackAnyway` runs only after OK.
void confirmFightWarning(engine::Node* parent, std::function<void()> attackAnyway);
