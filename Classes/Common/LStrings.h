#pragma once

#include <array>
#include <map>
#include <string>

#include "engine/core/Format.h"

namespace Language {
inline constexpr const char* Chinese = "chinese";
inline constexpr const char* ChineseHant = "chinese_hant";
inline constexpr const char* English = "english";
}  // namespace Language

inline constexpr std::array BUILDING_CATEGORY_TITLES = {"S_BUILDING_CATEGORY_TITLE_0", "S_BUILDING_CATEGORY_TITLE_1",
                                                        "S_BUILDING_CATEGORY_TITLE_2", "S_BUILDING_CATEGORY_TITLE_3"};

/// The texts of the chosen language, by key. Main thread only.
class LStrings {
public:
    /// Chooses the language, by the stored choice or else by the device's, and loads its table.
    static void load();
    /// Replaces the table with a member of "data.dat", or else with the plain file of that name.
    static void load(const std::string& fileName);
    /// Stores the choice and loads it.
    static void setLanguage(const std::string& language);
    static bool hasStoredChoice();

    /// The key itself when the table lacks it; a missing "S_" key is also logged.
    static std::string get(const std::string& key);
    /// For optional keys: false, and `out` untouched, when the table lacks it.
    static bool getvalue(const std::string& key, std::string& out);
    static int getIntVal(const std::string& key, int defaultValue);

    /// The text as a printf format. One that does not fit the arguments comes back unformatted.
    template <class... Args>
    static std::string format(const std::string& key, const Args&... args) {
        return engine::format(get(key), args...).substr(0, MAX_FORMATTED);
    }

    /// A text alert from the server, in this language: a key of ours with the texts that fill its "%s" (see
    /// ALERT_ARGS in Net/Msg.h; a filling text that is a key is translated too), or else the text as it stands.
    static std::string fromServer(const std::string& text);

    static std::string getFontName() { return "bd.ttf"; }

    static std::map<std::string, std::string> m_stringMap;
    static std::string m_curLanguage;  // a Language; empty before the first load

private:
    static constexpr size_t MAX_FORMATTED = 511;
    static constexpr size_t MAX_SERVER_ARGS = 6;
};
