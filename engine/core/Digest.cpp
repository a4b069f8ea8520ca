/*
 * Hashes bytes in one call to OpenSSL and writes the digest as hexadecimal text.
 */
#include "engine/core/Digest.h"

#include <fmt/format.h>
#include <openssl/evp.h>

namespace engine {
namespace {

std::string digestOf(std::string_view bytes, const EVP_MD* kind) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, kind, nullptr);
    // Two digits for each of the `length` bytes that were written, so the 32 bytes of SHA-256 give
    // 64 characters.
    return fmt::format("{:02x}", fmt::join(digest, digest + length, ""));
}

}  // namespace

std::string sha256Of(std::string_view bytes) { return digestOf(bytes, EVP_sha256()); }
std::string md5Of(std::string_view bytes) { return digestOf(bytes, EVP_md5()); }

}  // namespace engine
