#include "Platform/GamePlatform.h"

#include <sodium.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/io/Settings.h"

namespace {

constexpr const char* kAccountSetting = "gameauthacc";
constexpr const char* kAuthSetting = "gameauthpwd";

// The sealed form: this prefix, then the nonce and the secret box in hexadecimal.
constexpr std::string_view kSealedPrefix = "sealed1:";
constexpr size_t kNonceBytes = crypto_secretbox_NONCEBYTES;
constexpr size_t kOverhead = kNonceBytes + crypto_secretbox_MACBYTES;
static_assert(GamePlatform::kKeyBytes == crypto_secretbox_KEYBYTES);

using Bytes = std::vector<unsigned char>;

Bytes bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

/// Empty when the host has no usable key.
Bytes credentialKey() {
    Bytes key = bytesOf(HostBridge::call(GamePlatform::kGetCredentialKey).value_or(""));
    if (key.size() == GamePlatform::kKeyBytes && sodium_init() >= 0) return key;
    engine::log("the credential store has no key: the log-in is not remembered");
    return {};
}

/// Empty when there is no key.
std::string seal(const std::string& plain) {
    const Bytes key = credentialKey();
    if (key.empty()) return {};

    Bytes box(kOverhead + plain.size());
    randombytes_buf(box.data(), kNonceBytes);
    crypto_secretbox_easy(box.data() + kNonceBytes, bytesOf(plain).data(), plain.size(), box.data(), key.data());
    std::vector<char> hex(box.size() * 2 + 1);
    return std::string(kSealedPrefix) + sodium_bin2hex(hex.data(), hex.size(), box.data(), box.size());
}

/// Empty when the value is damaged or was sealed with another key.
std::string unseal(std::string_view sealed) {
    const std::string_view hex = sealed.substr(kSealedPrefix.size());
    const Bytes key = credentialKey();
    Bytes box(hex.size() / 2);
    if (key.empty() || box.size() <= kOverhead) return {};
    if (sodium_hex2bin(box.data(), box.size(), hex.data(), hex.size(), nullptr, nullptr, nullptr) != 0) return {};

    Bytes plain(box.size() - kOverhead);
    const bool opened = crypto_secretbox_open_easy(plain.data(), box.data() + kNonceBytes, box.size() - kNonceBytes,
                                                   box.data(), key.data()) == 0;
    return opened ? std::string(plain.begin(), plain.end()) : std::string();
}

}  // namespace

void GamePlatform::getLocalAccount(std::string& account, std::string& authString) {
    account = engine::settings().getString(kAccountSetting);
    authString = engine::settings().getString(kAuthSetting);
    if (authString.starts_with(kSealedPrefix)) {
        authString = unseal(authString);
    } else if (!authString.empty()) {
        // An older client stored it in the clear.
        if (const std::string sealed = seal(authString); !sealed.empty())
            engine::settings().setString(kAuthSetting, sealed);
    }
}

void GamePlatform::setLocalAccount(const std::string& account, const std::string& authString) {
    engine::settings().setString(kAccountSetting, account);
    engine::settings().setString(kAuthSetting, authString.empty() ? authString : seal(authString));
}
