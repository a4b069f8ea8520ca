/*
 * Answers the game's requests to bind and to restore with KEPT_BY_PASSWORD. Each handler joins its
 * thread before it returns, so the game has been given the result by the time the request itself
 * comes back.
 */
#include "desktop/Binding.h"

#include <thread>

#include "Platform/DeviceBinding.h"

namespace desktop {

void installBinding() {
    // On another thread, as a phone's service reports.
    HostBridge::define(DeviceBinding::BIND, [](const std::string&) {
        std::thread(Java_com_Brightmere_game_DeviceBinding_onBindResult, nullptr, nullptr,
                    DeviceBinding::KEPT_BY_PASSWORD)
            .join();
        return std::string();
    });
    HostBridge::define(DeviceBinding::RESTORE, [](const std::string&) {
        std::thread(Java_com_Brightmere_game_DeviceBinding_onRestoreResult, nullptr, nullptr,
                    DeviceBinding::KEPT_BY_PASSWORD, "", "")
            .join();
        return std::string();
    });
}

}  // namespace desktop
