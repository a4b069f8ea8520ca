#pragma once

#include <functional>

/// How often `work` allocates on this thread.
int allocationsDuring(const std::function<void()>& work);
