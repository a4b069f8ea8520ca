/*
 * Keeps the pool of unused survivor names in two vectors that belong together: m_list holds the
 * loaded texts in order, and m_names holds what can still be drawn. References are positions in
 * m_list, so shownName() and keptName() convert between the two forms, and the methods that change
 * or list the pool go through them. getInstance() loads the list on its first call, so
 * LStrings::m_curLanguage must be set by then.
 */
#include "Common/NameManage.h"

#include <charconv>
#include <string_view>
#include <utility>

#include "Common/LStrings.h"
#include "Common/TableFile.h"
#include "Common/TableLookup.h"
#include "engine/io/Files.h"

namespace {

constexpr size_t SHORTEST_NAME = 3;  // one Chinese character
constexpr std::string_view NAME_REFERENCE = "S_NAME_";  // and the name's line in the lists, from 1

void appendNames(const std::string& text, std::vector<std::string>& names) {
    for (std::string& line : tableLines(text, SHORTEST_NAME)) names.push_back(std::move(line));
}

const char* nameFileOf(const std::string& language) {
    if (language == Language::Chinese) return "names.csv";
    if (language == Language::ChineseHant) return "names_chinese_hant.csv";
    return "names_english.csv";
}

}  // namespace

NameManage* NameManage::m_Instance = nullptr;

NameManage* NameManage::getInstance() {
    if (!m_Instance) {
        m_Instance = new NameManage;
        m_Instance->load();
    }
    return m_Instance;
}

// The pointer is cleared as well, so the next getInstance() builds a new object whose pool is full
// again.
void NameManage::freeInstance() { delete std::exchange(m_Instance, nullptr); }

void NameManage::load() {
    const size_t first = m_list.size();
    appendNames(GameCfg::loadStringDataFromFile(nameFileOf(LStrings::m_curLanguage)), m_list);
    // Numbers count the lines that tableLines() kept, not those of the file, and run on from what
    // m_list held before.
    for (size_t line = first; line < m_list.size(); ++line) m_names.push_back(std::string(NAME_REFERENCE) + std::to_string(line + 1));
}

std::string NameManage::getRandName() const {
    if (m_names.empty()) return LStrings::join(LStrings::get("S_SURVIVOR"), std::to_string(engine::randomInt(0, 9999)));
    return drawFrom(&m_names);
}

std::string NameManage::shownName(const std::string& name) const {
    if (!name.starts_with(NAME_REFERENCE)) return name;
    size_t line = 0;
    const char* digits = name.data() + NAME_REFERENCE.size();
    const auto [end, error] = std::from_chars(digits, name.data() + name.size(), line);
    // The digits must run to the end of the name: "S_NAME_12" gives m_list[11], while
    // "S_NAME_12x", "S_NAME_0" or a line past the list comes back unchanged.
    const bool whole = error == std::errc() && end == name.data() + name.size();
    return whole && line >= 1 && line <= m_list.size() ? m_list[line - 1] : name;
}

std::string NameManage::keptName(const std::string& name) const {
    if (name.starts_with(NAME_REFERENCE)) return name;
    const auto found = std::ranges::find(m_list, name);
    return found == m_list.end() ? name : std::string(NAME_REFERENCE) + std::to_string(found - m_list.begin() + 1);
}

void NameManage::addName(const std::string& name) {
    // Comparing kept forms stops a name from entering twice, once as text and once as its
    // reference.
    const std::string kept = keptName(name);
    if (std::ranges::find(m_names, kept) == m_names.end()) m_names.push_back(kept);
}

void NameManage::removeName(const std::string& name) {
    if (const auto found = std::ranges::find(m_names, keptName(name)); found != m_names.end()) m_names.erase(found);
}

std::vector<std::string> NameManage::names() const {
    std::vector<std::string> shown;
    for (const std::string& name : m_names) shown.push_back(shownName(name));
    return shown;
}

void PlayerNameManager::load() {
    appendNames(engine::files().read("playerfname.csv").value_or(""), m_fnameList);
    appendNames(engine::files().read("playername.csv").value_or(""), m_nameList);
}
