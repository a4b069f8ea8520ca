// Tasks. A player has one at a time: each of the table in turn, once the player's level offers it. A task that is
// done is not offered again, so once the last is done there are none.

#include "server/core/Routes.h"
#include "server/rules/Goods.h"
#include "server/rules/Progress.h"

namespace server {
namespace {

constexpr int NO_TASK = 0;
constexpr Time PAUSE_BETWEEN_TASKS = 300;  // as long as the client waits before it asks again

enum class Handing : int8_t { Done = 1, NotCurrent = -1, NotFulfilled = -2 };

/// The first that is not done; null while it needs a higher level, and when none is left. Taken in turn, so that the
/// highest id done is all that a player needs to keep.
const _taskInfo* chooseTask(Request& request) {
    const auto& tasks = request.tables().m_taskInfos;
    const auto next = tasks.upper_bound(request.player().rewards.furthestTask);
    return next != tasks.end() && next->second.level <= request.player().level ? &next->second : nullptr;
}

/// The requirement of a picture task is the number of a Deed.
int deedsFor(const Player& player, const _taskInfo& task) {
    return task.isPictureTask() ? progressOf(player, Deed{task.needItem[0]}) : 0;
}

/// Like an achievement's, the count stops at what the task needs.
void tellDeedsDone(Request& request, const _taskInfo& task) {
    const Player& player = request.player();
    const int done = std::clamp(deedsFor(player, task) - player.rewards.deedsBeforeTask, 0, task.needCount[0]);
    if (task.isPictureTask() && done != paramOf(player, Param::TaskDone)) setParam(request, Param::TaskDone, done);
}

void offerTask(Request& request) {
    Player& player = request.player();
    if (const _taskInfo* current = request.tables().getTaskInfo(paramOf(player, Param::Task))) {
        return tellDeedsDone(request, *current);
    }
    if (request.now() < player.rewards.nextTaskTime) return;
    if (const _taskInfo* task = chooseTask(request)) {
        player.rewards.deedsBeforeTask = deedsFor(player, *task);
        setParam(request, Param::Task, task->id);
        if (task->isPictureTask()) setParam(request, Param::TaskDone, 0);
    }
}

[[nodiscard]] bool fulfil(Request& request, const _taskInfo& task) {
    const Player& player = request.player();
    if (task.isPictureTask()) return deedsFor(player, task) - player.rewards.deedsBeforeTask >= task.needCount[0];
    return pay(request, goodsOf(task.needItem, task.needCount)) == Payment::Paid;
}

void acceptTask(Request& request) {
    const auto [id] = request.read<int>();
    Player& player = request.player();
    const _taskInfo* task = request.tables().getTaskInfo(id);
    if (!task || id != paramOf(player, Param::Task)) return request.refuse(Msg::OnAcceptTask, id, Handing::NotCurrent);
    if (!fulfil(request, *task)) return request.refuse(Msg::OnAcceptTask, id, Handing::NotFulfilled);

    give(request, {ResKind::Heart, task->heart});
    give(request, {ResKind::Gold, task->gold});
    for (const Amount& reward : goodsOf(task->rewardItem, task->rewardCount)) give(request, reward);
    player.rewards.furthestTask = std::max(player.rewards.furthestTask, id);
    player.rewards.nextTaskTime = request.now() + PAUSE_BETWEEN_TASKS;
    setParam(request, Param::Task, NO_TASK);

    request.reply(Msg::OnAcceptTask, id, Handing::Done);
}

}  // namespace

void addTaskRoutes(Routes& routes) {
    routes.on(Msg::AcceptTask, acceptTask);
    routes.onTimePassing(offerTask);
}

}  // namespace server
