#pragma once

#include <string>

/// Toasts `feature` + "_SUCCESS", or + "_RET_n" for a result of -n. Any result but 1 and -1 to -`refusals` has n = 0.
void toastPurchase(const std::string& feature, int result, int refusals);

/// Whether `held` covers `price`. A negative price is never covered.
inline bool covers(int held, int price) { return static_cast<unsigned>(held) >= static_cast<unsigned>(price); }

/// "Ends in 3h20m"
std::string offerTimeText(int secondsLeft);
