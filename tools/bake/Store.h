#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

namespace bake {

/// The digest of everything that an output is made from. It holds no path or time, so a baked folder can be moved.
std::string stampOf(std::string_view input);

/// The baked folder, and beside it in FOLDER-cache what each file was made from. Any thread may use it.
/// Files are named as the game names them: "ui/ui_i.png".
class Store {
public:
    explicit Store(const std::filesystem::path& folder);

    /// Declares an output of this bake; true when it is up to date. `place` is blamed when it is declared twice.
    bool keep(const std::string& file, const std::string& stamp, const std::string& place);
    void write(const std::string& file, const std::string& stamp, std::string_view bytes);

    /// Both of the above, for an output that is cheap to make: it is written when its bytes have changed.
    void put(const std::string& file, std::string_view bytes, const std::string& place = "bake");

    /// A costly step on the way to an output, remembered for as long as every bake calls `keepPart` for it.
    std::string part(const std::string& stamp, const std::function<std::string()>& make);
    void keepPart(const std::string& stamp);

    /// Removes what earlier bakes made and this one has not declared.
    void sweep();

    const std::filesystem::path& folder() const { return m_folder; }
    /// The outputs declared so far. Not to be read while other threads declare more.
    const std::set<std::string>& files() const { return m_files; }
    int written() const { return m_written; }

private:
    std::filesystem::path m_folder;
    std::filesystem::path m_stampFolder;
    std::filesystem::path m_partFolder;
    std::mutex m_mutex;
    std::set<std::string> m_files;
    std::set<std::string> m_parts;
    std::atomic<int> m_written = 0;
};

}  // namespace bake
