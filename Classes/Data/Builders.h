#pragma once

#include "Common/GameCfg.h"
#include "Data/GameData.h"

inline bool hasFreeBuilder() {
    return GameData::getInstance()->getUpgradingBuildDataCount() < GameCfg::allowBuildCount;
}

/// Carries out an accepted offer to finish the job that ends first. If that job has ended meanwhile, no diamonds are
/// spent: they would go to the other job, at a price that the player has not seen.
inline void finishOfferedJob(FinishMode mode) {
    if (mode == FINISH_AFTER_AD || !hasFreeBuilder()) GameData::getInstance()->fastCurrentBuildOrUpgrade(mode);
}
