#pragma once

#include <string>
#include <vector>

/// The names that no survivor of the town bears yet. The three languages' lists name the same people line by line, so
/// that a name from them is kept as a reference to its line ("S_NAME_12"), which each language shows in its own words:
/// a survivor hired in Chinese is called by an English name in English.
class NameManage {
public:
    static NameManage* getInstance();
    static void freeInstance();

    /// Appends the language's list.
    void load();

    /// The name stays in the pool; a name of the lists comes as its reference. An empty pool gives "Survivor", in the
    /// player's language, and a number.
    std::string getRandName() const;
    /// A name as it is kept or as it is shown.
    void addName(const std::string& name);
    void removeName(const std::string& name);
    /// A reference as the language shows it; anything else as it is.
    std::string shownName(const std::string& name) const;

    /// The pool as it is shown.
    std::vector<std::string> names() const;

private:
    /// A shown name of the lists as its reference; anything else as it is.
    std::string keptName(const std::string& name) const;

    static NameManage* m_Instance;
    std::vector<std::string> m_list;   // the language's list, in its order
    std::vector<std::string> m_names;  // the pool: references, and names from elsewhere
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
