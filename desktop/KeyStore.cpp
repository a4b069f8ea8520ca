/*
 * Keeps a random key from one start to the next: a stored key of the right length is returned
 * unchanged, and a new one only once it is written.
 */
#include "desktop/KeyStore.h"

#include <sodium.h>

#include "engine/io/Files.h"

namespace desktop {

std::string loadOrMakeKey(const std::string& path, size_t bytes) {
    constexpr unsigned OWNER_ONLY = 0600;

    std::string key = engine::readFile(path).value_or("");
    if (key.size() == bytes) return key;
    if (sodium_init() < 0) return {};
    key.resize(bytes);
    randombytes_buf(key.data(), key.size());
    return engine::writeFile(path, key, OWNER_ONLY) ? key : std::string();
}

}  // namespace desktop
