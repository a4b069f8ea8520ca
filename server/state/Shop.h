#pragma once

#include <map>

#include "server/state/Saved.h"

namespace server {

/// What is on sale to one player.
struct Shop {
    std::map<int, int> stock;  ///< The merchant's: count by item id.
    Time stockEnds = 0;
    Time boughtOfferEnds = 0;  ///< When the last time-limited offer that was bought ends.
    SAVED(stock, stockEnds, boughtOfferEnds)
};

}  // namespace server
