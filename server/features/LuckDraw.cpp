// The lucky wheel.

#include "server/core/Routes.h"
#include "server/rules/Balance.h"
#include "server/rules/Goods.h"

namespace server {
namespace {

// A draw is checked and paid for in full before the first roll. Then each prize is picked by
// weight, given, and answered with a message of its own, so ten tickets bring ten answers. Gold
// draws also use up a daily allowance kept with the player's rewards, which the load answer
// reports.
constexpr int GOLD_PER_DRAW = 400;
constexpr int GOLD_DRAWS_PER_DAY = 5;

enum class Mode : int8_t { Gold = 0, OneTicket = 101, TenTickets = 110 };
/// For -n the client shows "S_LUCKDRAW_FAIL_n".
enum class Refusal : int8_t { NotOpen = -1, CannotPay = -2, NoGoldDraws = -3 };

int goldDrawsLeft(const Player& player) { return GOLD_DRAWS_PER_DAY - player.rewards.today.goldDraws; }

int weightOf(const _LuckDrawInfo& prize) { return prize.value3; }

// Takes each weight off the roll until it reaches zero or less. With weights 5, 3 and 2, a roll of
// 7 leaves 2, then -1, and so picks the second prize. A weight of 0 is never picked, as the roll
// is still at least 1 on reaching it.
const _LuckDrawInfo& drawPrize(World& world) {
    const auto& prizes = world.tables().m_luckDrawList;
    int total = 0;
    for (const _LuckDrawInfo& prize : prizes) total += weightOf(prize);
    // Without weights the range is still valid, and the loop falls through to the throw.
    int roll = world.random(1, std::max(total, 1));
    for (const _LuckDrawInfo& prize : prizes) {
        roll -= weightOf(prize);
        if (roll <= 0) return prize;
    }
    throw std::runtime_error("zp.csv has no prize with a weight");
}

void loadLuckDraw(Request& request) {
    request.reply(Msg::OnLoadLuckDraw, 0, 0, GOLD_PER_DRAW, 0, goldDrawsLeft(request.player()), balance::DRAW_TICKET);
}

void luckDraw(Request& request) {
    const auto [mode] = request.read<Mode>();
    Player& player = request.player();
    const auto refuse = [&](Refusal why) { request.refuse(Msg::OnLuckDraw, why); };
    const bool withGold = mode == Mode::Gold;
    // An unknown mode also gets 1 here, but is refused before the number is used.
    const int draws = mode == Mode::TenTickets ? 10 : 1;

    if (!withGold && mode != Mode::OneTicket && mode != Mode::TenTickets) return refuse(Refusal::NotOpen);
    if (player.level < balance::LUCK_DRAW_LEVEL) return refuse(Refusal::NotOpen);
    if (withGold && goldDrawsLeft(player) < 1) return refuse(Refusal::NoGoldDraws);
    const Amount price = withGold ? Amount{ResKind::Gold, GOLD_PER_DRAW} : Amount{balance::DRAW_TICKET, draws};
    if (pay(request, {price}) != Payment::Paid) return refuse(Refusal::CannotPay);

    // Counted only after payment, so a refused draw uses up none of the day's allowance.
    if (withGold) ++player.rewards.today.goldDraws;
    for (int draw = 0; draw < draws; ++draw) {
        const _LuckDrawInfo& prize = drawPrize(request);
        give(request, {prize.kind, prize.count});
        request.reply(Msg::OnLuckDraw, static_cast<int8_t>(prize.id));
    }
}

}  // namespace

void addLuckDrawRoutes(Routes& routes) {
    routes.on(Msg::LoadLuckDraw, loadLuckDraw);
    routes.on(Msg::LuckDraw, luckDraw);
}

}  // namespace server
