#pragma once

#include <map>
#include <set>
#include <vector>

namespace server {

/// A battle under way. The client plays it and reports who falls; it is forgotten when it ends or the link is lost.
struct Battle {
    enum class Kind { Town, Raid, Dungeon };

    Kind kind = Kind::Town;
    int id = 0;            ///< The world town, the raided player or the dungeon stage.
    int monsterGroup = 0;  ///< Of mongen.csv; 0 against another town's defenders.

    std::vector<int> squad;    ///< Role ids.
    std::vector<int> fallen;   ///< Those of the squad who fell, in that order.
    std::set<size_t> slain;    ///< Places in the monster group.
    std::map<int, int> drops;       ///< What the slain have dropped, by kind, whether or not it fitted.
    std::map<int, int> dropsGiven;  ///< What of it the player has, since it fitted.

    bool hopeless = false;  ///< The enemy was far stronger than the squad when it set out.
    bool warned = false;    ///< And the player had been told so before.
};

}  // namespace server
