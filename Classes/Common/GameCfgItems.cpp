// Items, seeds, recipes and storage.

#include "Common/LStrings.h"
#include "Common/TableFile.h"
#include "Common/TableLookup.h"

// Loads items, seeds, recipes and storage capacities, and looks them up by id. Each loader clears
// its containers and refills them by column position, so the order of the reads is the file's
// format. Items, seeds and capacities are stored by value under their ids, while recipes live in a
// list with an index of pointers beside it. Lookups that return a pointer give null for an unknown
// id, and their results last only until that table is loaded again.
void GameCfg::loadItems(const TableFile& file) {
    m_itemInfos.clear();
    for (Fields& in : file.rowsOfExactly(11)) {
        _itemInfo row;
        in.read(row.id, row.name, row.icon, row.sellPrice, row.sellable, row.buyPrice, row.adFlag);
        in.read(row.durability, row.param1, row.param2, row.desc);
        // Where two rows share an id, the later one replaces the earlier.
        m_itemInfos[row.id] = row;
    }
}

void GameCfg::loadSeeds(const TableFile& file) {
    m_seedInfos.clear();
    for (Fields& in : file.rowsOfExactly(12)) {
        _seedinfo row;
        // Seven cells are read here and five below, which makes up the twelve asked for above. A
        // new column needs a change to both the count and the reads.
        in.read(row.id, row.name, row.value2, row.artId, row.researchLevel, row.value5, row.value6);
        in.read(row.growTime, row.seedItem, row.product, row.yield, row.text11);
        m_seedInfos[row.id] = row;
    }
}

void GameCfg::loadItemMakes(const TableFile& file) {
    // The index points into the list, so the two are emptied together and neither may be refilled
    // alone.
    m_itemMakeInfos.clear();
    m_itemMakeList.clear();
    for (Fields& in : file.rowsOfAtLeast(12)) {
        _itemMakeInfo& row = m_itemMakeList.emplace_back();
        in.read(row.itemId, row.workshopLevel, inTurn(row.material, row.materialCount), row.tab);
    }
    // The pointers are taken only once the list is complete, since growing a vector can move its
    // elements. If two recipes make the same item, both stay in the list, but the index keeps the
    // later one.
    for (const _itemMakeInfo& row : m_itemMakeList) m_itemMakeInfos[row.itemId] = &row;
}

void GameCfg::loadStorageCapacities(const TableFile& file) {
    m_storageCapacities.clear();
    for (Fields& in : file.rowsOfExactly(5)) {
        _StorageCapacityInfo row;
        in.read(row.id, row.values);
        m_storageCapacities[row.id] = row;
    }
}

const _itemInfo* GameCfg::getItemInfo(int itemId) const { return findRow(m_itemInfos, itemId); }

std::string GameCfg::getItemName(int itemId) const {
    const _itemInfo* item = getItemInfo(itemId);
    // An unknown id gives an empty name, which a caller can't tell from an item whose name cell is
    // empty.
    return item ? item->name : std::string();
}

std::string GameCfg::getItemParamName(int itemId) {
    // The kind is worked out from the id alone, without the item table, so this needs no loaded
    // row.
    switch (itemKindOf(itemId)) {
        case ItemKind::HpGear: return LStrings::get("S_ITEMPARAM_0");
        case ItemKind::DefenseGear: return LStrings::get("S_ITEMPARAM_1");
        case ItemKind::SpeedGear: return LStrings::get("S_ITEMPARAM_2");
        case ItemKind::AttackGear: return LStrings::get("S_ITEMPARAM_3");
        case ItemKind::BattleHeal: return LStrings::get("S_ITEMPARAM_4");
        case ItemKind::BattleDamage: return LStrings::get("S_ITEMPARAM_5");
        // Plain is listed rather than left to a default label, so that a compiler can warn when a
        // new kind has no case here. It ends at the fixed word below, which doesn't go through
        // LStrings.
        case ItemKind::Plain: break;
    }
    return "param";
}

const _seedinfo* GameCfg::getSeedInfo(int seedId) const { return findRow(m_seedInfos, seedId); }

const _itemMakeInfo* GameCfg::getItemMakeInfo(int productItemId) const {
    const auto* recipe = findRow(m_itemMakeInfos, productItemId);
    // The index holds pointers, so findRow gives a pointer to a pointer, which must be tested
    // before it is followed.
    return recipe ? *recipe : nullptr;
}

const _StorageCapacityInfo* GameCfg::getStorageCapacityInfo(int key) const { return findRow(m_storageCapacities, key); }
