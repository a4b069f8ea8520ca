/*
 * Lets the player pick a held seed and have the lab research it, and follows the research that is
 * running. Opening the dialog fills the list, shows its first seed and starts a task that reads
 * the lab's state each frame. While a seed is in the lab, the task shows that seed and its time
 * left; when there is none, it returns to the selected seed and stops. Starting and cancelling use
 * the same request, and a successful answer starts the task again.
 */
#include "Dialogs/Buildings/DialogResearch.h"

#include "Common/GameCfg.h"
#include "Common/MusicManager.h"
#include "Data/GameData.h"
#include "Dialogs/Framework/DialogTools.h"
#include "Dialogs/Framework/MessageDialog.h"
#include "Dialogs/Framework/SmallWidgets.h"
#include "Net/GameNetMessage.h"

using namespace engine;

namespace {

constexpr const char* UPDATE_KEY = "DialogResearch::updateResearch";
// Goes through order() like a seed id, so the server tells the two apart by this value.
constexpr int CANCEL = -1;  // in place of a seed
constexpr int LAST_REFUSAL = -4;

const BuildData* lab() { return GameData::getInstance()->m_station.getBuildDataWithType(BuildingType::Research); }

/// Null unless both the seed and its item have a row.
const _seedinfo* knownSeed(int seedId) {
    const _seedinfo* seed = GameCfg::getInstance()->getSeedInfo(seedId);
    return seed && GameCfg::getInstance()->getItemInfo(seed->seedItem) ? seed : nullptr;
}

// Without a lab nothing is sent, as the request needs its uid.
void order(int seedId) {
    if (lab())
        GameNetMessage::getInstance()->reqBuildingPlant(static_cast<int>(lab()->m_uid), seedId, PLANT_MODE_RESEARCH);
}

}  // namespace

bool DialogResearch::init() {
    if (!initWithCSBFile("dlg_research.csb")) return false;
    m_seeds = ListViewItemEx::prepareList(ui().get<ListView>("lv_item"));
    if (!m_seeds) return false;
    m_seeds->onRowEvent(std::bind_front(&DialogResearch::handleItemListView, this));
    // Both buttons start hidden, and updateResearch shows the one that fits once it knows the
    // lab's state.
    for (const char* button : {"btn_research", "btn_cancel"})
        ui().setVisible(button, false).onSilentTap(button, [this](Widget* sender) { onBtnClick(sender); });
    addEventListeners({EVT_RESEARCH_RESULT, EVT_RESERVED_1080});
    return true;
}

// The order matters: the list picks its first row, that row's seed is shown, and then the lab's
// running seed, if there is one, takes its place.
void DialogResearch::onShow() {
    Dialog::onShow();
    loadSeedList();
    loadSelectedInfo();
    watchResearch();
}

bool DialogResearch::onClose() {
    // The task would otherwise keep running for a closed dialog. onShow starts it again.
    unschedule(UPDATE_KEY);
    return Dialog::onClose();
}

void DialogResearch::loadSeedList() {
    // 0 means that no seed is chosen, and onBtnClick then sends nothing.
    m_selectedSeed = 0;
    m_seeds->removeAllRows();
    for (const auto& [id, seed] : GameCfg::getInstance()->m_seedInfos) {
        const int held = GameData::getInstance()->getItemCount(seed.seedItem);
        // Seeds that are not held or lack a row are left out, so a tag in this list names a seed
        // that could be looked up.
        Widget* row = held > 0 && knownSeed(id) ? m_seeds->addRow() : nullptr;
        if (!row) continue;
        row->setTag(id);
        Widgets(row)
            .setIcon("img_icon", seed.seedItem)
            .setText("text_name", rewardName(seed.seedItem))
            .setText("text_count", format("x%d", held));
    }
    m_seeds->setSelectedIndex(0);
    m_seeds->scrollToStart();
    if (auto* first = dynamic_cast<ListViewItemEx*>(m_seeds->row(0))) first->setSelected(true);
    const bool hasSeeds = m_seeds->rowCount() > 0;
    ui().setVisible("panel_work", hasSeeds).setVisible("node_noseeds", !hasSeeds);
}

void DialogResearch::loadSelectedInfo() {
    const Widget* row = m_seeds->selectedRow();
    const _seedinfo* seed = row ? knownSeed(row->tag()) : nullptr;
    if (!seed) return;
    m_selectedSeed = seed->id;
    showSeed(*seed, seed->growTime);
}

// `seconds` is the full growing time for a selected seed and the time left for a running one.
void DialogResearch::showSeed(const _seedinfo& seed, int seconds) {
    ui().in("node_researching")
        .setIcon("img_icon", seed.seedItem)
        .setText("text_researchcount", LStrings::format("S_RESEARCHCOUNT", seed.yield))
        .setText("text_researchtime", LStrings::format("S_RESEARCHTIME", Common::getTimeString(seconds)))
        .setText("text_needlevel", LStrings::format("S_RESEARCH_NEEDLEVEL", seed.researchLevel))
        .setVisible("text_needlevel", !lab() || lab()->getLevel() < seed.researchLevel);
}

void DialogResearch::watchResearch() {
    schedule(UPDATE_KEY, 0, [this](float) { updateResearch(); });
}

void DialogResearch::updateResearch() {
    const _seedinfo* seed = lab() && lab()->m_seed > 0 ? knownSeed(lab()->m_seed) : nullptr;
    // Set before loadSelectedInfo below and read by handleItemListView, so that a tap on the list
    // cannot replace the running seed's display.
    m_researching = seed != nullptr;
    ui().setVisible("btn_research", !m_researching)
        .setVisible("btn_cancel", m_researching)
        .setVisible("img_working", m_researching)
        .setVisible("panel_work", m_researching || m_seeds->rowCount() > 0);  // the last seed may have been sown since
    if (!seed) {
        // With no research the state is drawn once and the task ends, which leaves the player's
        // selection alone from then on.
        unschedule(UPDATE_KEY);
        return loadSelectedInfo();
    }
    // The client's clock can be a second behind the server's.
    const int64_t spent = std::max<int64_t>(0, int64_t{GameData::getTimeSecondNow()} - lab()->m_plantTime);
    // With a growing time of 600, planted at 1000 and now 1150, 150 are spent and 450 remain. A
    // clock at 999 counts as 0 spent and shows 600, and after 700 spent the display stays at 0.
    showSeed(*seed, std::max(0, clampToInt(seed->growTime - spent)));
}

void DialogResearch::handleItemListView(ListView::RowEvent event) {
    if (event == ListView::RowEvent::Released && !m_researching) loadSelectedInfo();
}

void DialogResearch::onBtnClick(Widget* sender) {
    if (sender->name() == "btn_cancel") {
        // Cancelling only asks here; the request goes out once the player confirms.
        showNew<MessageDialog>(this, LStrings::get("S_TITLE_INFO"), LStrings::get("S_RESEARCHITEM_CANCEL_INFO"),
                               onMessageDialogCallBack);
    } else if (m_selectedSeed > 0) {
        MusicManager::getInstance()->playEff("research");
        order(m_selectedSeed);
    }
}

// Static, so the answer depends on no state of the dialog.
void DialogResearch::onMessageDialogCallBack(int result) {
    if (result == MessageDialog::CONFIRMED) order(CANCEL);
}

void DialogResearch::handleEvent(void*, const hx::_Event& event) {
    if (event.id != EVT_RESEARCH_RESULT) return;
    if (event.p1 == RESULT_OK) {
        // Covers a start and a cancel alike, because the task reads from the lab which of them
        // happened.
        watchResearch();
        toastText("S_RESEARCHITEM_OK");
    } else if (event.p1 < 0 && event.p1 >= LAST_REFUSAL) {
        toastResult("S_RESEARCHITEM_FAIL_", static_cast<int>(event.p1));
    }
}
