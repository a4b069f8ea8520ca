#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// A list of assets and where to get them, as a JSON object with these members. A version manifest has no "assets".
struct Manifest {
    /// The manifest that the baker leaves among the packaged assets. It has no addresses.
    static constexpr const char* PACKAGED_NAME = "packaged.manifest";

    struct Asset {
        uint64_t size = 0;
        std::string sha256;       ///< Lower-case hexadecimal.
        bool compressed = false;  ///< A zip, whose members belong in the folder that it is in.

        static Asset describe(std::string_view bytes);
        bool sameContent(const Asset& other) const { return size == other.size && sha256 == other.sha256; }
    };

    std::string version;     ///< Compared for equality only. The baker makes it a digest of the list.
    std::string packageUrl;  ///< An asset's address is this and its name.
    std::string remoteManifestUrl;
    std::string remoteVersionUrl;
    std::map<std::string, Asset> assets;

    /// None when the text is malformed, has no version, or names an asset that is not isSafeAssetName.
    static std::optional<Manifest> parse(std::string_view text);
    std::string toJson() const;
};

/// Whether the name is a relative path that stays inside the folder it is joined to.
bool isSafeAssetName(std::string_view name);

}  // namespace engine
