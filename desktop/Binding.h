#pragma once

namespace desktop {

/// Defines the host's device binding. A computer keeps an account by its name and password alone, so both a binding
/// and a restore are answered at once that there is nothing to bind.
void installBinding();

}  // namespace desktop
