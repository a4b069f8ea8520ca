/*
 * Switches the town hall's dialog between two lists: the held items in information mode, the
 * unlocked buildings in upgrade mode. refreshData shows or hides the item node before the base
 * refreshes, and showFigures then fills the list that the mode needs. While the dialog is in a
 * scene, EVT_ITEM_VALUE runs the same refresh, so both lists are emptied before they are filled.
 */
#include "Dialogs/Buildings/InfoDlg_Base.h"

#include <algorithm>

#include "Common/GameCfg.h"
#include "Common/LStrings.h"
#include "Data/GameData.h"

using namespace engine;

bool InfoDlg_Base::init() {
    m_informsInFoot = true;
    if (!initWithCSBFile("ui/dlg_info_base.csb")) return false;
    // This list may be missing, and showItems then leaves it alone, whereas a missing "lv_unlocks"
    // makes init fail because showUnlocks uses it unchecked.
    m_listItems = ui().get<ListView>("listview_items");
    initListView();
    m_lvUnlocks = ui().prepareList("lv_unlocks");
    return m_lvUnlocks != nullptr;
}

// The layout's first row serves as the pattern for the others and must be a Panel. Without it no
// row model is set.
void InfoDlg_Base::initListView() {
    if (auto* model = m_listItems ? dynamic_cast<Panel*>(m_listItems->row(0)) : nullptr)
        m_listItems->setRowModel(model);
    else
        engine::log("!!! InfoDlg_Base::initListView() itemLayout == NULL");
}

void InfoDlg_Base::onEnter() {
    InfoDialog::onEnter();
    addEventListener(EVT_ITEM_VALUE);
}

void InfoDlg_Base::onExit() {
    removeAllEventListenerWithThis();
    InfoDialog::onExit();
}

void InfoDlg_Base::handleEvent(void*, const hx::_Event& event) {
    if (event.id == EVT_ITEM_VALUE) refreshData();
}

// Found by type, so m_buildingUid plays no part in which building is shown.
const BuildData* InfoDlg_Base::building() const {
    return GameData::getInstance()->m_station.getBuildDataWithType(BuildingType::Base);
}

void InfoDlg_Base::refreshData() {
    ui().setVisible("node_itemlist", !m_upgradeMode);
    InfoDialog::refreshData();
}

void InfoDlg_Base::showFigures(const _BuildInfo& shown, const _BuildInfo&) {
    ui().setVisible("node_attrib", m_upgradeMode);
    if (m_upgradeMode)
        showUnlocks(shown.level);
    else
        showItems();
}

// All that the level adds, so that no kind that it opens goes unnamed; the kinds that it opens come first, since
// they are what the player upgrades for, and then the further ones of kinds already open, each in table order.
void InfoDlg_Base::showUnlocks(int level) {
    const GameCfg* cfg = GameCfg::getInstance();
    const std::vector<_baseUnlockInfo>* listed = cfg->getBaseUnlockInfo(level);
    // A copy, since the partition below reorders it and the configuration must keep its order. A
    // level without an entry gives an empty list.
    std::vector<_baseUnlockInfo> unlocks = listed ? *listed : std::vector<_baseUnlockInfo>();
    // A kind counts as newly opened if the level before allowed none of it. At level 4, if level 3
    // allowed 2 farms, 0 towers and 1 wall, the table order farm, tower, wall becomes tower, farm,
    // wall. Level 1 has nothing before it and keeps its order.
    std::ranges::stable_partition(unlocks, [&](const _baseUnlockInfo& unlock) {
        return level <= 1 || cfg->getCanBuildCount(level - 1, unlock.buildingId) == 0;
    });
    m_lvUnlocks->removeAllRows();
    for (const _baseUnlockInfo& unlock : unlocks) {
        // The level 1 row supplies the name and picture, and a building without one gets no card.
        const _BuildInfo* row = cfg->getBuildInfo(unlock.buildingId, 1);
        if (!row) continue;
        Widget* card = m_lvUnlocks->addRow();
        card->setTag(unlock.buildingId);
        Widgets(card)
            .setPicture("buildingimage", format("build%d_idle_0_0.png", row->artId))
            .setText("text_buildname", LStrings::get(row->name))
            .setText("text_buildcount", format("+%d", unlock.count));
    }
    m_lvUnlocks->scrollToStart();
    ui().setVisible("txt_unlockitems", m_lvUnlocks->rowCount() > 0).setVisible("lv_unlocks", m_lvUnlocks->rowCount() > 0);
}

void InfoDlg_Base::showItems() {
    const auto& items = GameData::getInstance()->m_items;
    // Set before the early return, so the notice is right even without a usable list.
    ui().setVisible("text_noitems", items.empty());
    if (!m_listItems || !m_listItems->rowModel()) return;
    m_listItems->removeAllRows();
    for (const auto& [id, item] : items) {
        Widgets(m_listItems->addRow())
            .setPicture("sprite_img", Common::getItemIcon(item.iconId))
            .setText("text_title", format("%sx%d", LStrings::get(item.name) + '\n', item.count));
    }
}
