#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Plain operations on full paths. Any thread may call them.
std::optional<std::string> readFile(const std::string& path);
/// Writes PATH.writing, syncs it and renames it over the file, which is never removed first: however the process
/// ends, the file is whole, either as it was or as it is meant to be. Makes the folders on the way. Every file that
/// the game rewrites goes through here.
bool writeFile(const std::string& path, std::string_view bytes, unsigned permissions = 0644);
/// The moments of `writeFile` at which a process may be killed: the temporary file opened, filled, synced, then
/// renamed over the file.
enum class WriteStep { Opened, Filled, Synced, Renamed };
/// For tests: called at each step with the file and what is being written. False stops the writing there and leaves
/// the files as a kill at that moment would; `writeFile` then fails. An empty hook undoes it.
void setWriteStepHook(std::function<bool(WriteStep, const std::string& path, std::string_view bytes)> hook);
bool removeFile(const std::string& path);
bool renameFile(const std::string& from, const std::string& to);
/// The names in a folder, sorted; none when it cannot be read.
std::vector<std::string> listFolder(const std::string& path);
/// Nothing when the archive lacks the member. An archive that cannot be opened is logged as missing.
std::optional<std::string> readZipMember(const std::string& archivePath, const std::string& member);
bool isZipArchive(const std::string& path);

/// Finds assets by name along the search path. Any thread may look a name up.
class Files {
public:
    enum class Place { Front, Back };

    /// Makes the writable folder, and resets the search path to the packaged folder alone.
    void setFolders(const std::string& packaged, const std::string& writable);
    /// Both end in '/'.
    const std::string& packagedPath() const { return m_packaged; }
    const std::string& writablePath() const { return m_writable; }

    /// A relative folder lies in the packaged one. A folder already on the path moves to the front, or stays put.
    void addSearchPath(const std::string& folder, Place place = Place::Back);
    std::vector<std::string> searchPaths() const;
    void setSearchPaths(const std::vector<std::string>& folders);

    /// The full path of the first file or folder of that name, or "". A full path stands for itself.
    std::string resolve(const std::string& name) const;
    bool exists(const std::string& name) const { return !resolve(name).empty(); }
    /// Nothing, and no log line, when there is no such file.
    std::optional<std::string> read(const std::string& name) const { return readFile(resolve(name)); }

private:
    std::string m_packaged, m_writable;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_searchPaths;
};

Files& files();

/// The folder "assets" beside the one that holds the running program.
std::string assetsBesideProgram();

}  // namespace engine
