#pragma once

#include "server/core/Message.h"
#include "server/state/WorldTown.h"

namespace server {

inline Message townRecord(const WorldTown& town) {
    return Message(Msg::OnTownNtfy, town.id, town.state, town.monsterLevel, 0, town.guard);
}

}  // namespace server
