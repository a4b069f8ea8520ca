#include "Common/LStrings.h"

#include <algorithm>
#include <ranges>
#include <vector>

#include "Common/Common.h"
#include "Common/TableFile.h"
#include "Net/Msg.h"
#include "Platform/OSHelper.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace {

const std::string CHOICE_FILE = "language.txt";
const std::string CHOICE_PREFIX = "language=";

std::string storedChoicePath() { return engine::files().writablePath() + CHOICE_FILE; }

std::string chooseLanguage() {
    // The player's own choice counts before one that came with the app or with an update.
    const std::string path = LStrings::hasStoredChoice() ? storedChoicePath() : CHOICE_FILE;
    if (!engine::files().exists(path))
        return OSHelper::getLanguage().starts_with("zh-Hant") ? Language::ChineseHant : Language::Chinese;

    const std::string choice = engine::files().read(path).value_or("");
    for (const char* language : {Language::ChineseHant, Language::Chinese, Language::English}) {
        if (choice.find(CHOICE_PREFIX + language) != std::string::npos) return language;
    }
    return Language::Chinese;
}

}  // namespace

std::map<std::string, std::string> LStrings::m_stringMap;
std::string LStrings::m_curLanguage;

void LStrings::load() {
    m_curLanguage = chooseLanguage();
    load("l_" + m_curLanguage + ".csv");
}

void LStrings::load(const std::string& fileName) {
    m_stringMap.clear();
    std::string content = engine::readZipMember(dataArchivePath(), fileName).value_or("");
    if (content.empty()) content = engine::files().read(fileName).value_or("");

    for (const std::string& line : tableLines(content, 2)) {
        const size_t comma = line.find(',');
        if (comma == std::string::npos) continue;
        std::string& text = m_stringMap[line.substr(0, comma)] = line.substr(comma + 1);
        std::ranges::replace(text, '\\', '\n');
    }
}

void LStrings::setLanguage(const std::string& language) {
    if (!engine::writeFile(storedChoicePath(), CHOICE_PREFIX + language))
        engine::log("cannot write %s", storedChoicePath());
    load();
}

bool LStrings::hasStoredChoice() { return engine::files().exists(storedChoicePath()); }

std::string LStrings::get(const std::string& key) {
    std::string text;
    if (getvalue(key, text)) return text;
    if (key.starts_with("S_")) engine::logMissing("text", key);
    return key;
}

bool LStrings::getvalue(const std::string& key, std::string& out) {
    const auto found = m_stringMap.find(key);
    if (found == m_stringMap.end()) return false;
    out = found->second;
    return true;
}

int LStrings::getIntVal(const std::string& key, int defaultValue) {
    std::string text;
    return getvalue(key, text) ? Common::getIntFromStr(text.c_str()) : defaultValue;
}

std::string LStrings::fromServer(const std::string& text) {
    if (text.empty()) return text;
    std::vector<std::string> parts;
    for (const auto part : std::views::split(text, ALERT_ARGS)) parts.emplace_back(part.begin(), part.end());
    std::string pattern;
    if (!getvalue(parts.front(), pattern)) {
        if (parts.size() == 1) return text;
        pattern = get(parts.front());  // a key that this version lacks is logged
    }
    // A text that fills a blank may itself be a key, such as the name of a place.
    for (std::string& part : parts | std::views::drop(1)) {
        if (std::string value; part.starts_with("S_") && getvalue(part, value)) part = std::move(value);
    }
    parts.resize(MAX_SERVER_ARGS + 1);
    return engine::format(pattern, parts[1], parts[2], parts[3], parts[4], parts[5], parts[6]).substr(0, MAX_FORMATTED);
}
