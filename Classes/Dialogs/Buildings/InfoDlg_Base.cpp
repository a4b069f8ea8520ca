#include "Dialogs/Buildings/InfoDlg_Base.h"

#include "Common/GameCfg.h"
#include "Common/LStrings.h"
#include "Data/GameData.h"

using namespace engine;

constexpr size_t UNLOCK_SLOTS = 3;

bool InfoDlg_Base::init() {
    m_informsInFoot = true;
    if (!initWithCSBFile("ui/dlg_info_base.csb")) return false;
    m_listItems = ui().get<ListView>("listview_items");
    initListView();
    return true;
}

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

void InfoDlg_Base::showUnlocks(int level) {
    const GameCfg* cfg = GameCfg::getInstance();
    const std::vector<_baseUnlockInfo>* unlocks = cfg->getBaseUnlockInfo(level);
    const size_t count = unlocks ? unlocks->size() : 0;
    ui().setVisible("txt_unlockitems", count > 0);
    for (size_t i = 0; i < UNLOCK_SLOTS; ++i) {
        const std::string slot = format("ui_unlockitem_%d", i + 1);
        const _BuildInfo* row = i < count ? cfg->getBuildInfo((*unlocks)[i].buildingId, 1) : nullptr;
        ui().setVisible(slot, row != nullptr);
        if (!row) continue;
        ui().in(slot)
            .setPicture("buildingimage", format("build%d_idle_0_0.png", row->artId))
            .setText("text_buildname", LStrings::get(row->name))
            .setText("text_buildcount", format("+%d", (*unlocks)[i].count));
    }
}

void InfoDlg_Base::showItems() {
    const auto& items = GameData::getInstance()->m_items;
    ui().setVisible("text_noitems", items.empty());
    if (!m_listItems || !m_listItems->rowModel()) return;
    m_listItems->removeAllRows();
    for (const auto& [id, item] : items) {
        Widgets(m_listItems->addRow())
            .setPicture("sprite_img", Common::getItemIcon(item.iconId))
            .setText("text_title", format("%sx%d", LStrings::get(item.name) + '\n', item.count));
    }
}
