#pragma once

#include <algorithm>

#include "Common/GameCfg.h"
#include "server/core/Message.h"
#include "server/state/WorldTown.h"

namespace server {

/// The group of mongen.csv that holds the town, and that the client puts on the field.
inline int monsterGroupOf(const _townInfo& row, const WorldTown& town) {
    return std::max<int>(row.monGenId > 0 ? row.monGenId : row.id, town.monsterLevel);
}

/// The fourth value is the second at which the round of tax now running began: the guard lasts until `guard` rounds
/// after it, which lets the client count down to that second.
inline Message townRecord(const WorldTown& town) {
    return Message(Msg::OnTownNtfy, town.id, town.state, town.monsterLevel, static_cast<int32_t>(town.roundStart),
                   town.guard);
}

}  // namespace server
