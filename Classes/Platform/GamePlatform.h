#pragma once

#include <string>

#include "Platform/HostBridge.h"

/// The account kept on this device. Its auth string is sealed with a key that the host's credential store holds, so
/// the settings file alone does not reveal it.
class GamePlatform {
public:
    /// Gives the same KEY_BYTES random bytes every time.
    static constexpr HostMethod GET_CREDENTIAL_KEY{"com/Brightmere/game/CredentialStore", "getKey", "()[B"};
    static constexpr size_t KEY_BYTES = 32;

    /// An empty auth string means that none is stored, or that it cannot be unsealed.
    static void getLocalAccount(std::string& account, std::string& authString);
    /// Without a key, the auth string is not stored at all.
    static void setLocalAccount(const std::string& account, const std::string& authString);

    /// Called where the player is asked to update the client. There is no such page yet.
    static void openUpdatePage() {}
};
