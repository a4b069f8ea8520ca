#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The key-value store. Every change is on disk when its setter returns. Main thread only.
class Settings {
public:
    /// Reads the store from `path`. A damaged file is set aside as `path`.damaged and reads as empty.
    void open(const std::string& path);

    std::string getString(const std::string& key, const std::string& fallback = "") const;
    int getInt(const std::string& key, int fallback = 0) const;
    bool getBool(const std::string& key, bool fallback = false) const { return getInt(key, fallback) != 0; }

    void setString(const std::string& key, const std::string& value);
    void setInt(const std::string& key, std::int64_t value) { setString(key, std::to_string(value)); }
    void setBool(const std::string& key, bool value) { setInt(key, value); }
    void remove(const std::string& key);
    /// In order.
    std::vector<std::string> keysStartingWith(std::string_view prefix) const;

private:
    bool parse(std::string_view text);
    void save() const;

    std::string m_path;
    std::map<std::string, std::string> m_values;
};

Settings& settings();

}  // namespace engine
