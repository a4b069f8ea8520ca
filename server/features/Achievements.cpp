// Achievements, and the log-in chain that is one of their kinds. Of each chain the client sees one step at a time.

#include "server/core/Routes.h"
#include "server/rules/Calendar.h"
#include "server/rules/Goods.h"
#include "server/rules/Progress.h"

namespace server {
namespace {

constexpr int REMOVED = -1;

enum class Claim : int8_t { Done = 1, NotOpen = -1, NotReached = -2 };

/// Unclaimed, with no unclaimed step before it.
bool isOpen(Request& request, const _AchieveInfo& row) {
    const std::set<int>& claimed = request.player().rewards.claimed;
    const auto comesFirst = [&](const _AchieveInfo& other) {
        return other.next == row.id && !claimed.contains(other.id);
    };
    return !claimed.contains(row.id) && std::ranges::none_of(request.tables().m_achieveList, comesFirst);
}

const _AchieveInfo* findOpen(Request& request, int id) {
    const _AchieveInfo* row = request.tables().getAchieveInfo(id);
    return row && isOpen(request, *row) ? row : nullptr;
}

int progress(Request& request, const _AchieveInfo& row) { return progressOf(request.player(), Deed{row.kind}); }

void report(Request& request, const _AchieveInfo& row) {
    request.session().achievesReported[row.id] = progress(request, row);
    request.reply(Msg::OnAchieve, row.id, progress(request, row));
}

void reportChanges(Request& request) {
    for (const auto& [id, reported] : request.session().achievesReported) {
        const _AchieveInfo& row = *request.tables().getAchieveInfo(id);
        if (progress(request, row) != reported) report(request, row);
    }
}

/// A day counts as soon as the player is there on it, whether by logging in or by playing past midnight.
void beginDay(Request& request) {
    Player& player = request.player();
    if (dayOf(request.now()) <= player.rewards.today.day) return;
    player.rewards.today = {.day = dayOf(request.now())};
    countDeed(player, Deed::LoginDays);
}

/// The log-in dialog asks for nothing, and can be opened before the client has loaded the rest.
void reportLoginChain(Request& request) {
    for (const _AchieveInfo& row : request.tables().m_achieveList) {
        if (row.kind == _AchieveInfo::LOGIN_CHAIN && isOpen(request, row)) report(request, row);
    }
}

/// The client lists them as they arrive, so those that can be claimed go first.
void loadAchievements(Request& request) {
    for (const bool reached : {true, false}) {
        for (const _AchieveInfo& row : request.tables().m_achieveList) {
            if (isOpen(request, row) && (progress(request, row) >= row.target) == reached) report(request, row);
        }
    }
}

void getAchievement(Request& request) {
    const auto [id] = request.read<int>();
    const _AchieveInfo* row = findOpen(request, id);
    row ? report(request, *row) : request.reply(Msg::OnAchieve, id, REMOVED);
}

void claim(Request& request) {
    const auto [id] = request.read<int>();
    const _AchieveInfo* row = findOpen(request, id);
    if (!row) return request.refuse(Msg::OnAchieveComplete, id, Claim::NotOpen);
    if (progress(request, *row) < row->target) return request.refuse(Msg::OnAchieveComplete, id, Claim::NotReached);

    request.player().rewards.claimed.insert(id);
    request.session().achievesReported.erase(id);
    for (const Amount& reward : goodsOf(row->rewardKind, row->rewardCount)) give(request, reward);

    request.reply(Msg::OnAchieveComplete, id, Claim::Done);
    request.reply(Msg::OnAchieve, id, REMOVED);
    if (const _AchieveInfo* next = findOpen(request, row->next)) report(request, *next);
}

}  // namespace

void addAchievementRoutes(Routes& routes) {
    routes.on(Msg::EnterGame, beginDay);
    routes.on(Msg::EnterGame, reportLoginChain);
    routes.on(Msg::Achieve, loadAchievements);
    routes.on(Msg::GetAchieve, getAchievement);
    routes.on(Msg::AchieveComplete, claim);
    routes.onTimePassing(beginDay);
    routes.onTimePassing(reportChanges);
}

}  // namespace server
