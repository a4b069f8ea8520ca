/*
 * Stores the account name and its auth string in the settings, sealing the auth string with
 * libsodium under the host's key. Writing seals and reading unseals; a value without the prefix is
 * returned as it is and replaced by its sealed form if there is a key. Failures show up as empty
 * strings, not as errors.
 */
#include "Platform/GamePlatform.h"

#include <sodium.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/io/Settings.h"

namespace {

constexpr const char* ACCOUNT_SETTING = "gameauthacc";
constexpr const char* AUTH_SETTING = "gameauthpwd";

// The sealed form: this prefix, then the nonce and the secret box in hexadecimal.
constexpr std::string_view SEALED_PREFIX = "sealed1:";
constexpr size_t NONCE_BYTES = crypto_secretbox_NONCEBYTES;
// With libsodium's 24-byte nonce and 16-byte tag this is 40 bytes.
constexpr size_t OVERHEAD = NONCE_BYTES + crypto_secretbox_MACBYTES;
static_assert(GamePlatform::KEY_BYTES == crypto_secretbox_KEYBYTES);

using Bytes = std::vector<unsigned char>;

Bytes bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

/// Empty when the host has no usable key.
Bytes credentialKey() {
    Bytes key = bytesOf(HostBridge::call(GamePlatform::GET_CREDENTIAL_KEY).value_or(""));
    // sodium_init returns 1 when it has already run, so only a negative result is a failure.
    if (key.size() == GamePlatform::KEY_BYTES && sodium_init() >= 0) return key;
    engine::log("the credential store has no key: the log-in is not remembered");
    return {};
}

/// Empty when there is no key.
std::string seal(const std::string& plain) {
    const Bytes key = credentialKey();
    if (key.empty()) return {};

    Bytes box(OVERHEAD + plain.size());
    // A secret box must not reuse a nonce with the same key, so each sealing draws a new one and
    // stores it in front.
    randombytes_buf(box.data(), NONCE_BYTES);
    crypto_secretbox_easy(box.data() + NONCE_BYTES, bytesOf(plain).data(), plain.size(), box.data(), key.data());
    // Two digits a byte and a closing zero: 10 characters of text make a 50-byte box and need 101
    // here.
    std::vector<char> hex(box.size() * 2 + 1);
    return std::string(SEALED_PREFIX) + sodium_bin2hex(hex.data(), hex.size(), box.data(), box.size());
}

/// Empty when the value is damaged or was sealed with another key.
std::string unseal(std::string_view sealed) {
    const std::string_view hex = sealed.substr(SEALED_PREFIX.size());
    const Bytes key = credentialKey();
    Bytes box(hex.size() / 2);
    // Also keeps the subtraction below from wrapping around on a short value.
    if (key.empty() || box.size() <= OVERHEAD) return {};
    if (sodium_hex2bin(box.data(), box.size(), hex.data(), hex.size(), nullptr, nullptr, nullptr) != 0) return {};

    Bytes plain(box.size() - OVERHEAD);
    const bool opened = crypto_secretbox_open_easy(plain.data(), box.data() + NONCE_BYTES, box.size() - NONCE_BYTES,
                                                   box.data(), key.data()) == 0;
    return opened ? std::string(plain.begin(), plain.end()) : std::string();
}

}  // namespace

void GamePlatform::getLocalAccount(std::string& account, std::string& authString) {
    account = engine::settings().getString(ACCOUNT_SETTING);
    authString = engine::settings().getString(AUTH_SETTING);
    if (authString.starts_with(SEALED_PREFIX)) {
        authString = unseal(authString);
    } else if (!authString.empty()) {
        // An older client stored it in the clear.
        if (const std::string sealed = seal(authString); !sealed.empty())
            engine::settings().setString(AUTH_SETTING, sealed);
    }
}

void GamePlatform::setLocalAccount(const std::string& account, const std::string& authString) {
    engine::settings().setString(ACCOUNT_SETTING, account);
    // An empty string is stored unsealed, so it still reads as none.
    engine::settings().setString(AUTH_SETTING, authString.empty() ? authString : seal(authString));
}
