// Packs, offers and the lucky draw's prizes.

#include "Common/TableFile.h"
#include "Common/TableLookup.h"

namespace {

// Loads the shop's packs, offers and lucky draw prizes into lists in file order, and finds entries
// by id. Resource packs and time-limited offers share one row layout, so both go through this
// reader, which returns a fresh list that replaces the old one whole. Recharge packs can also be
// picked by a running counter.
std::vector<_ResPackInfo> readOffers(const TableFile& file) {
    std::vector<_ResPackInfo> offers;
    for (Fields& in : file.rowsOfAtLeast(4)) {
        _ResPackInfo& row = offers.emplace_back();
        in.read(row.id, row.kind, row.count, row.price);
    }
    return offers;
}

}  // namespace

void GameCfg::loadResPackList(const TableFile& file) { m_resPackList = readOffers(file); }

void GameCfg::loadTimeLimitList(const TableFile& file) { m_timeLimitList = readOffers(file); }

void GameCfg::loadRolePackList(const TableFile& file) {
    m_rolePackList.clear();
    for (Fields& in : file.rowsOfAtLeast(4)) {
        _RolePackInfo& row = m_rolePackList.emplace_back();
        in.read(row.id, row.roleId, row.level, row.price);
    }
}

void GameCfg::loadRechargePackList(const TableFile& file) {
    m_rechargePackList.clear();
    for (Fields& in : file.rowsEndingInWord(10)) {
        _RechargePackInfo& row = m_rechargePackList.emplace_back();
        in.read(row.id, row.price, inTurn(row.rewardKind, row.rewardValue), row.text);
    }
}

void GameCfg::loadLuckDrawList(const TableFile& file) {
    m_luckDrawList.clear();
    for (Fields& in : file.versionedRows(5)) {
        _LuckDrawInfo& row = m_luckDrawList.emplace_back();
        in.read(row.id, row.kind, row.count, row.value3, row.value4);
    }
}

const _ResPackInfo* GameCfg::getResPack(int id) const { return findRow(m_resPackList, id); }

const _RolePackInfo* GameCfg::getRolePack(int id) const { return findRow(m_rolePackList, id); }

const _TimeLimitInfo* GameCfg::getTimeLimit(int id) const { return findRow(m_timeLimitList, id); }

const _RechargePackInfo* GameCfg::getRechargePackInfo(int id) const { return findRow(m_rechargePackList, id); }

const _RechargePackInfo* GameCfg::getRechargePackInfoWithTime(int counter) const {
    // With fewer than two packs the division below would be by zero or by a wrapped size. A
    // negative counter would turn into a huge unsigned number there, so it is refused as well.
    if (counter <= 0 || m_rechargePackList.size() < 2) return nullptr;
    // Goes round all packs but the first, which is never chosen here. With four packs, counters 1,
    // 2, 3 and 4 give the indexes 2, 3, 1 and 2.
    return &m_rechargePackList[counter % (m_rechargePackList.size() - 1) + 1];
}

const _LuckDrawInfo* GameCfg::getLuckDrawInfo(int id) const { return findRow(m_luckDrawList, id); }
