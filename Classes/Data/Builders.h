#pragma once

#include "Common/GameCfg.h"
#include "Data/GameData.h"

/// The town hall and the storehouse come with the town.
inline bool isInBuildMenu(int type) { return type != BuildingType::Base && type != BuildingType::Storehouse; }

/// Whether the town's level allows one more of the type.
inline bool isBuildable(int type) {
    const GameData* data = GameData::getInstance();
    return data->canBuild_checklevel(type) && data->canBuild_checkcount(type);
}

inline bool hasFreeBuilder() {
    return GameData::getInstance()->getUpgradingBuildDataCount() < GameCfg::allowBuildCount;
}

/// Carries out an accepted offer to finish the job that ends first. If that job has ended meanwhile, no diamonds are
/// spent: they would go to the other job, at a price that the player has not seen.
inline void finishOfferedJob(FinishMode mode) {
    if (mode == FINISH_AFTER_AD || !hasFreeBuilder()) GameData::getInstance()->fastCurrentBuildOrUpgrade(mode);
}
