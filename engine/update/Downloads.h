#pragma once

#include <utility>

#include "engine/update/Manifest.h"

namespace engine {

/// The folder of downloaded assets, which stands in front of the packaged ones on the search path.
class Downloads {
public:
    enum class Result { Stored, Failed, BadArchive };

    /// For one asset, and for all the members of one archive.
    static constexpr uint64_t MOST_BYTES = 512u << 20;

    /// The folder ends in '/'.
    Downloads(std::string folder, Manifest packaged) : m_folder(std::move(folder)), m_packaged(std::move(packaged)) {}

    const std::string& packagedVersion() const { return m_packaged.version; }

    /// Whether this very content is packaged or already downloaded.
    bool isAtHand(const std::string& name, const Manifest::Asset& asset) const;
    /// Stores the bytes if they are what `asset` says. An archive is kept too, after its members: it marks them
    /// complete.
    Result add(const std::string& name, const Manifest::Asset& asset, std::string_view bytes);
    /// Removes every file that the manifest does not need from here.
    void keepOnly(const Manifest& manifest);
    /// Whether a file has come or gone since this was last asked.
    bool takeChanged() { return std::exchange(m_changed, false); }

private:
    bool isPackaged(const std::string& name, const Manifest::Asset& asset) const;

    std::string m_folder;
    Manifest m_packaged;
    bool m_changed = false;
};

}  // namespace engine
