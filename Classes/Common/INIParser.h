#pragma once

#include <map>
#include <string>

/// Removes every blank, wherever it stands.
std::string& TrimString(std::string& text);

/// One entry of a file that is being read.
struct ININode {
    std::string section;
    std::string key;
    std::string value;
};

/// The keys and values of one section.
using SubNode = std::map<std::string, std::string>;

/// Sections of keys and values. It only ever adds: the first value of a key stays.
class INIParser {
public:
    /// 1, or 0 when the file cannot be opened. A section that is already held takes nothing from the file.
    int ReadINI(const std::string& path);
    /// 1, or -1 when the file cannot be written.
    int WriteINI(const std::string& path) const;

    /// Empty when absent.
    std::string GetValue(const std::string& section, const std::string& key) const;
    /// Returns the number of sections.
    int SetValue(const std::string& section, const std::string& key, const std::string& value);

private:
    std::map<std::string, SubNode> m_sections;
};
