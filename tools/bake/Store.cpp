/*
 * Keeps baked files up to date by storing beside each a stamp of what it was made from. An output
 * is declared with keep() and, if that gives false, made and passed to write(); put() does both.
 * Costly intermediate results are cached by stamp through part(). sweep() comes last, because it
 * deletes whatever has not been declared or kept by then.
 */
#include "tools/bake/Store.h"

#include <fmt/format.h>
#include <openssl/sha.h>

#include <algorithm>
#include <array>

#include "tools/bake/Source.h"

namespace bake {

namespace fs = std::filesystem;

namespace {

/// Raise it when the same expanded source is to bake into other bytes: everything is then made again.
constexpr int FORMAT_VERSION = 1;

// An absolute path would replace the folder it is joined to, and ".." could climb out of it.
bool staysInside(const fs::path& file) {
    return file.is_relative() && std::ranges::none_of(file, [](const fs::path& step) { return step == ".."; });
}

}  // namespace

std::string stampOf(std::string_view input) {
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest;
    SHA256(reinterpret_cast<const unsigned char*>(input.data()), input.size(), digest.data());
    return fmt::format("{}-{:02x}", FORMAT_VERSION, fmt::join(digest, ""));
}

Store::Store(const fs::path& folder) : m_folder(fs::absolute(folder).lexically_normal()) {
    // A path such as "out/baked/" has no file name; without this the cache would become
    // "out/baked/-cache" instead of "out/baked-cache".
    if (!m_folder.has_filename()) m_folder = m_folder.parent_path();
    const fs::path cache = m_folder.string() + "-cache";
    m_stampFolder = cache / "stamps";
    m_partFolder = cache / "parts";
}

bool Store::keep(const std::string& file, const std::string& stamp, const std::string& place) {
    if (!staysInside(file)) throw SourceError(place, file + " lies outside the baked folder");
    // The lock covers only the set. The file is declared even when it turns out to be outdated.
    if (const std::lock_guard lock(m_mutex); !m_files.insert(file).second) {
        throw SourceError(place, file + " is baked from two sources");
    }
    return fs::exists(m_folder / file) && fs::exists(m_stampFolder / file) && readFile(m_stampFolder / file) == stamp;
}

void Store::write(const std::string& file, const std::string& stamp, std::string_view bytes) {
    // A bake that is killed in between must not leave the new bytes under the old stamp.
    writeFile(m_stampFolder / file, "");
    writeFile(m_folder / file, bytes);
    writeFile(m_stampFolder / file, stamp);
    ++m_written;
}

void Store::put(const std::string& file, std::string_view bytes, const std::string& place) {
    const std::string stamp = stampOf(bytes);
    if (!keep(file, stamp, place)) write(file, stamp, bytes);
}

std::string Store::part(const std::string& stamp, const std::function<std::string()>& make) {
    const fs::path file = m_partFolder / stamp;
    // The stamp is the file's name, so a part made from other input is another file and a hit
    // needs no comparison.
    if (fs::exists(file)) return readFile(file);
    std::string bytes = make();
    writeFile(file, bytes);
    return bytes;
}

// part() does not mark what it returns, so this is needed even for a part that was not asked for
// because its output was up to date.
void Store::keepPart(const std::string& stamp) {
    const std::lock_guard lock(m_mutex);
    m_parts.insert(stamp);
}

void Store::sweep() {
    // Walking the stamps rather than the baked folder leaves alone files that have no stamp.
    for (const fs::path& stamp : filesUnder(m_stampFolder)) {
        const fs::path file = stamp.lexically_relative(m_stampFolder);
        if (m_files.contains(file.string())) continue;
        // The output goes first: if the sweep is cut short, the stamp remains and leads the next
        // one back here.
        fs::remove(m_folder / file);
        fs::remove(stamp);
    }
    for (const fs::path& part : filesUnder(m_partFolder)) {
        if (!m_parts.contains(part.filename().string())) fs::remove(part);
    }
}

}  // namespace bake
