/*
 * Resets a visit and spreads the summary's numbers over the named fields.
 */
#include "Data/VisitTownData.h"

#include <tuple>

void VisitTownData::clear() {
    m_townId = 0;
    m_isPVP = false;
    m_level = 0;
    m_gold = 0;
    m_extraValue1 = 0;
    m_canHarvest = false;
    m_gatesShutUntil = 0;
    m_buildings.clear();
    m_roles.clear();
    m_buildingPages.restart();
    m_rolePages.restart();
}

void VisitTownData::setSummary(const Summary& values) {
    // The order is that of the message. A wrong count won't compile, but two swapped fields would
    // go unnoticed.
    std::tie(m_mapId, m_level, m_exp, m_heart, m_happiness, m_gold, m_extraValue1, m_wood, m_stone, m_steel,
             m_attackGold, m_attackGameGold, m_gatesShutFor) = std::tuple_cat(values);
}
