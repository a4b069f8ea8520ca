/*
 * Fills in the figures of each building when the base dialog calls showFigures with the level to
 * show and the current one. In information mode both references name the same row, so gains come
 * out as 0 and comparing addresses tells the modes apart. The two unlocking dialogs share one list
 * and differ only in the table that itemsUnlockedAt searches.
 */
#include "Dialogs/Buildings/InfoDialogKinds.h"

#include "Common/GameCfg.h"
#include "Common/LStrings.h"

using namespace engine;

void ProducerInfoDialog::showFigures(const _BuildInfo& shown, const _BuildInfo& current) {
    setFigure("text_count", shown.capacity);
    setFigure("text_speed", shown.produce);
    setGain("text_count_add", shown.capacity - current.capacity);
    setGain("text_speed_add", shown.produce - current.produce);
}

// A gain of 0 is left unwritten, which keeps the line hidden in information mode. Going from a
// capacity of 500 to 800 writes "+300".
void ProducerInfoDialog::setGain(const std::string& name, int gain) {
    if (gain > 0) setFigure(name, format("+%d", gain));
}

// Unlike the other producers, which keep Preview::Always, the house tells of its next level only
// once it can be had.
bool InfoDlg_House::init() {
    m_preview = Preview::WhenUpgradable;
    return initWithCSBFile("ui/dlg_info_house.csb");
}

void InfoDlg_House::showFigures(const _BuildInfo& shown, const _BuildInfo& current) {
    ProducerInfoDialog::showFigures(shown, current);
    setFigure("text_hum_count", shown.population);
}

// As the storehouse: the power of the level shown, and beside that of the next level the power there is today.
void InfoDlg_Radar::showFigures(const _BuildInfo& shown, const _BuildInfo& current) {
    setFigure("text_power", shown.level);
    if (&shown != &current) setFigure("text_power_now", LStrings::format("S_FACT_NOW", current.level));
}

// The room of the level shown, and beside that of the next level the room there is today: both are what a player weighs.
void InfoDlg_Store::showFigures(const _BuildInfo& shown, const _BuildInfo& current) {
    setFigure("text_wood", shown.woodCap);
    setFigure("text_stone", shown.stoneCap);
    setFigure("text_steel", shown.steelCap);
    if (&shown == &current) return;
    // The first entry sets the type that the two bare brace lists are converted to, so whichever
    // comes first must be spelled as a pair.
    for (const auto& [name, today] : {std::pair{"text_wood_now", current.woodCap},
                                      {"text_stone_now", current.stoneCap},
                                      {"text_steel_now", current.steelCap}}) {
        setFigure(name, LStrings::format("S_FACT_NOW", today));
    }
}

// Failing on a missing list is what lets showFigures use m_listItems unchecked.
bool UnlockingInfoDialog::init() {
    m_preview = Preview::WhenUpgradable;
    if (!initWithCSBFile("ui/dlg_info_research.csb")) return false;
    m_listItems = ui().prepareList("lv_items");
    return m_listItems != nullptr;
}

void UnlockingInfoDialog::showFigures(const _BuildInfo& shown, const _BuildInfo&) {
    if (!m_upgradeMode) return;
    m_listItems->removeAllRows();
    for (const int itemId : itemsUnlockedAt(shown.level)) {
        // An id without an item row is skipped, so the heading below goes by the rows really
        // added.
        if (const _itemInfo* item = GameCfg::getInstance()->getItemInfo(itemId))
            Widgets(m_listItems->addRow()).setIcon("img_icon", itemId).setText("txt_name", LStrings::get(item->name));
    }
    ui().setVisible("txt_unlockitems", m_listItems->rowCount() > 0);
}

// Matches the level exactly: for level 3 it gives the recipes of workshop level 3, not those
// already open at 1 or 2.
std::vector<int> InfoDlg_itemMake::itemsUnlockedAt(int level) const {
    std::vector<int> items;
    for (const _itemMakeInfo& recipe : GameCfg::getInstance()->m_itemMakeList)
        if (recipe.workshopLevel == level) items.push_back(recipe.itemId);
    return items;
}

std::vector<int> InfoDlg_research::itemsUnlockedAt(int level) const {
    std::vector<int> items;
    // The seed's item is listed, not the key it is stored under, because the caller looks ids up
    // in the item table.
    for (const auto& [id, seed] : GameCfg::getInstance()->m_seedInfos)
        if (seed.researchLevel == level) items.push_back(seed.seedItem);
    return items;
}
