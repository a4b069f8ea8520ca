/*
 * Delivers the host's report to the one request that is open. The handler belongs to the
 * DeviceBinding object, while a slot shared by the whole game points to it weakly. The host's
 * answer is posted to the main thread, where the slot is emptied before the handler runs.
 */
#include "Platform/DeviceBinding.h"

#include "engine/core/Forever.h"
#include "engine/core/Scheduler.h"

namespace {

/// The handler of the open request. Main thread only.
struct Open {
    std::weak_ptr<DeviceBinding::BindHandler> bind;
    std::weak_ptr<DeviceBinding::RestoreHandler> restore;
};

Open& open() { return engine::forever<Open>(); }

/// Takes the handler, so that a request gets one report.
template <class Handler>
std::shared_ptr<Handler> take(std::weak_ptr<Handler>& slot) {
    // Null once the owner is gone or has cancelled. Otherwise this pointer keeps the handler alive
    // during its call, even if it cancels its own request.
    std::shared_ptr<Handler> handler = slot.lock();
    slot.reset();
    return handler && *handler ? handler : nullptr;
}

}  // namespace

void DeviceBinding::bind(BindHandler handler) {
    m_bind = std::make_shared<BindHandler>(std::move(handler));
    // Assigning the whole struct also drops an open restore.
    open() = {.bind = m_bind};
    if (!HostBridge::call(BIND)) Java_com_Brightmere_game_DeviceBinding_onBindResult(nullptr, nullptr, NO_SERVICE);
}

void DeviceBinding::restore(RestoreHandler handler) {
    m_restore = std::make_shared<RestoreHandler>(std::move(handler));
    open() = {.restore = m_restore};
    if (!HostBridge::call(RESTORE))
        Java_com_Brightmere_game_DeviceBinding_onRestoreResult(nullptr, nullptr, NO_SERVICE, "", "");
}

void DeviceBinding::cancel() {
    m_bind.reset();
    m_restore.reset();
}

void Java_com_Brightmere_game_DeviceBinding_onBindResult(void*, void*, int code) {
    engine::scheduler().runOnMainThread([code] {
        if (const auto handler = take(open().bind)) (*handler)(code);
    });
}

void Java_com_Brightmere_game_DeviceBinding_onRestoreResult(void*, void*, int code, const char* account,
                                                            const char* authString) {
    // The texts are copied now, as the host's pointers may not outlast this call; null becomes
    // empty.
    engine::scheduler().runOnMainThread(
        [code, account = std::string(account ? account : ""), authString = std::string(authString ? authString : "")] {
            if (const auto handler = take(open().restore)) (*handler)(code, account, authString);
        });
}
