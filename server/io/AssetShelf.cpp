/*
 * Serves assets by name from a folder, with published bytes held in memory and laid over the
 * files. The manifest decides what can be read, so publishing updates it together with the bytes,
 * under the one mutex that the readers take too.
 */
#include "server/io/AssetShelf.h"

#include "engine/io/Files.h"

namespace server {

using engine::Manifest;
using engine::readFile;

AssetShelf::AssetShelf(std::filesystem::path folder) : m_folder(std::move(folder)) {
    std::optional<Manifest> packaged = Manifest::parse(readFile(m_folder / Manifest::PACKAGED_NAME).value_or(""));
    if (!packaged) throw std::runtime_error("no baked assets in " + m_folder.string());
    m_manifest = std::move(*packaged);
}

// The caller gets a copy, which it may alter without touching the shelf.
Manifest AssetShelf::manifest() const {
    const std::lock_guard lock(m_mutex);
    return m_manifest;
}

std::optional<std::string> AssetShelf::read(const std::string& name) const {
    const std::lock_guard lock(m_mutex);
    if (const auto found = m_published.find(name); found != m_published.end()) return found->second;
    return m_manifest.assets.contains(name) ? readFile(m_folder / name) : std::nullopt;
}

int AssetShelf::dataVersion() const {
    const std::lock_guard lock(m_mutex);
    return m_dataVersion;
}

void AssetShelf::publish(const std::string& name, std::string bytes, bool compressed) {
    const std::lock_guard lock(m_mutex);
    Manifest::Asset& asset = m_manifest.assets[name] = Manifest::Asset::describe(bytes);
    asset.compressed = compressed;
    // The new version is a hash over the old one, the name and the content's hash, so it depends
    // on everything published before, and publishing the same bytes again still changes it.
    m_manifest.version = Manifest::Asset::describe(m_manifest.version + name + asset.sha256).sha256;
    m_published[name] = std::move(bytes);
    if (name == "data.dat") ++m_dataVersion;
}

}  // namespace server
