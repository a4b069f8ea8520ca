#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// The player's record. The stats are the server's, and never below 0; the rest is worked out by GameData::initStdData.
class PlayerStdData {
public:
    /// In characters: a name of thirty wide letters, which an older rule let a player take, is kept whole.
    static constexpr size_t LONGEST_NAME = 63;

    /// Cuts a long name between characters. An empty one changes nothing.
    void setName(std::string_view name) {
        if (name.empty()) return;
        size_t end = 0;
        for (size_t characters = 0; end < name.size() && characters < LONGEST_NAME; ++characters) {
            do ++end;
            while (end < name.size() && (static_cast<unsigned char>(name[end]) & 0xc0) == 0x80);
        }
        m_chrName = name.substr(0, end);
    }

    uint32_t m_chrId = 0;
    int m_sn = 0;  // see GameData::getSN
    std::string m_chrName;
    int m_reserved1 = 0;
    int m_humCount = 0;  // survivors who take up room: neither heroes nor dogs
    int m_humCountMax = 0;
    int m_goldMax = 100;
    int m_woodMax = 0;
    int m_stoneMax = 0;
    int m_steelMax = 0;
    int m_reserved2 = 0;
    int m_farmerInc = 0;
    std::vector<int> m_unlockedBuilds;

    int m_vipPoint = 0;
    int m_level = 0;
    int m_exp = 0;
    int m_heart = 0;  // the ranking score
    int m_gold = 0;
    int m_wood = 0;
    int m_stone = 0;
    int m_steel = 0;
    int m_gameGold = 0;   // diamonds
    int m_happiness = 0;  // 0 to 100
};
