/*
 * Shows the current task with its goal and rewards, and lets the player hand it in. The kind of
 * task decides the layout: a list of required goods, or a picture with a progress count that is
 * redrawn when the server's number changes. After the yes button the dialog waits for the result
 * event: success reports the gains and closes it, failure reports itself and leaves it open. Event
 * handling finds the task's row again by the id stored in init.
 */
#include "Dialogs/Rewards/DialogTask.h"

#include "Common/GameCfg.h"
#include "Common/MusicManager.h"
#include "Data/GameData.h"
#include "Dialogs/Framework/DialogTools.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

constexpr Color TOO_FEW{255, 92, 80};
constexpr Color TOO_FEW_ON_PAPER{200, 71, 59}, DONE_ON_PAPER{95, 160, 66};

// Resources and items share one parameter, and isItemId tells which store to ask.
int heldCount(int kindOrItem) {
    const GameData& data = *GameData::getInstance();
    return isItemId(kindOrItem) ? data.getItemCount(kindOrItem) : data.getResource(kindOrItem);
}

// An entry without a positive id and amount shows neither icon nor counter, so unused slots stay
// blank. Holding 3 of 5 gives the counter TOO_FEW; 5 of 5 gives WHITE.
void showRequirement(Widgets slot, int kindOrItem, int needed) {
    const bool counts = kindOrItem > 0 && needed > 0;
    slot.setVisible("img_icon", counts).setVisible("text_item", counts);
    if (!counts) return;
    const int held = heldCount(kindOrItem);
    slot.setIcon("img_icon", kindOrItem)
        .setText("text_item", counterText(held, needed))
        .setTextColor("text_item", held < needed ? TOO_FEW : WHITE);
}

}  // namespace

bool DialogTask::init() {
    const int id = GameData::getInstance()->m_taskId;
    const _taskInfo* task = id > 0 ? GameCfg::getInstance()->getTaskInfo(id) : nullptr;
    if (!task || !initWithCSBFile("dlg_task.csb")) return false;
    m_taskId = id;

    // The panel is chosen first, because the rewards below are written into the one that was
    // shown.
    const Widgets panel = task->isPictureTask() ? showPicture(*task) : showRequirements(*task);
    panel.setNumber("txt_reward_heart", task->heart).setNumber("txt_reward_gold", task->gold);
    for (int i = 0; i < std::ssize(task->rewardItem); ++i) {
        fillRewardSlot(panel, format("i_rewarditem%d", i), task->rewardItem[i], task->rewardCount[i]);
    }
    ui().setText("textdialogtitle", LStrings::get(task->title))
        .onSilentTap("btn_yes",
                     [this, task] {
                         // Gold and hearts have fields of their own and are added to the listed
                         // rewards: 50 gold in the list and 100 in the field make 150. The handler
                         // keeps a bare pointer to the row, which has to stay in place while the
                         // dialog can be tapped.
                         std::map<int, int> gains = rewardCounts(task->rewardItem, task->rewardCount);
                         gains[ResKind::Gold] += task->gold;
                         gains[ResKind::Heart] += task->heart;
                         takeOrAsk(this, gains, [] { GameData::getInstance()->acceptTask(); });
                     })
        .onSilentTap("btn_close", [this] { refuse(); });
    // The zombies stand at the fence, away from where the view starts: the task takes the player to them.
    if (task->isProwlerTask() && GameData::getInstance()->m_taskDone < task->needCount[0]) {
        ui().setText("btn_close", LStrings::get("S_TASK_SHOW_PROWLERS")).onSilentTap("btn_close", [this] {
            close();
            hx::raise(nullptr, EVT_SHOW_PROWLERS);
        });
    }
    return true;
}

// Hides the other panels as well, so it can be called again on an open dialog. A name outside
// these three would hide them all.
Widgets DialogTask::showPanel(const std::string& name) {
    for (const char* panel : {"p_bg0", "p_bg1", "p_bg2"}) ui().setVisible(panel, name == panel);
    return ui().in(name);
}

Widgets DialogTask::showRequirements(const _taskInfo& task) {
    for (int i = 0; i < std::ssize(task.needItem); ++i) {
        showRequirement(ui().in(format("i_item%d", i)), task.needItem[i], task.needCount[i]);
    }
    return showPanel("p_bg0").setText("txt_task_desc", LStrings::get(task.desc));
}

Widgets DialogTask::showPicture(const _taskInfo& task) {
    // Task 7 looks for ui/task_7.png. If that does not load, p_bg2 is shown and no image is set.
    const std::string file = format("ui/task_%d.png", task.id);
    const Texture* picture = textures().load(file);
    const Widgets panel = showPanel(picture ? "p_bg1" : "p_bg2");
    if (auto* image = picture ? panel.get<Image>("img_des") : nullptr) {
        image->setFrame(file);
        image->setSize(picture->size());
    }
    const int done = GameData::getInstance()->m_taskDone;
    // Progress is measured against the first needed count alone, so a picture task must have at
    // least one.
    return panel.setText("txt_desc", LStrings::get(task.desc))
        .setText("txt_progress", LStrings::format("S_TASK_PROGRESS", counterText(done, task.needCount[0])))
        .setTextColor("txt_progress", done < task.needCount[0] ? TOO_FEW_ON_PAPER : DONE_ON_PAPER);
}

void DialogTask::onShow() {
    Dialog::onShow();
    addEventListeners({EVT_ACCEPT_TASK_RESULT, EVT_PARAM_LOADED});
}

void DialogTask::refuse() {
    MusicManager::getInstance()->playEff("refuse");
    close();
}

void DialogTask::handleEvent(void*, const hx::_Event& event) {
    // A picture task's count follows what is done while it is open.
    if (event.id == EVT_PARAM_LOADED && event.p1 == SERVER_PARAM_TASK_DONE) {
        const _taskInfo* task = GameCfg::getInstance()->getTaskInfo(m_taskId);
        // Showing the picture again is enough, as it overwrites the count and its colour in the
        // same panel.
        if (task && task->isPictureTask()) showPicture(*task);
        return;
    }
    if (event.id != EVT_ACCEPT_TASK_RESULT) return;
    if (event.p2 != RESULT_OK) return toastText("S_TASK_FAIL");
    toastText("S_TASK_OK");
    // The HUD's numbers change as the dialog goes, and its seeds and goods show nowhere: what came is said.
    if (const _taskInfo* task = GameCfg::getInstance()->getTaskInfo(m_taskId)) {
        // Added up as for the yes button, so the message names the same gains. They come from the
        // task's row, not from a change in what the player holds.
        std::map<int, int> got = rewardCounts(task->rewardItem, task->rewardCount);
        got[ResKind::Gold] += task->gold;
        got[ResKind::Heart] += task->heart;
        if (const std::string list = rewardsText(got); !list.empty()) toast(LStrings::format("S_REWARD_GOT", list));
    }
    MusicManager::getInstance()->playEff("accept");
    close();
}
