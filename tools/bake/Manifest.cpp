/*
 * Writes a JSON list of the declared outputs with their sizes and hashes, versioned by a hash of
 * that list.
 */
#include <fmt/format.h>
#include <openssl/sha.h>

#include "tools/bake/Bake.h"
#include "tools/bake/Source.h"

namespace bake {
namespace {

std::string sha256Of(std::string_view bytes) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
    return fmt::format("{:02x}", fmt::join(digest, ""));
}

}  // namespace

// engine/update/Manifest.h describes the format.
void bakeManifest(Context& context) {
    std::vector<std::string> entries;
    // The bytes are read back from disk, so the other outputs must be stored before this runs. The
    // manifest is declared only at the end and does not list itself.
    for (const std::string& file : context.store.files()) {
        const std::string bytes = readFile(context.store.folder() / file);
        entries.push_back(
            fmt::format(R"(    {:?}: {{"size": {}, "sha256": "{}"}})", file, bytes.size(), sha256Of(bytes)));
    }
    const std::string list = fmt::format("{}", fmt::join(entries, ",\n"));
    context.store.put("packaged.manifest",
                      fmt::format("{{\"version\": \"{}\", \"assets\": {{\n{}\n}}}}\n", sha256Of(list), list));
}

}  // namespace bake
