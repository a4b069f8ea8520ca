#pragma once

#include <string>
#include <vector>

/// The names, in the player's language, that no survivor of the town bears yet.
class NameManage {
public:
    static NameManage* getInstance();
    static void freeInstance();

    /// Appends the language's list.
    void load();

    /// The name stays in the pool. An empty pool gives "Survivor", in the player's language, and a number.
    std::string getRandName() const;
    void addName(const std::string& name);
    void removeName(const std::string& name);

    const std::vector<std::string>& names() const { return m_names; }

private:
    static NameManage* m_Instance;
    std::vector<std::string> m_names;
};

/// The two lists from which player names could be made.
class PlayerNameManager {
public:
    /// Appends the plain files "playerfname.csv" and "playername.csv".
    void load();
    /// Always empty: players choose their own names.
    std::string genName() const { return {}; }

    std::vector<std::string> m_fnameList;
    std::vector<std::string> m_nameList;
};
