#include "server/core/Routes.h"

namespace server {

/// Calls the function of that name, which ends the feature's own file. Declaring it here spares each feature a header.
#define FEATURE(addRoutes)   \
    void addRoutes(Routes&); \
    addRoutes(routes)

Routes allFeatures() {
    Routes routes;
    FEATURE(addProfileRoutes);
    FEATURE(addBeginnerRoutes);
    FEATURE(addNeighbourRoutes);
    FEATURE(addEnteringRoutes);
    FEATURE(addConstructionRoutes);
    FEATURE(addProductionRoutes);
    FEATURE(addWildsRoutes);
    FEATURE(addMerchantRoutes);
    FEATURE(addPackRoutes);
    FEATURE(addGuestRoutes);
    FEATURE(addFriendRoutes);
    FEATURE(addGiftRoutes);
    FEATURE(addSurvivorRoutes);
    FEATURE(addHeroRoutes);
    FEATURE(addBattleRoutes);
    FEATURE(addWorldMapRoutes);
    FEATURE(addTownAttackRoutes);
    FEATURE(addVisitRoutes);
    FEATURE(addRaidRoutes);
    FEATURE(addDungeonRoutes);
    FEATURE(addFightOddsRoutes);
    FEATURE(addRankingRoutes);
    FEATURE(addAchievementRoutes);
    FEATURE(addTaskRoutes);
    FEATURE(addLuckDrawRoutes);
    FEATURE(addAdRewardRoutes);
    return routes;
}

}  // namespace server
