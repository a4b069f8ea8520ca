#pragma once

namespace desktop {

/// Defines the host's rewarded ad: a card over the running scene that earns its reward after ten seconds and can be
/// closed at any time.
void installAds();

}  // namespace desktop
