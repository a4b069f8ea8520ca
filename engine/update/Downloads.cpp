/*
 * Decides by size and SHA-256 which assets are still wanted, stores those that arrive and clears
 * out the rest. add() checks the bytes against their manifest entry before it touches the folder,
 * and unpacks an archive wholly in memory before it writes a member. The zip itself is written
 * last, so a zip with the right hash tells isAtHand() that its members were all written.
 * keepOnly() unpacks the kept zips again to learn which loose files belong to them.
 */
#include "engine/update/Downloads.h"

#include <sys/stat.h>
#include <zip.h>

#include <filesystem>
#include <memory>
#include <set>
#include <vector>

#include "engine/io/Files.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using Members = std::map<std::string, std::string>;

// "ui/icons.zip" gives "ui/". A name without a slash gives "", because npos + 1 wraps round to 0.
std::string folderOf(const std::string& name) { return name.substr(0, name.rfind('/') + 1); }

// Attributes that cannot be read count as a link, so unpack() refuses the archive.
bool isLink(zip_t* archive, zip_uint64_t index) {
    zip_uint32_t attributes = 0;  // the upper half is the Unix mode
    return zip_file_get_external_attributes(archive, index, 0, nullptr, &attributes) != 0 || S_ISLNK(attributes >> 16);
}

std::optional<std::string> readMember(zip_t* archive, const zip_stat_t& entry) {
    // unpack() has already held entry.size against the room left, which bounds the allocation
    // below.
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(archive, entry.index, 0), zip_fclose);
    std::string bytes(entry.size, '\0');
    char spare;  // the checksum is compared only by a read that meets the end
    if (!file || zip_fread(file.get(), bytes.data(), entry.size) != static_cast<zip_int64_t>(entry.size) ||
        zip_fread(file.get(), &spare, 1) != 0) {
        return std::nullopt;
    }
    return bytes;
}

/// The files in a zip, by name. None if any member is damaged, is a link or would lie outside the folder.
std::optional<Members> unpack(std::string_view bytes) {
    // libzip reads straight from `bytes` without a copy, so they must outlive the archive. If
    // opening fails, the source is still held here alone and is freed once.
    const std::unique_ptr<zip_source_t, decltype(&zip_source_free)> source(
        zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr), zip_source_free);
    const std::unique_ptr<zip_t, decltype(&zip_discard)> archive(
        zip_open_from_source(source.get(), ZIP_RDONLY, nullptr), zip_discard);
    if (!archive) return std::nullopt;
    zip_source_keep(source.get());  // the archive has taken a reference over

    Members members;
    // The limit is for the sum of the members: after one of 500 MiB, another of 13 MiB is refused.
    // Comparing before subtracting keeps the unsigned count from wrapping.
    uint64_t room = Downloads::MOST_BYTES;
    for (zip_int64_t index = 0; index < zip_get_num_entries(archive.get(), 0); ++index) {
        zip_stat_t entry;
        if (zip_stat_index(archive.get(), index, 0, &entry) != 0 || isLink(archive.get(), index)) return std::nullopt;
        const std::string name = entry.name;
        const bool isFolder = name.ends_with('/');
        // A folder entry "icons/" is checked as "icons", since its closing slash would fail the
        // name check.
        if (!isSafeAssetName(name.substr(0, name.size() - isFolder)) || entry.size > room) return std::nullopt;
        if (isFolder) continue;

        room -= entry.size;
        std::optional<std::string> content = readMember(archive.get(), entry);
        if (!content) return std::nullopt;
        members[name] = std::move(*content);
    }
    return members;
}

}  // namespace

bool Downloads::isAtHand(const std::string& name, const Manifest::Asset& asset) const {
    if (isPackaged(name, asset)) return true;
    const std::optional<std::string> bytes = readFile(m_folder + name);
    return bytes && asset.sameContent(Manifest::Asset::describe(*bytes));
}

Downloads::Result Downloads::add(const std::string& name, const Manifest::Asset& asset, std::string_view bytes) {
    if (!asset.sameContent(Manifest::Asset::describe(bytes))) return Result::Failed;
    // Set before the first write, so that an attempt failing half way still reports a change.
    m_changed = true;
    if (asset.compressed) {
        const std::optional<Members> members = unpack(bytes);
        if (!members) return Result::BadArchive;
        // The old zip goes first: if writing the members breaks off, no zip vouches for a mixture,
        // and the archive is fetched again.
        removeFile(m_folder + name);
        for (const auto& [member, content] : *members) {
            if (!writeFile(m_folder + folderOf(name) + member, content)) return Result::BadArchive;
        }
    }
    return writeFile(m_folder + name, bytes) ? Result::Stored : Result::Failed;
}

void Downloads::keepOnly(const Manifest& manifest) {
    std::set<std::string> needed;
    for (const auto& [name, asset] : manifest.assets) {
        if (!isPackaged(name, asset)) needed.insert(name);
        if (!asset.compressed) continue;
        // A zip that is missing or damaged yields no members, so whatever was unpacked from it
        // counts as stale.
        for (const auto& [member, content] : unpack(readFile(m_folder + name).value_or("")).value_or(Members{})) {
            needed.insert(folderOf(name) + member);
        }
    }

    std::error_code ignored;
    // Collected first and removed afterwards, so that the folder does not change under the
    // iterator.
    std::vector<std::string> stale;
    for (const auto& entry : fs::recursive_directory_iterator(m_folder, ignored)) {
        const std::string path = entry.path();
        if (!entry.is_directory(ignored) && !needed.contains(path.substr(m_folder.size()))) stale.push_back(path);
    }
    for (const std::string& path : stale) m_changed |= removeFile(path);
}

bool Downloads::isPackaged(const std::string& name, const Manifest::Asset& asset) const {
    const auto found = m_packaged.assets.find(name);
    // An archive never counts as packaged; only its zip in the download folder puts it at hand.
    return !asset.compressed && found != m_packaged.assets.end() && found->second.sameContent(asset);
}

}  // namespace engine
