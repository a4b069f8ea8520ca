/*
 * Lists the held seeds as rows and sends a planting request for the one tapped. init takes the
 * layout's first row as the model, and each showing empties the list and fills it again from the
 * seed table and the player's items. The row's tag carries the seed id from addSeed to
 * onListViewEvent, which combines it with the plot remembered by show.
 */
#include "Town/SeedDlg.h"

#include "Common/EventDispatcher.h"
#include "Common/GameCfg.h"
#include "Common/LStrings.h"
#include "Common/TalkIds.h"
#include "Data/GameData.h"
#include "Net/GameNetMessage.h"
#include "engine/scene/Stage.h"

using namespace engine;

namespace {

// Sent in place of a building uid when all plots are to be planted.
constexpr int EVERY_PLOT = -1;

}  // namespace

bool SeedDlg::init() {
    m_autoCenter = false;
    if (!initWithCSBFile("ui/dlg_seed.csb")) return false;
    m_bg = ui().get("sprite_BG");
    m_listView = find<ListView>(m_bg, "ListView_1");
    m_plantAllText = find(m_bg, "text_plantall");
    if (!m_listView || !m_plantAllText) return false;
    m_listView->onRowEvent([this](ListView::RowEvent event) { onListViewEvent(event); });
    m_plantAllText->setVisible(false);
    initList();
    return true;
}

void SeedDlg::initList() {
    if (m_listView->rowCount() == 0) return log("!!! SeedDlg::initList itemLayout == NULL");
    // This has to happen before the first reloadData, which removes the row that serves as the
    // model.
    m_listView->useFirstRowAsModel();
}

void SeedDlg::show(Node* parent, unsigned buildingUid, int mode) {
    m_buildingUid = buildingUid;
    m_plantAllText->setVisible(mode == ALL_PLOTS);
    Dialog::show(parent);
}

void SeedDlg::onShow() {
    Dialog::onShow();
    standAtFootOfScreen();
    reloadData();
}

void SeedDlg::onViewResized() {
    Dialog::onViewResized();
    standAtFootOfScreen();
}

void SeedDlg::standAtFootOfScreen() {
    const Rect screen = stage().visibleRect();
    // The foot of the screen is a world point, while a position is relative to the parent, hence
    // the conversion.
    if (parent()) setPosition(parent()->toLocal({screen.center().x, screen.bottom()}));
}

void SeedDlg::reloadData() {
    m_listView->removeAllRows();
    for (const auto& [id, seed] : GameCfg::getInstance()->m_seedInfos) addSeed(seed);
    ui().setVisible("text_noseeds", m_listView->rowCount() == 0);
}

void SeedDlg::addSeed(const _seedinfo& seed) {
    const int held = GameData::getInstance()->getItemCount(seed.seedItem);
    // The row is added only after both checks, so a seed that is not held or has no item entry
    // leaves no blank row behind.
    Widget* row = held > 0 && GameCfg::getInstance()->getItemInfo(seed.seedItem) ? m_listView->addRow() : nullptr;
    if (!row) return;
    row->setName(format("seed_dlg_item_%d", seed.id));
    row->setTag(seed.id);
    Widgets(row)
        .setIcon("itemimg", seed.seedItem)
        .setText("txt_name", LStrings::get(seed.name))
        .setText("itemprice", LStrings::format("S_SEED_HELD", held))
        .setText("itemtime", Common::getTimeString(seed.growTime));
}

void SeedDlg::onListViewEvent(ListView::RowEvent event) {
    if (event != ListView::RowEvent::Released) return;
    if (const Widget* row = m_listView->selectedRow()) {
        playButtonSound();
        const int plot = m_plantAllText->isVisible() ? EVERY_PLOT : static_cast<int>(m_buildingUid);
        GameNetMessage::getInstance()->reqBuildingPlant(plot, row->tag(), PLANT_MODE_SEED);
        hx::raise(this, EVT_HELP_TALK, TALK_SEED_CHOSEN);
    }
    // A release with no row selected sends nothing, but closes the tray as well.
    close();
}
