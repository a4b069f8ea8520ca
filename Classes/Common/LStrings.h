#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>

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

    /// The text as a printf format. One that does not fit the arguments comes back unformatted. Where what fills a
    /// conversion meets the text around it, a Latin letter or a digit and a Chinese character get a space between
    /// them (see `join`), so that "%s袭击了你的小镇" reads "Tom 袭击了你的小镇" but "林小梅袭击了你的小镇".
    template <class... Args>
    static std::string format(const std::string& key, const Args&... args) {
        return spaceFilled(engine::format(markFilled(get(key)), args...)).substr(0, MAX_FORMATTED);
    }

    /// The two texts as one, with a space between them where a Latin letter or a digit meets a Chinese character:
    /// the usual rule of Chinese type, which the tables follow too.
    static std::string join(const std::string& first, const std::string& second);
    /// Whether a space belongs between the end of `before` and the start of `after`, by the rule of `join`.
    static bool needsSpace(std::string_view before, std::string_view after);

    /// A text alert from the server, in this language: a key of ours with the texts that fill its "%s" (see
    /// ALERT_ARGS in Net/Msg.h; a filling text that is a key is translated too), or else the text as it stands.
    static std::string fromServer(const std::string& text);

    static std::string getFontName() { return "bd.ttf"; }

    static std::map<std::string, std::string> m_stringMap;
    static std::string m_curLanguage;  // a Language; empty before the first load

private:
    /// The pattern with every conversion between two marks, which `spaceFilled` takes out again.
    static std::string markFilled(const std::string& pattern);
    static std::string spaceFilled(const std::string& marked);

    static constexpr size_t MAX_FORMATTED = 511;
    static constexpr size_t MAX_SERVER_ARGS = 6;
};
