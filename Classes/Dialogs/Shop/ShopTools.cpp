#include "Dialogs/Shop/ShopTools.h"

#include "Common/Kinds.h"
#include "Common/LStrings.h"
#include "Data/GameData.h"
#include "Data/Numbers.h"
#include "Dialogs/Framework/DialogTools.h"

void toastPurchase(const std::string& feature, int result, int refusals) {
    if (result == RESULT_OK) return toastText(feature + "_SUCCESS");
    toastResult(feature + "_RET_", result < 0 && result >= -refusals ? result : 0);
}

std::string offerTimeText(int secondsLeft) {
    return LStrings::format("S_TIMELIMIT_TIME", Common::getTimeString(std::max(0, secondsLeft)));
}

std::string pastCapNote(int kind, int count) {
    const bool stored = kind == ResKind::Wood || kind == ResKind::Stone || kind == ResKind::Steel;
    if (!stored && kind != ResKind::Happiness) return "";
    const GameData& data = *GameData::getInstance();
    const int cap = data.getResourceCap(kind), held = data.getResource(kind), room = std::max(cap - held, 0);
    if (count <= room) return "";
    if (!stored) return LStrings::format("S_SHOP_PAST_HAPPINESS", held, cap, count, room);
    return LStrings::format("S_SHOP_PAST_ROOM", room, rewardName(kind), count - room, count);
}
