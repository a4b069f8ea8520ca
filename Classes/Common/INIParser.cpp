/*
 * Keeps bracketed sections of key=value lines as a map of maps. ReadINI gathers a file in a map of
 * its own and then merges it by whole sections, SetValue adds single entries, and WriteINI puts
 * out all that is held, in the sorted order of the maps.
 */
#include "Common/INIParser.h"

#include <filesystem>
#include <fstream>

#include "engine/io/Files.h"

std::string& TrimString(std::string& text) {
    std::erase(text, ' ');
    return text;
}

int INIParser::ReadINI(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return 0;

    std::map<std::string, SubNode> read;
    ININode entry;
    for (std::string line; std::getline(file, line);) {
        // The section is cut out before TrimString changes the line, so "[a b]" keeps its blank,
        // while "k = v w" gives the key "k" and the value "vw".
        const size_t open = line.find('[');
        const size_t close = line.find(']', open);
        if (close != std::string::npos) entry.section = line.substr(open + 1, close - open - 1);

        const size_t equals = TrimString(line).find('=');
        if (equals == std::string::npos) continue;
        entry.key = line.substr(0, equals);
        entry.value = line.substr(equals + 1);
        // The section carries over from line to line until the next header, so entries above the
        // first header have none and are dropped.
        if (!entry.section.empty() && !entry.key.empty() && !entry.value.empty()) {
            read[entry.section].emplace(entry.key, entry.value);
        }
    }
    m_sections.merge(read);
    return 1;
}

int INIParser::WriteINI(const std::string& path) const {
    std::string text;
    for (const auto& [section, entries] : m_sections) {
        text += '[' + section + "]\n";
        for (const auto& [key, value] : entries) text += key + '=' + value + '\n';
    }
    // Into a folder that is there, as a plain write would.
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A bare file name has an empty parent path, which means the current folder.
    const bool folderIsThere = folder.empty() || std::filesystem::is_directory(folder);
    return folderIsThere && engine::writeFile(path, text) ? 1 : -1;
}

std::string INIParser::GetValue(const std::string& section, const std::string& key) const {
    const auto entries = m_sections.find(section);
    if (entries == m_sections.end()) return {};
    const auto entry = entries->second.find(key);
    return entry == entries->second.end() ? std::string() : entry->second;
}

int INIParser::SetValue(const std::string& section, const std::string& key, const std::string& value) {
    m_sections[section].emplace(key, value);
    return static_cast<int>(m_sections.size());
}
