/*
 * Converts building time and materials into diamonds. Each material is priced separately at its
 * own rate, and the sum is kept in 64 bits and clamped to int at the end. One price covers only
 * what the player lacks, the other the whole row and its time.
 */
#include "Dialogs/Buildings/BuildingPrices.h"

#include "Common/GameCfg.h"
#include "Data/GameData.h"

namespace {

struct Cost {
    int kind;
    int64_t amount;
    int perDiamond;
};

std::array<Cost, 4> costsOf(const _BuildInfo& row) {
    return {{{ResKind::Gold, row.gold, GameCfg::gamegold2goldval},
             {ResKind::Wood, row.wood, GameCfg::gamegold2woodval},
             {ResKind::Stone, row.stone, GameCfg::gamegold2stoneval},
             {ResKind::Steel, row.steel, GameCfg::gamegold2steelval}}};
}

/// The server's totals are unsigned.
int64_t held(int kind) { return static_cast<uint32_t>(GameData::getInstance()->getResource(kind)); }

}  // namespace

int BuildingPrices::ofTime(int64_t seconds) { return diamondPrice(seconds, GameCfg::gamegold2timeval); }

// The timer keeps the uid and looks the building up at each reading, so no pointer can outlive the
// building.
DialogUseGold::Timer BuildingPrices::timerOf(uint32_t uid, std::string doneText, bool goesOnWhenDone) {
    const auto secondsLeft = [uid]() -> int64_t {
        const BuildData* job = GameData::getInstance()->m_station.getBuildData(uid);
        return job && job->isUpgrading() ? job->getBuildingTime() : 0;
    };
    return {secondsLeft, &ofTime, std::move(doneText), goesOnWhenDone};
}

int BuildingPrices::ofShortfall(const _BuildInfo& row) {
    int64_t price = 0;
    // A surplus goes in as a negative amount: a cost of 500 with 800 held passes -300.
    for (const Cost& cost : costsOf(row)) price += diamondPrice(cost.amount - held(cost.kind), cost.perDiamond);
    return clampToInt(price);
}

int BuildingPrices::ofImmediateUpgrade(const _BuildInfo& row) {
    int64_t price = ofTime(row.buildTime);
    for (const Cost& cost : costsOf(row)) price += diamondPrice(cost.amount, cost.perDiamond);
    return clampToInt(price);
}

// The row's own diamonds are not added here, so the caller includes them in `diamonds` if they are
// due.
bool BuildingPrices::canPay(const _BuildInfo& row, int diamonds) {
    return ofShortfall(row) == 0 && held(ResKind::Diamonds) >= diamonds;
}
