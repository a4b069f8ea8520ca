/*
 * Reads and writes whole files, reads members of zip archives and finds assets by name. Writes run
 * one at a time under a mutex of their own and go through a temporary file, a sync and a rename,
 * with the hook asked along the way. Lookups walk an ordered list of folders under another mutex.
 * Relative folders are put behind the packaged path, so setFolders() has to come before them.
 */
#include "engine/io/Files.h"

#include <fcntl.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/core/Forever.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// 256 << 20 is 268,435,456 bytes. The size is the archive's own claim, so it is compared with this
// before memory is set aside.
constexpr zip_uint64_t MAX_ZIP_MEMBER = 256u << 20;

std::mutex writing;

// A static inside a function is built at first use, whatever the order of other statics. Both
// callers hold `writing`.
std::function<bool(WriteStep, const std::string&, std::string_view)>& writeStepHook() {
    static std::function<bool(WriteStep, const std::string&, std::string_view)> hook;
    return hook;
}

// With the slash in place a name can simply be appended, and "a" and "a/" count as one search
// path.
std::string asFolder(const std::string& path) { return path.ends_with('/') ? path : path + '/'; }

// One call may take fewer bytes than offered, so the rest is offered again: 10 bytes of which 4
// are taken leave 6. An interrupted call is repeated.
bool writeAll(int file, std::string_view bytes) {
    while (!bytes.empty()) {
        const auto written = ::write(file, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR) return false;
        if (written > 0) bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// zip_discard closes without writing anything back. After a failed open the pointer is null, and
// the deleter is not called.
auto openZip(const std::string& path, int flags = 0) {
    return std::unique_ptr<zip_t, decltype(&zip_discard)>(zip_open(path.c_str(), ZIP_RDONLY | flags, nullptr),
                                                          zip_discard);
}

}  // namespace

std::optional<std::string> readFile(const std::string& path) {
    std::error_code error;
    const auto size = fs::file_size(path, error);
    // Also the way out for the empty path that resolve() returns for an unknown name.
    if (error) return {};
    std::string bytes(size, '\0');
    if (!std::ifstream(path, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(size))) return {};
    return bytes;
}

void setWriteStepHook(std::function<bool(WriteStep, const std::string&, std::string_view)> hook) {
    const std::lock_guard lock(writing);
    writeStepHook() = std::move(hook);
}

bool writeFile(const std::string& path, std::string_view bytes, unsigned permissions) {
    // One at a time, since two writers of one file would share the temporary one.
    const std::lock_guard lock(writing);
    bool stopped = false;  // by the hook, as by a kill, which cleans nothing up
    // `stopped` is told apart from a real failure, because only a real failure removes the
    // temporary file. Without a hook each step passes.
    const auto reached = [&](WriteStep step) {
        stopped = writeStepHook() && !writeStepHook()(step, path, bytes);
        return !stopped;
    };
    const fs::path folder = fs::path(path).parent_path();
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    const std::string temporary = path + ".writing";
    removeFile(temporary);  // a kill may have left one
    // O_EXCL refuses a name that is already taken, so the bytes go only into a file created here.
    // The umask may still take bits from `permissions`.
    const int file = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, permissions);
    if (file < 0) return false;
    // The bytes must be on the disk before the rename, or a power cut could leave the final name
    // on a partial file. The chain stops at the first step that fails.
    const bool synced = reached(WriteStep::Opened) && writeAll(file, bytes) && reached(WriteStep::Filled) &&
                        ::fdatasync(file) == 0 && reached(WriteStep::Synced);
    // Outside the chain, so that the descriptor is closed after a failure too. Closing can itself
    // report a late write error.
    const bool closed = ::close(file) == 0;
    if (stopped) return false;
    if (!synced || !closed || !renameFile(temporary, path)) {
        removeFile(temporary);
        return false;
    }
    if (!reached(WriteStep::Renamed)) return false;
    // The rename itself lasts only once the folder is on the disk.
    if (const int entries = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        entries >= 0) {
        ::fsync(entries);
        ::close(entries);
    }
    return true;
}

bool removeFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

bool renameFile(const std::string& from, const std::string& to) { return std::rename(from.c_str(), to.c_str()) == 0; }

std::vector<std::string> listFolder(const std::string& path) {
    std::vector<std::string> names;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(path, ignored)) names.push_back(entry.path().filename());
    std::ranges::sort(names);
    return names;
}

std::optional<std::string> readZipMember(const std::string& archivePath, const std::string& member) {
    const auto damaged = [&] {
        logMissing("archive", archivePath);
        return std::nullopt;
    };
    const auto archive = openZip(archivePath);
    if (!archive) return damaged();
    zip_stat_t entry;
    // A member that is absent is an ordinary answer and is not logged, unlike the failures around
    // it.
    if (zip_stat(archive.get(), member.c_str(), 0, &entry) != 0) return {};
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(archive.get(), entry.index, 0),
                                                                  zip_fclose);
    if (!file || entry.size > MAX_ZIP_MEMBER) return damaged();
    std::string bytes(entry.size, '\0');
    char spare;  // the checksum is compared only by a read that meets the end
    if (zip_fread(file.get(), bytes.data(), entry.size) != static_cast<zip_int64_t>(entry.size) ||
        zip_fread(file.get(), &spare, 1) != 0)
        return damaged();
    return bytes;
}

// ZIP_CHECKCONS makes libzip compare the archive's directory with the entries' headers, a stricter
// opening than readZipMember() uses. An archive without entries does not count.
bool isZipArchive(const std::string& path) {
    const auto archive = openZip(path, ZIP_CHECKCONS);
    return archive && zip_get_num_entries(archive.get(), 0) > 0;
}

Files& files() { return forever<Files>(); }

void Files::setFolders(const std::string& packaged, const std::string& writable) {
    m_packaged = asFolder(fs::absolute(packaged));
    m_writable = asFolder(fs::absolute(writable));
    std::error_code ignored;
    fs::create_directories(m_writable, ignored);
    setSearchPaths({m_packaged});
}

void Files::addSearchPath(const std::string& folder, Place place) {
    const std::string path = asFolder(folder.starts_with('/') ? folder : m_packaged + folder);
    const std::lock_guard lock(m_mutex);
    // With A, B on the path, B added at the front gives B, A, while A added at the back changes
    // nothing.
    if (place == Place::Front) {
        std::erase(m_searchPaths, path);
        m_searchPaths.insert(m_searchPaths.begin(), path);
    } else if (std::ranges::find(m_searchPaths, path) == m_searchPaths.end()) {
        m_searchPaths.push_back(path);
    }
}

std::vector<std::string> Files::searchPaths() const {
    const std::lock_guard lock(m_mutex);
    return m_searchPaths;
}

void Files::setSearchPaths(const std::vector<std::string>& folders) {
    {
        const std::lock_guard lock(m_mutex);
        m_searchPaths.clear();
    }
    // Outside the lock, since addSearchPath() takes it and a std::mutex cannot be locked twice by
    // one thread. The first folder given ranks highest.
    for (const auto& folder : folders) addSearchPath(folder);
}

std::string Files::resolve(const std::string& name) const {
    const auto isThere = [](const std::string& path) { return ::access(path.c_str(), F_OK) == 0; };
    if (name.empty()) return {};
    if (name.starts_with('/')) return isThere(name) ? name : "";
    const std::lock_guard lock(m_mutex);
    for (const auto& folder : m_searchPaths)
        if (std::string path = folder + name; isThere(path)) return path;
    return {};
}

// A program at /opt/game/bin/game gives /opt/game/assets. Throws when the link cannot be read.
std::string assetsBesideProgram() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "assets"; }

}  // namespace engine
