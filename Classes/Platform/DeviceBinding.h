#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/HostBridge.h"

/// The host's service that binds the account to the device, and later restores the account from the device. The host
/// starts the work when asked and reports later, on a thread of its own, through the two entries below. A host without
/// the service is answered NO_SERVICE at once, so that every request gets its report.
///
/// A member for whoever asks: its handler gets the report on the main thread, and never after this object is gone or
/// has cancelled. One request is open at a time in the whole game: a newer one takes the report from an older one.
class DeviceBinding {
public:
    static constexpr const char* CLASS = "com/Brightmere/game/DeviceBinding";
    static constexpr HostMethod BIND{CLASS, "bindDevice", "()V"};
    static constexpr HostMethod RESTORE{CLASS, "restoreAccount", "()V"};

    enum Code : int {
        DONE = 1,
        NO_SERVICE = -1,  // the host has no such method
        NOTHING_TO_RESTORE = -1002,
        DEVICE_IN_USE = -1003,
        ACCOUNT_BOUND = -1004,
        KEPT_BY_PASSWORD = -1005,  // the device binds no account: as on a computer, its name and password keep it
    };

    using BindHandler = std::function<void(int code)>;
    /// The account and its auth string count only with DONE.
    using RestoreHandler = std::function<void(int code, const std::string& account, const std::string& authString)>;

    void bind(BindHandler handler);
    void restore(RestoreHandler handler);
    void cancel();

private:
    std::shared_ptr<BindHandler> m_bind;
    std::shared_ptr<RestoreHandler> m_restore;
};

// The host's way in, on any thread. The first two arguments are not used.
extern "C" [[gnu::visibility("default")]] void Java_com_Brightmere_game_DeviceBinding_onBindResult(void* env,
                                                                                                   void* type,
                                                                                                   int code);
extern "C" [[gnu::visibility("default")]] void Java_com_Brightmere_game_DeviceBinding_onRestoreResult(
    void* env, void* type, int code, const char* account, const char* authString);
