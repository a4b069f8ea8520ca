#pragma once

#include <filesystem>
#include <mutex>

#include "engine/update/Manifest.h"

namespace server {

/// What the update server offers: the baked assets, and over them whatever a test published. Any thread may call it.
class AssetShelf {
public:
    /// Throws when the folder has no packaged manifest.
    explicit AssetShelf(std::filesystem::path folder);

    /// Without addresses.
    engine::Manifest manifest() const;
    /// Only what the manifest lists can be read, so no name leads out of the folder.
    std::optional<std::string> read(const std::string& name) const;
    /// Of "data.dat". The packaged one is version 1.
    int dataVersion() const;

    void publish(const std::string& name, std::string bytes, bool compressed);

private:
    const std::filesystem::path m_folder;
    mutable std::mutex m_mutex;
    engine::Manifest m_manifest;
    std::map<std::string, std::string> m_published;
    int m_dataVersion = 1;
};

}  // namespace server
