// The ranking by hearts, and its daily diamonds.

#include <algorithm>

#include "server/core/Routes.h"
#include "server/rules/Balance.h"
#include "server/rules/Calendar.h"
#include "server/rules/Goods.h"

namespace server {
namespace {

constexpr int PLACES = 100, PLACES_PER_PAGE = 10;

struct Prize {
    int lastPlace;
    int8_t diamonds;
};
// Rows must stay in ascending order of lastPlace for the binary search in rewardWaiting. Each row
// covers the places after the row before it, so places 2 and 3 both earn 30.
constexpr Prize PRIZES[] = {{1, 50}, {3, 30}, {10, 15}, {PLACES, 5}};

/// Of two with as many hearts, the older town stands higher.
std::vector<const Player*> rankingOf(const World& world) {
    std::vector<const Player*> ranking = world.players();
    // Being stable, the sort keeps ties in the order of world.players(), so separate calls for a
    // page and for a player's own place agree.
    std::ranges::stable_sort(ranking, std::greater(), &Player::heart);
    return ranking;
}

int placeOf(Request& request) {
    const std::vector<const Player*> ranking = rankingOf(request);
    return std::ranges::find(ranking, request.player().id, &Player::id) - ranking.begin() + 1;
}

int8_t rewardWaiting(Request& request) {
    const Player& player = request.player();
    // Days are compared, not hours elapsed: a prize taken late one day does not hold back the next
    // day's.
    if (player.level < balance::RANKING_LEVEL || dayOf(player.rankingRewardTaken) >= dayOf(request.now())) return 0;
    // Finds the first row whose lastPlace is not below the player's place: 7 gets the row for 10,
    // so 15 diamonds, and 101 finds none.
    const auto prize = std::ranges::lower_bound(PRIZES, placeOf(request), {}, &Prize::lastPlace);
    return prize == std::end(PRIZES) ? 0 : prize->diamonds;
}

void sendOwnPlace(Request& request) {
    request.reply(Msg::OnHeartRankingList_Self, placeOf(request), rewardWaiting(request));
}

void sendRanking(Request& request) {
    const auto [page] = request.read<int>();
    if (page < 0 || page >= PLACES / PLACES_PER_PAGE) return request.refuse();

    const std::vector<const Player*> ranking = rankingOf(request);
    // With 23 towns, page 2 shows indexes 20 to 22, and page 3 sends no rows.
    const int end = std::min<int>((page + 1) * PLACES_PER_PAGE, std::ssize(ranking));
    for (int index = page * PLACES_PER_PAGE; index < end; ++index) {
        request.reply(Msg::OnHeartRankingList, ranking[index]->id, ranking[index]->name, ranking[index]->heart);
    }
    if (page == 0) sendOwnPlace(request);
}

void takeReward(Request& request) {
    if (const int diamonds = rewardWaiting(request)) {
        give(request, {ResKind::Diamonds, diamonds});
        // Marks today's prize as taken, so the reply below already reports 0 waiting and a
        // repeated request gives nothing.
        request.player().rankingRewardTaken = request.now();
    }
    sendOwnPlace(request);
}

}  // namespace

void addRankingRoutes(Routes& routes) {
    routes.on(Msg::HeartRankingList, sendRanking);
    routes.on(Msg::GetRankingListReward, takeReward);
}

}  // namespace server
