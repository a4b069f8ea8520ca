#pragma once

#include <cstdint>

#include "Dialogs/Framework/DialogUseGold.h"

struct _BuildInfo;

/// What building work costs in diamonds.
namespace BuildingPrices {

int ofTime(int64_t seconds);
/// The rest of a building's construction or upgrade, for an offer to finish it at once. It has run out when the
/// building is gone or idle, too.
DialogUseGold::Timer timerOf(uint32_t uid, std::string doneText, bool goesOnWhenDone = false);
/// Of the gold, wood, stone and steel that the player lacks for the row; 0 when all are held.
int ofShortfall(const _BuildInfo& row);
/// Of the row's time and all its materials, whatever the player holds. The row's own diamonds are no part of it.
int ofImmediateUpgrade(const _BuildInfo& row);

/// Whether the player holds the row's materials and so many diamonds.
bool canPay(const _BuildInfo& row, int diamonds);

}  // namespace BuildingPrices
