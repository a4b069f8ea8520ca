// What turns up in the home town by itself: zombies at the fence, and treasure boxes. The server only counts them; the
// client chooses where they stand.

#include "server/core/Routes.h"
#include "server/rules/Goods.h"
#include "server/rules/Progress.h"

namespace server {
namespace {

// One kind of arrival. The pointer to member lets letArrive run the same steps on either clock in
// Wilds.
struct Arrivals {
    Param count;
    Time Wilds::*since;
    Time interval;
    int most;
};
constexpr Arrivals PROWLERS{Param::Prowlers, &Wilds::prowlerSince, 120, 5};
constexpr Arrivals BOXES{Param::Boxes, &Wilds::boxSince, 420, 3};

constexpr int PROWLER_GOLD = 10;
constexpr int PROWLER_GOLD_PER_LEVEL = 2;
constexpr int PROWLER_EXP = 1;
constexpr int LEAST_BOX_DIAMONDS = 1, MOST_BOX_DIAMONDS = 3;
constexpr int NO_BOX = -1;

// Adds one for each whole interval since the clock was last moved, up to the most that may stand
// there. For prowlers, with the clock at 1000 and the time at 1250, two are due and the clock
// moves to 1240, so the 10 left over count towards the next.
void letArrive(Request& request, const Arrivals& kind) {
    Time& since = request.player().wilds.*kind.since;
    // Zero means the clock has not started; starting it now keeps a new player from being owed
    // arrivals since time zero.
    if (since == 0) since = request.now();
    const Time due = (request.now() - since) / kind.interval;
    if (due < 1) return;
    // Moved even when the town is full, so that no arrivals are saved up meanwhile.
    since += due * kind.interval;
    const int present = paramOf(request.player(), kind.count);
    if (present < kind.most) setParam(request, kind.count, static_cast<int>(std::min<Time>(present + due, kind.most)));
}

// False when there is none to take, and then nothing is changed.
[[nodiscard]] bool takeOne(Request& request, const Arrivals& kind) {
    const int present = paramOf(request.player(), kind.count);
    if (present > 0) setParam(request, kind.count, present - 1);
    return present > 0;
}

void killProwler(Request& request) {
    if (!takeOne(request, PROWLERS)) return request.refuse();
    Player& player = request.player();
    countDeed(player, Deed::ProwlersKilled);
    countDeed(player, Deed::ZombiesKilled);
    // At level 5 this is 10 + 2 * 5 = 20 gold.
    give(request, {ResKind::Gold, PROWLER_GOLD + PROWLER_GOLD_PER_LEVEL * player.level}, {Source::FromMonster});
    giveExp(request, PROWLER_EXP);
}

void openBox(Request& request) {
    if (!takeOne(request, BOXES)) return request.refuse(Msg::OnOpenBoxResult, NO_BOX, 0);
    // The client is told what give returns, not the number that was drawn.
    const int diamonds = give(request, {ResKind::Diamonds, request.random(LEAST_BOX_DIAMONDS, MOST_BOX_DIAMONDS)});
    request.reply(Msg::OnOpenBoxResult, DONE, diamonds);
}

}  // namespace

void addWildsRoutes(Routes& routes) {
    routes.on(Msg::KillAttackMon, killProwler);
    routes.on(Msg::OpenBox, openBox);
    routes.onTimePassing([](Request& request) {
        letArrive(request, PROWLERS);
        letArrive(request, BOXES);
    });
}

}  // namespace server
