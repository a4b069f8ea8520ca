/*
 * Lists what the workshop can make and asks the server to make it. A tab fills the product list,
 * and a released row becomes the chosen recipe, whose materials and level requirement are then
 * shown. The make buttons send that recipe with the workshop's uid, and the answer comes back as
 * an event that refreshes the materials. Rows, tabs and buttons are tied to their data by tag and
 * name, so the layout's names matter.
 */
#include "Dialogs/Buildings/DialogItemMake.h"

#include "Common/GameCfg.h"
#include "Common/MusicManager.h"
#include "Common/TalkIds.h"
#include "Data/GameData.h"
#include "Dialogs/Framework/DialogTools.h"
#include "Dialogs/Framework/SmallWidgets.h"
#include "Net/GameNetMessage.h"

using namespace engine;

namespace {

constexpr int TAB_COUNT = 5;
// Results from -1 down to this one have a message of their own.
constexpr int LAST_REFUSAL = -4;
constexpr Color ENOUGH_COLOR{0x36, 0x70, 0x1F};
constexpr Color LACKING_COLOR{0xB5, 0x34, 0x2A};

// Looked up at each use and not kept, since it is null while the player has no workshop and its
// level can change.
const BuildData* workshop() { return GameData::getInstance()->m_station.getBuildDataWithType(BuildingType::Workshop); }

std::string tabName(int tab) { return format("btn_tab_%d", tab); }

void showProduct(Widget& row, const _itemInfo& item) {
    // A battle item shows its second parameter, but whether a bonus is shown at all depends on the
    // first for every item.
    const int effect = isBattleItem(item.id) ? item.param2 : item.param1;
    const bool wears = item.durability > 0 && !isBattleItem(item.id);  // whose column numbers an animation
    // handleItemListView reads this tag back as the chosen recipe.
    row.setTag(item.id);
    Widgets(&row)
        .setIcon("img_icon", item.id)
        .setText("text_name", LStrings::get(item.name))
        .setVisible("node_bonuses", item.param1 > 0 || wears)
        .setText("text_info0", item.param1 > 0 ? bonusText(GameCfg::getItemParamName(item.id), effect) : "")
        .setText("text_info1", wears ? bonusText(LStrings::get("S_ITEMPARAM_DIRADLE"), item.durability) : "");
}

}  // namespace

bool DialogItemMake::init() {
    if (!initWithCSBFile("ui/dlg_itemmake.csb")) return false;
    m_products = ListViewItemEx::prepareList(ui().get<ListView>("lv_item"));
    m_materials = ListViewItemEx::prepareList(ui().get<ListView>("lv_src"));
    // Has to come before loadData below, which uses the product list without a check.
    if (!m_products || !m_materials) return false;
    m_products->onRowEvent(std::bind_front(&DialogItemMake::handleItemListView, this));

    const auto handler = [this](Widget* sender) { handleBtnMake(sender); };
    ui().onSilentTap("btn_make_item", handler).onSilentTap("btn_make_item_max", handler);
    // The tag carries the tab's number to handleBtnMake, which knows a tab button by the prefix of
    // its name.
    for (int tab = 0; tab < TAB_COUNT; ++tab)
        ui().optional().setTag(tabName(tab), tab).onSilentTap(tabName(tab), handler);
    loadData(0);
    addEventListener(EVT_ITEM_MAKE_RESULT);
    return true;
}

// Materials held and the workshop's level may have changed while the dialog was closed, so the
// chosen recipe is shown afresh.
void DialogItemMake::onShow() {
    Dialog::onShow();
    loadMakeInfo(m_selectedRecipe);
}

// Changes only the product list. The chosen recipe and its materials stay until another row is
// released.
void DialogItemMake::loadData(int tab) {
    for (int each = 0; each < TAB_COUNT; ++each)
        if (Widget* button = ui().optional().get(tabName(each))) button->setHighlighted(each == tab);

    const GameCfg* cfg = GameCfg::getInstance();
    m_products->removeAllRows();
    for (const _itemMakeInfo& recipe : cfg->m_itemMakeList) {
        if (recipe.tab != tab) continue;
        Widget* row = m_products->addRow();
        const _itemInfo* item = cfg->getItemInfo(recipe.itemId);
        if (row && item) showProduct(*row, *item);
    }
    m_products->scrollToStart();
}

// There are three states: nothing chosen, makeable, and level too low. A recipe for level 3 in a
// level 2 workshop hides both make buttons and shows the needed level, yet still lists its
// materials. Having no workshop counts as too low.
void DialogItemMake::loadMakeInfo(int productId) {
    const _itemMakeInfo* recipe = GameCfg::getInstance()->getItemMakeInfo(productId);
    const bool canMake = recipe && workshop() && workshop()->getLevel() >= recipe->workshopLevel;
    m_materials->removeAllRows();
    ui().setVisible("node_nochoice", !recipe)
        .setText("text_recipe", recipe ? rewardName(productId) : "")
        .setVisible("btn_make_item", canMake)
        .setVisible("btn_make_item_max", canMake)
        .setVisible("text_needlevel", recipe && !canMake);
    if (!recipe) return;
    ui().setText("text_needlevel", LStrings::format("S_MAKEITEMNEEDLEVEL", recipe->workshopLevel));
    // An id of 0 marks an empty slot. The same index reads the count, so the two arrays must stay
    // in step.
    for (size_t i = 0; i < recipe->material.size(); ++i)
        if (recipe->material[i] > 0) addMaterial(recipe->material[i], recipe->materialCount[i]);
}

// Holding 8 of 5 needed gives "8/5" in the colour for enough, and 3 gives "3/5" in the colour for
// lacking. The colour only informs and does not disable the make buttons.
void DialogItemMake::addMaterial(int itemId, int needed) {
    const _itemInfo* item = GameCfg::getInstance()->getItemInfo(itemId);
    if (!item) return engine::log("错误：材料 %d", itemId);
    const int held = GameData::getInstance()->getItemCount(itemId);
    Widgets(m_materials->addRow())
        .setPicture("img_icon", Common::getItemIcon(item->icon))
        .setText("text_item", format("%s %d/%d", LStrings::get(item->name), held, needed))
        .setTextColor("text_item", held >= needed ? ENOUGH_COLOR : LACKING_COLOR);
}

void DialogItemMake::handleItemListView(ListView::RowEvent event) {
    const Widget* row = m_products->selectedRow();
    if (event != ListView::RowEvent::Released || !row) return;
    m_selectedRecipe = row->tag();
    loadMakeInfo(m_selectedRecipe);
}

// Tabs are handled first because they work without a workshop, while making needs its uid.
void DialogItemMake::handleBtnMake(Widget* sender) {
    if (sender->name().starts_with("btn_tab_")) return loadData(sender->tag());
    if (!workshop()) return;
    const PlantMode mode = sender->name() == "btn_make_item" ? PLANT_MODE_MAKE : PLANT_MODE_MAKE_MAX;
    // Kept apart from the selection, because the player can choose another row before the answer
    // arrives.
    m_requestedProduct = m_selectedRecipe;
    GameNetMessage::getInstance()->reqBuildingPlant(static_cast<int>(workshop()->m_uid), m_selectedRecipe, mode);
}

void DialogItemMake::handleEvent(void*, const hx::_Event& event) {
    if (event.id != EVT_ITEM_MAKE_RESULT) return;
    if (event.p1 == RESULT_OK) {
        // Making uses up materials, so the held counts are read again.
        loadMakeInfo(m_selectedRecipe);
        toastText("S_MAKEITEM_OK");
        MusicManager::getInstance()->playEff("makeitem");
        // The guide's words fit what was made: gear is worn, battle supplies are taken along, goods are sold.
        const int made = m_requestedProduct;
        hx::raise(this, EVT_HELP_TALK,
                  isEquipment(made)    ? TALK_ITEM_MADE
                  : isBattleItem(made) ? TALK_BATTLE_ITEM_MADE
                                       : TALK_GOODS_MADE);
    } else if (event.p1 < 0 && event.p1 >= LAST_REFUSAL) {
        toastResult("S_MAKEITEM_FAIL_", static_cast<int>(event.p1));
    }
}
