/*
 * Turns a purchase's result code and an offer's remaining seconds into text for the player.
 */
#include "Dialogs/Shop/ShopTools.h"

#include "Common/Kinds.h"
#include "Common/LStrings.h"
#include "Data/GameData.h"
#include "Data/Numbers.h"
#include "Dialogs/Framework/DialogTools.h"

void toastPurchase(const std::string& feature, int result, int refusals) {
    if (result == RESULT_OK) return toastText(feature + "_SUCCESS");
    // With `refusals` 3, a result of -2 stays -2, while -4 becomes 0.
    toastResult(feature + "_RET_", result < 0 && result >= -refusals ? result : 0);
}

std::string offerTimeText(int secondsLeft) {
    return LStrings::format("S_TIMELIMIT_TIME", Common::getTimeString(std::max(0, secondsLeft)));
}
